// Why the orders stay on the tablet, as the main screen writes it on the
// standard error: one line, beginning with the date and time, when the
// reason changes (the exchange folder missing, not writable, not answering,
// the offline switch, a failed step of the hand-over), one with the count
// when the queue moves again, and nothing at the drawings in between.
#include <QCoreApplication>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "main_screen/queue_reason.h"
#include "main_screen_fixture.h"
#include "platform/folder_worker.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;
using platform::file_op;
using wvtest::read_bytes;
using wvtest::write_bytes;

class queue_reason : public wvtest::main_screen_test, protected wvtest::une_commande {
  protected:
    // The tests' clock.
    static constexpr const char* quand = "2026-12-09 12:34:56 ";

    void SetUp() override {
        main_screen_test::SetUp();
        // What an earlier test of this process left written.
        motif_attente::oublie();
    }

    // The lines about the hand-over that the standard error got while `f`
    // ran (the platform may write warnings of its own there).
    template <class F>
    static std::string lignes(F f) {
        testing::internal::CaptureStderr();
        f();
        const std::string tout = testing::internal::GetCapturedStderr();
        std::string l;
        for (const std::string& ligne : platform::split_lines(tout))
            if (ligne.find("hand-over") != std::string::npos) l += ligne + "\n";
        return l;
    }
    static std::string arret(const std::string& pourquoi) {
        return quand + ("hand-over stopped: " + pourquoi + "\n");
    }
    static std::string reprise(const std::string& compte) {
        return quand + ("hand-over resumed: " + compte + " handed over\n");
    }
    std::string dossier() const { return "exchange folder " + net.string(); }

    // The home view drawn again (a touch on the logo).
    static void redessine() { scripted_user::tap(ecran().find("logo")); }
    void compte(const std::string& n) {
        EXPECT_EQ(barre()->text(0, 4), n);
        EXPECT_TRUE(meme_image(barre()->cell_picture(0, 4), icc::bt_coul(n.empty() ? 23 : 30)));
    }
    void attendue() {
        EXPECT_EQ(read_bytes(work / nom), octets) << "the order stays whole";
        if (!fs::exists(net)) return;
        for (const auto& e : fs::directory_iterator(net))
            EXPECT_NE(e.path().extension(), ".txt") << "nothing under the router's names: " << e.path();
    }
    void partie() {
        EXPECT_EQ(read_bytes(net / copie), octets);
        EXPECT_FALSE(fs::exists(work / nom));
    }
    // The offline switch (a double touch on the server's name), answered Yes.
    static void bascule() {
        scripted_user::expect("mini_97", [](platform::form& f) {
            type_message = 6;
            f.unload();
        });
        scripted_user::double_tap(etiquette("logoserv"));
    }
};

// What holds the order back from the start, and how it is mended.
struct cas {
    const char* nom;
    std::function<void(const fs::path&reseau, const fs::path&travail)> casse, repare;
    std::function<std::string(const std::string& dossier)> pourquoi;
};

void PrintTo(const cas& c, std::ostream* os) {
    *os << c.nom;
}

class queue_reason_start : public queue_reason, public testing::WithParamInterface<cas> {};

// A start with an order waiting: one line naming why it stays, whatever the
// drawings after it; the order whole on the tablet; once mended, the next
// drawing hands it over and one line gives the count.
TEST_P(queue_reason_start, a_start_tells_once_why_the_order_stays_and_the_count_once_it_leaves) {
    const cas& c = GetParam();
    copy_demo_to_network();
    // The catalogue as an earlier start left it on the tablet.
    for (const auto& e : fs::directory_iterator(net)) fs::copy_file(e.path(), work / e.path().filename());
    tablette();
    write_bytes(work / nom, octets);
    c.casse(net, work);

    EXPECT_EQ(lignes([&] {
                  demarre();
                  scripted_user::tap(touche(1));
                  redessine();
                  redessine();
              }),
              arret(c.pourquoi(dossier())));
    EXPECT_TRUE(accueil());
    compte("1");
    attendue();

    c.repare(net, work);
    EXPECT_EQ(lignes([] {
                  redessine();
                  redessine();
              }),
              reprise("1 order"));
    compte("");
    partie();
}

