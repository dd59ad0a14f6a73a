#include "shared/catalogue.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/each_line.h"
#include "platform/record_file.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "shared/catalogue_text.h"
#include "shared/globals.h"

namespace Module1 {

namespace {

// A number in a catalogue line: blanks skipped, halves to even.
long nombre(std::string_view texte) {
    return txt::round_even(txt::val(texte));
}

// Whether a line's kind (its first six characters) is `tag`: six bytes
// compared at once.
bool est(std::string_view genre, const char (&tag)[7]) {
    return genre.size() == 6 && std::memcmp(genre.data(), tag, 6) == 0;
}

// One line of "wvelmorin.wdo", a view into the text read: only what is kept
// of it is copied.
void analyse_ligne(std::string_view ligne) {
    const std::string_view genre = ligne.substr(0, 6);
    if (est(genre, "#SERV#") || est(genre, "#FAMI#")) {
        const long n = nombre(txt::mid_view(ligne, 7, 2));
        if (n < 0 || n > 20) return;
        (est(genre, "#SERV#") ? serveurs : familles)[static_cast<std::size_t>(n)] = txt::mid(ligne, 10);
    } else if (est(genre, "#ARTI#")) {
        const long p = txt::instr(ligne, "|FA1:");
        const long f = p > 0 ? nombre(txt::mid_view(ligne, p + 5)) : nombre(txt::mid_view(ligne, 5));
        if (f < 0 || f > nb_max_familles_article) return;
        const auto fi = static_cast<std::size_t>(f);
        if (nb_articles[fi] < 32767) ++nb_articles[fi];
        if (nb_articles[fi] <= nb_max_articles)
            articles[fi][static_cast<std::size_t>(nb_articles[fi])] =
                texte_catalogue::article(txt::mid_view(ligne, 12));
    } else if (est(genre, "#TABL#")) {
        liste_tables += txt::format(static_cast<double>(nombre(txt::mid_view(ligne, 7, 3))), "000") + "|";
    } else if (est(genre, "#CCOF#")) {
        texte_ccof = txt::mid(ligne, 7) + std::string(20, ' ');
    } else if (est(genre, "#CCOU#")) {
        texte_ccou = txt::mid(ligne, 7) + std::string(20, ' ');
    }
}

// The bytes of a local copy, read as read_lines reads a file (a folder of
// that name is no file).
std::optional<std::string> copie_locale(const char* nom) {
    std::error_code ec;
    if (std::filesystem::is_directory(nom, ec)) return std::nullopt;
    return platform::read_file(nom);
}

}  // namespace

void analyse_catalogue(const std::vector<std::string>& lignes) {
    for (const std::string& ligne : lignes) analyse_ligne(ligne);
}

void charge_fichiers() {
    // What was copied is parsed as it was read; only a file not copied (an
    // unreachable folder, a failed copy) is read from its local copy.
    dossier_reseau::copies copie;
    if (atdend_res::teste_reseau()) copie = dossier_reseau::copie_catalogue();
    const auto lignes = [](const std::optional<std::string>& copiees, const char* nom) {
        return copiees ? std::optional(platform::split_lines(*copiees)) : platform::read_lines(nom);
    };

    nb_lignes_config = 0;
    if (auto l = lignes(copie.velmorin, "velmorin.wdo")) {
        for (const std::string& ligne : *l) {
            if (txt::trim(ligne).empty()) continue;
            ++nb_lignes_config;
            if (nb_lignes_config <= 15) lignes_config[static_cast<std::size_t>(nb_lignes_config)] = ligne;
            if (txt::starts_with(ligne, "#DIR#")) rep_dir = txt::mid(ligne, 6);
        }
    }

    nb_articles.fill(0);
    liste_tables = "xxx";
    texte_ccof = std::string(20, ' ');
    std::optional<std::string> locale;
    if (!copie.wvelmorin) locale = copie_locale("wvelmorin.wdo");
    const auto& catalogue = copie.wvelmorin ? copie.wvelmorin : locale;
    if (catalogue) platform::each_line(*catalogue, analyse_ligne);

    // The detail styles are asked for again whatever the probe said (a folder
    // that can be read but not written still gives them), unless the copy
    // above brought them already.
    if (!copie.styles) dossier_reseau::copie_styles();
    fichiers_charges = true;
}

}  // namespace Module1

namespace atdend_res {

std::string date_sonde() {
    const platform::date_time d = platform::now();
    return txt::format(d.day, "00") + "-" + txt::format(d.month, "00") + "-" + txt::format(d.year, "0000");
}

std::string refus_de_sonde(const std::string& dossier, int num_enreg, const std::string& date) {
    if (dossier.empty()) return "no exchange folder recorded";
    const std::string nom = "exchange folder " + platform::folder_spelling(dossier);
    std::error_code ec;
    const auto st = std::filesystem::status(dossier, ec);
    if (st.type() == std::filesystem::file_type::not_found)
        return nom + " not found: " + (ec ? ec.message() : std::strerror(ENOENT));
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return nom + " cannot be opened: " + ec.message();
    // A share whose server stopped answers with an error of its own (EIO,
    // "Transport endpoint is not connected", "Host is down") when it answers at all.
    if (ec) return nom + " does not answer: " + ec.message();
    if (!std::filesystem::is_directory(st)) return nom + " is not a folder";
    // The exchange folder always holds the catalogue. Without it this is not
    // the exchange folder: most often the empty mount point of a share not
    // mounted (yet), where orders would land on the tablet's own disk.
    if (!platform::file_exists(platform::join_folder(dossier, "velmorin.wdo")))
        return nom + " holds no velmorin.wdo";
    // The record is written the way the folder allows: every kind of share
    // (GVfs, other FUSE clients, CIFS, NFS) and a local folder take one of the two.
    errno = 0;
    if (!platform::write_record_once(platform::join_folder(dossier, "Test.res"), 64, num_enreg, date)) {
        const int erreur = errno;
        return nom + " cannot be written" + (erreur != 0 ? std::string(": ") + std::strerror(erreur) : "");
    }
    return "";
}

bool sonde(const std::string& dossier, int num_enreg, const std::string& date) {
    return refus_de_sonde(dossier, num_enreg, date).empty();
}

}  // namespace atdend_res
