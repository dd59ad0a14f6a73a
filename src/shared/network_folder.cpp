#include "shared/network_folder.h"

#include <chrono>
#include <memory>

#include "platform/file_read.h"
#include "platform/folder_worker.h"
#include "platform/gvfs_share.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "shared/catalogue.h"
#include "shared/globals.h"

namespace dossier_reseau {

namespace {

namespace worker = platform::folder_worker;

// A tablet without a local catalogue shows nothing until its first copy,
// and waits longer for it.
std::chrono::milliseconds borne_du_catalogue() {
    return platform::file_exists("wvelmorin.wdo") ? worker::screen_bound : std::chrono::milliseconds(8000);
}

void (*rejoint_tard)() = nullptr;

// What the probe found: the folder it used, and why it failed (empty when
// the folder answers and can be written).
struct sondage {
    platform::gvfs_share::reached ici;
    std::string refus;
    bool joignable() const { return refus.empty(); }
};

// Everything the probe does on the worker, in order: a GVfs share that this
// session has not mounted (the tablet restarted) is first found where this
// session keeps it, or mounted again; then the probe's file work.
sondage sonde_du_dossier(const std::string& dossier, int num_enreg, const std::string& date) {
    sondage s{platform::gvfs_share::reach(dossier), {}};
    s.refus = atdend_res::refus_de_sonde(s.ici.folder, num_enreg, date);
    return s;
}

// Copies one file of the network folder into the current folder, unless the
// local copy already holds its bytes: a start on an unchanged catalogue
// writes nothing. A changed one is written whole through a temporary file,
// so that the local copy is never seen half-written.
std::optional<std::string> copie_si_changee(const std::string& dossier, const char* nom) {
    const std::string source = platform::join_folder(dossier, nom);
    if (!platform::file_exists(source)) return std::nullopt;
    auto octets = platform::read_file(source);
    if (!octets) return std::nullopt;
    if (platform::file_exists(nom) && platform::file_holds(nom, *octets)) return octets;
    if (!platform::write_file_atomic(nom, *octets)) return std::nullopt;
    return octets;
}

copies copie_des_trois(const std::string& dossier) {
    copies c;
    c.styles = copie_si_changee(dossier, "w_styl72.wdo");
    c.velmorin = copie_si_changee(dossier, "velmorin.wdo");
    c.wvelmorin = copie_si_changee(dossier, "wvelmorin.wdo");
    return c;
}

}  // namespace

void quand_partage_rejoint(void (*f)()) {
    rejoint_tard = f;
}

void partage_rejoint() {
    if (rejoint_tard) rejoint_tard();
}

std::string sans_reponse(const std::string& d) {
    return "exchange folder " + platform::folder_spelling(d) + " does not answer: no reply within " +
           std::to_string(worker::screen_bound.count() / 1000) + " s";
}

std::string dossier() {
    if (txt::trim(rep_reseau).empty()) return "";
    return platform::folder_spelling(rep_reseau);
}

copies copie_catalogue() {
    const std::string d = dossier();
    if (d.empty()) return {};
    return worker::result_or<copies>([d] { return copie_des_trois(d); }, copies{}, borne_du_catalogue());
}

bool copie_styles() {
    const std::string d = dossier();
    if (d.empty()) return false;
    return worker::result_or<bool>([d] { return copie_si_changee(d, "w_styl72.wdo").has_value(); }, false,
                                   borne_du_catalogue());
}

std::function<bool(const std::string&)> noms_pris() {
    const std::string d = hors_ligne ? std::string() : dossier();
    auto muet = std::make_shared<bool>(false);
    return [d, muet](const std::string& nom_txt) {
        if (d.empty() || *muet) return false;
        std::optional<bool> pris;
        const auto issue = worker::run<bool>(
            [chemin = platform::join_folder(d, nom_txt)] { return platform::file_exists(chemin); },
            worker::screen_bound, pris);
        if (issue != worker::outcome::ended) *muet = true;
        return pris.value_or(false);
    };
}

bool depose(const std::string& nom, const std::string& contenu) {
    const std::string d = dossier();
    // Without a network folder the name alone would land at the root.
    if (d.empty()) return false;
    // Past the bound the screen says the sending failed: a write still
    // running then is not finished afterwards, so that no file arrives that
    // the tablet reported as not sent. Only a rename already under way when
    // the bound passed still ends (no call can take it back).
    return worker::result_or<bool>(
        [chemin = platform::join_folder(d, nom), contenu] {
            return platform::write_file_atomic_unless(chemin, contenu, worker::given_up);
        },
        false, worker::screen_bound);
}

}  // namespace dossier_reseau

namespace atdend_res {

bool teste_reseau(std::string* pourquoi) {
    const auto refus = [pourquoi](std::string motif) {
        if (pourquoi) *pourquoi = std::move(motif);
        return false;
    };
    if (hors_ligne) return refus("tablet switched offline");
    if (rep_test.empty()) return refus("no exchange folder recorded");
    const std::string d = rep_test, date = date_sonde();
    const int n = num_enreg_test;
    std::optional<dossier_reseau::sondage> r;
    // A mount that outlasts the bound says so when it ends, and the queue is
    // handed over then.
    platform::folder_worker::run<dossier_reseau::sondage>(
        [d, n, date] { return dossier_reseau::sonde_du_dossier(d, n, date); },
        platform::folder_worker::screen_bound, r,
        [](const dossier_reseau::sondage& tard) {
            if (tard.ici.mounted && tard.joignable()) dossier_reseau::partage_rejoint();
        });
    if (!r) return refus(dossier_reseau::sans_reponse(d));
    if (!r->joignable()) return refus(r->refus);
    // The folder file keeps the recorded folder; this run uses the one found.
    if (r->ici.folder != d) rep_reseau = rep_test = r->ici.folder;
    return true;
}

}  // namespace atdend_res
