#include "shared/catalogue_text.h"

namespace texte_catalogue {

namespace {
// The quantity field's mark as the line's readers search it, with or without its ":".
constexpr std::string_view marque_quantite = "##QUA";
}  // namespace

std::string article(std::string_view texte) {
    std::string t(texte);
    // The dispatcher opens the composer for such a text, wherever the kind stands.
    if (t.find("FA2:98") != std::string::npos) return t;
    for (char& c : t) {
        if (c == '{')
            c = '(';
        else if (c == '}')
            c = ')';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    for (auto p = t.find(marque_quantite); p != std::string::npos; p = t.find(marque_quantite, p))
        t[p + 1] = ' ';
    return t;
}

}  // namespace texte_catalogue
