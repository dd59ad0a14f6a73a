// The hand-over into a real FUSE folder that has no rename without replace
// (bindfs over a folder of the test), while a router on the server's side
// takes each order the moment it is named, as the restaurant's server does.
// There the copy is put under its name by a link, and the FUSE client may
// report that link failed though it made it: the router took the name before
// the client looked it up again. Every order must still reach the router once,
// byte for byte. Skipped, saying why, where the machine cannot mount a FUSE
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main_screen/order_queue.h"
#include "platform/text_file.h"
#include "support/bindfs_folder.h"
#include "support/fixtures.h"
#include "support/handover_orders.h"
#include "support/router.h"

namespace {

namespace fs = std::filesystem;

class fuse_handover : public wvtest::folder_test {
  protected:
    void SetUp() override {
        folder_test::SetUp();
        // The tablet's and the server's disks in memory: what is tested is
        // the FUSE client between them, and a thousand orders' flushes on a
        // shared disk would make the test's time the disk's.
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : work;
        std::string modele = (base / "wvfuse-XXXXXX").string();
        racine = ::mkdtemp(modele.data()) ? fs::path(modele) : work / "fuse";
        dossier = std::make_unique<wvtest::bindfs_folder>(racine / "serveur", racine / "partage");
        if (!dossier->ready()) GTEST_SKIP() << dossier->why_not();
        // The exchange folder holds the catalogue.
        wvtest::write_bytes(dossier->on_server() / "velmorin.wdo", "#SERV#01 Marie\r\n");
    }
    void TearDown() override {
        dossier.reset();
        std::error_code ec;
        fs::remove_all(racine, ec);
        folder_test::TearDown();
    }
    static std::vector<std::string> fichiers(const fs::path& d) {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(d))
            if (e.path().filename() != "velmorin.wdo") noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    fs::path racine;
    std::unique_ptr<wvtest::bindfs_folder> dossier;
};

// The router told by inotify, and one looking again and again without a
// pause: each takes a name as soon as it sees it.
TEST_F(fuse_handover, a_thousand_orders_reach_a_router_taking_each_the_moment_it_is_named_once_each) {
    constexpr long nombre = 1000;
    const int noreplace = dossier->rename_noreplace_answer();
    const std::string reseau = dossier->folder().string();
    handover_orders::attendus attendus;
    long premier = 0;
    for (const auto how : {wvtest::router::watch::inotify, wvtest::router::watch::polling}) {
        SCOPED_TRACE(wvtest::router::name_of(how));
        const auto debut = std::chrono::steady_clock::now();
        const fs::path tablette = racine / (std::string("tablette-") + wvtest::router::name_of(how));
        fs::create_directories(tablette);
        for (long n = premier; n < premier + nombre; ++n)
            wvtest::write_bytes(tablette / attendus.nom_de(n), attendus.octets_de(n));

        wvtest::router routeur(dossier->on_server(), how);
        // A long hand-over is no hung one.
        routeur.when_named([](const std::string&) { wvtest::still_working(); });
        file_attente::demarrage(tablette, reseau);
        // The drawings of the home view: each hands the queue over. Drawings
        // that move nothing while orders wait are a queue stuck: a few in a
        // row end the case.
        int remises = 0, sans_effet = 0;
        while (!file_attente::en_attente(tablette).empty() && sans_effet < 3) {
            const file_attente::bilan b = file_attente::transmet(tablette, reseau);
            ++remises;
            sans_effet = b.transmis > 0 ? 0 : sans_effet + 1;
        }
        wvtest::still_working();
        // A next start settles what the last drawing left.
        file_attente::demarrage(tablette, reseau);
        routeur.pause();

        std::map<long, int> recues;
        long doublons = 0, etrangeres = 0;
        for (const auto& f : routeur.take_all()) {
            const auto n = handover_orders::numero(f.bytes);
            if (!n || *n < premier || *n >= premier + nombre || f.bytes != attendus.octets_de(*n)) {
                ADD_FAILURE() << "the router got bytes that are no whole order of this case under " << f.name;
                ++etrangeres;
                continue;
            }
            EXPECT_EQ(f.name, file_attente::nom_transmis(attendus.nom_de(*n)));
            if (++recues[*n] > 1) ++doublons;
        }
        const long perdues = nombre - static_cast<long>(recues.size());
        std::printf(
            "[ figures  ] bindfs FUSE folder (renameat2 RENAME_NOREPLACE: %s), router removing each order "
            "the moment it is named (%s): %ld orders, %d hand-overs, %ld received, %ld lost, %ld duplicates, "
            "%ld foreign, %.1f s\n",
            noreplace == 0 ? "works" : std::strerror(noreplace), wvtest::router::name_of(how), nombre,
            remises, static_cast<long>(recues.size()), perdues, doublons, etrangeres,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
        EXPECT_EQ(perdues, 0);
        EXPECT_EQ(doublons, 0);
        EXPECT_TRUE(file_attente::en_attente(tablette).empty());
        EXPECT_EQ(fichiers(dossier->on_server()), std::vector<std::string>{}) << "no temporary file left";
        EXPECT_EQ(fichiers(tablette), std::vector<std::string>{}) << "no order or note left";
        premier += nombre;
    }
}

}  // namespace