INSTANTIATE_TEST_SUITE_P(
    raisons, queue_reason_start,
    testing::Values(
        cas{"the_exchange_folder_missing",
            [](const fs::path& reseau, const fs::path& travail) { fs::rename(reseau, travail / "ailleurs"); },
            [](const fs::path& reseau, const fs::path& travail) { fs::rename(travail / "ailleurs", reseau); },
            [](const std::string& d) { return d + " not found: " + std::strerror(ENOENT); }},
        cas{"the_exchange_folder_not_writable",
            [](const fs::path& reseau, const fs::path&) {
                platform::set_file_fault_hook([reseau](file_op op, const fs::path& p) {
                    return op == file_op::write && p.parent_path() == reseau ? EROFS : 0;
                });
            },
            [](const fs::path&, const fs::path&) { platform::set_file_fault_hook(nullptr); },
            [](const std::string& d) { return d + " cannot be written: " + std::strerror(EROFS); }},
        cas{"a_step_of_the_hand_over_refused",
            [](const fs::path& reseau, const fs::path&) {
                platform::set_file_fault_hook([reseau](file_op op, const fs::path& p) {
                    return op == file_op::rename && p.parent_path() == reseau ? EACCES : 0;
                });
            },
            [](const fs::path&, const fs::path&) { platform::set_file_fault_hook(nullptr); },
            [](const std::string&) {
                return "rename of the copy of 2026-12-09-12-30-00_01_012_004_ refused: " +
                       std::string(std::strerror(EACCES));
            }}),
    [](const testing::TestParamInfo<cas>& i) { return std::string(i.param.nom); });

// A run knows nothing of the last line an earlier run wrote (a stop, most
// often, before the tablet was restarted): its first orders to leave are
// told, and only those.
TEST_F(queue_reason, the_first_orders_to_leave_in_a_run_are_told) {
    copy_demo_to_network();
    tablette();
    write_bytes(work / nom, octets);
    EXPECT_EQ(lignes([this] { demarre(); }), reprise("1 order"));
    partie();
    write_bytes(work / nom, octets);
    fs::remove(net / copie);
    EXPECT_EQ(lignes([] { scripted_user::tap(touche(1)); }), "") << "the queue was moving already";
    partie();
}

// The offline switch holds back only what waits: switched off with no order,
// nothing is written; an order written then is; switched on, the queue
// leaves with its count; switched off again, the same reason after a
// delivery is written again.
TEST_F(queue_reason, the_offline_switch_is_told_while_it_holds_orders_back) {
    demarre_avec_serveur();
    EXPECT_EQ(lignes([] { bascule(); }), "") << "nothing waits";
    ASSERT_TRUE(hors_ligne);
    write_bytes(work / nom, octets);
    EXPECT_EQ(lignes([] {
                  redessine();
                  redessine();
              }),
              arret("tablet switched offline"));
    compte("1");
    attendue();
    EXPECT_EQ(lignes([] { bascule(); }), reprise("1 order"));
    ASSERT_FALSE(hors_ligne);
    partie();
    fs::remove(net / copie);

    const std::string deux = "2026-12-09-12-31-00_01_013_002_.-A-";
    EXPECT_EQ(lignes([&] {
                  bascule();
                  write_bytes(work / nom, octets);
                  write_bytes(work / deux, octets);
                  redessine();
              }),
              arret("tablet switched offline"));
    EXPECT_EQ(lignes([&] {
                  redessine();
                  bascule();
              }),
              reprise("2 orders"));
    partie();
}

// A folder that does not answer within the screen's bound, at the probe or
// inside the hand-over, is written once as such, however often the screen is
// drawn while it is stuck. A probe that ends late moves nothing: the count
// comes with the next drawing. A hand-over that ends late is told when it
// is handed back, without a touch.
TEST_F(queue_reason, a_folder_that_does_not_answer_is_told_once_and_a_late_hand_over_when_it_ends) {
    demarre_avec_serveur();
    const std::string sans_reponse = dossier() + " does not answer: no reply within 1 s";
    struct blocage {
        const char* ou;
        bool ecrit_au_retour;  // the late job's end moves the queue
    };
    for (const blocage& b : {blocage{"Test.res", false}, blocage{".2026", true}}) {
        SCOPED_TRACE(b.ou);
        write_bytes(work / nom, octets);
        std::atomic<bool> libre{false};
        const fs::path n = net;
        const std::string ou = b.ou;
        platform::set_file_fault_hook([&libre, n, ou](file_op op, const fs::path& p) {
            if (op == file_op::write && p.parent_path() == n && p.filename().string().starts_with(ou))
                while (!libre) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 0;
        });
        EXPECT_EQ(lignes([] { redessine(); }), arret(sans_reponse)) << "at the drawing that found it";
        EXPECT_EQ(lignes([] { redessine(); }), "") << "stuck, and not written again";
        compte("1");
        EXPECT_EQ(read_bytes(work / nom), octets);

        const std::string fin = lignes([&] {
            libre = true;
            ASSERT_TRUE(platform::folder_worker::wait_idle(std::chrono::seconds(20)));
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        });
        platform::set_file_fault_hook(nullptr);
        if (b.ecrit_au_retour) {
            EXPECT_EQ(fin, reprise("1 order"));
            compte("");
        } else {
            EXPECT_EQ(fin, "");
            EXPECT_EQ(lignes([] { redessine(); }), reprise("1 order"));
        }
        partie();
        fs::remove(net / copie);
    }
}

}  // namespace
