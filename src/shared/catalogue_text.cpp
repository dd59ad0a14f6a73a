#include "shared/catalogue_text.h"

#include <algorithm>
#include <array>

namespace texte_catalogue {

namespace {

// The quantity field's mark as the line's readers search it, with or without its ":".
constexpr std::string_view marque_quantite = "##QUA";

// The bytes that may start something to change: a brace, a line end, a "#".
constexpr std::array<bool, 256> a_voir = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : std::string_view("{}\r\n#")) t[c] = true;
    return t;
}();

}  // namespace

std::string article(std::string_view texte) {
    // Most texts hold none of them: one look over the bytes, then the copy as
    // it is (the catalogue holds tens of thousands of articles).
    if (std::none_of(texte.begin(), texte.end(),
                     [](char c) { return a_voir[static_cast<unsigned char>(c)]; }))
        return std::string(texte);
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
