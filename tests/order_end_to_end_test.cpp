// The whole road of an order, in-process, through the real screens: a first
// start in an empty working folder beside a network folder holding the demo
// catalogue, the server, the table and covers, articles with their quantity,
// complements and details, a sub-group, a fixed menu, the order summary, the
// sending, and the order file the router receives, byte for byte.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "main_screen/form1.h"
#include "platform/cp1252.h"
#include "platform/folder_worker.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "shared/globals.h"
#include "shared/settings_file.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace {

using platform::form;
using scripted_user::tap;
using scripted_user::tap_cell;

class end_to_end : public wvtest::folder_test {
  protected:
    void TearDown() override {
        Form1::instance().unload();
        folder_test::TearDown();
    }
    static Form1& ecran() { return Form1::instance(); }
    // The key of the main screen that shows `texte` (code page 1252).
    static void touche(const std::string& texte) {
        for (int i = 1; i <= 100; ++i)
            if (auto* k = ecran().get<platform::label>("btx", i);
                k && k->visible() && k->caption() == texte) {
                tap(k);
                return;
            }
        ADD_FAILURE() << "no key shows " << texte;
    }
    static void barre(int c) { tap_cell(ecran().get<platform::grid>("g2"), 0, c); }

    // The message box: notes what it asks, then touches Yes (2) or No (3).
    static scripted_user::action boite(std::vector<std::string>& questions, int bouton) {
        return [&questions, bouton](form& f) {
            questions.push_back(f.get<platform::label>("Label1")->caption());
            tap(f.find("btc", bouton));
        };
    }
    // The text keyboard: typed text, then Enter.
    static scripted_user::action clavier(const std::string& texte) {
        return [texte](form& f) {
            scripted_user::type_text(f.get<platform::text_box>("Text1"), texte);
            tap(f.find("ttoc", 38));
        };
    }

    // A tablet that knows its screen format and its network folder, started
    // on the demo restaurant with `ajout` at the end of its catalogue; the
    // waiter is Camille, at table 12 with 4 covers, on the families.
    void service(const std::string& ajout) {
        copy_demo_to_network();
        wvtest::write_bytes(net / "wvelmorin.wdo", wvtest::read_bytes(net / "wvelmorin.wdo") + ajout);
        std::string reglages(40000, ' ');
        reglages.replace(20, 16, "#I#0:00800:00600");
        wvtest::write_bytes(work / "wfenzo42.wdo", reglages);
        wvtest::write_bytes(work / "wfichdir.wdo", network_folder() + "\r\n");
        ecran().show();
        parametres::ecrit(1087, "0123456789" + txt::mid(parametres::lit(1087), 11));
        touche("Camille");
        scripted_user::expect("ch_numtab", [](form& f) {
            tap_cell(f.get<platform::grid>("g3"), 0, 0);  // 1
            tap_cell(f.get<platform::grid>("g3"), 0, 1);  // 2
            tap_cell(f.get<platform::grid>("g1"), 1, 0);  // 4 covers
            tap_cell(f.get<platform::grid>("g2"), 0, 5);
        });
        barre(1);
        ASSERT_EQ(table_couverts, "#N0124 ");
    }

    // The order as the router receives it, once the summary has sent it:
    // `revoit` acts on the summary first.
    std::string envoie(const scripted_user::action& revoit = [](form&) {}) {
        scripted_user::expect("eta_com", [revoit](form& f) {
            revoit(f);
            tap_cell(f.get<platform::grid>("g2"), 0, 3);
        });
        scripted_user::expect("mini_97", [](form& f) { tap(f.find("btc", 2)); });
        scripted_user::expect("mini_97", [](form&) {});
        barre(4);
        const fs::path recu = net / "2026-12-09-12-34-56_02_012_004_.txt";
        for (int touche_envoi = 0; touche_envoi < 5 && !fs::exists(recu); ++touche_envoi) {
            EXPECT_TRUE(platform::folder_worker::wait_idle(wvtest::scaled(std::chrono::seconds(20))));
            if (!fs::exists(recu)) barre(4);
        }
        EXPECT_TRUE(fs::exists(recu));
        return wvtest::read_bytes(recu);
    }
};

// The same restaurant's pizza and fixed menu, once with braces in their
// catalogue texts and once with parentheses.
class catalogue_accolades : public end_to_end, public ::testing::WithParamInterface<bool> {
  protected:
    static std::string texte(const char* avec_accolades) {
        std::string t = avec_accolades;
        if (!GetParam())
            for (char& c : t) c = c == '{' ? '(' : c == '}' ? ')' : c;
        return t;
    }
};

TEST_F(end_to_end, an_order_from_the_first_start_to_the_router) {
    copy_demo_to_network();
    std::vector<std::string> questions;

    // First start: the classic screen format, no server search, the network
    // folder typed on the keyboard; the server keys come up.
    scripted_user::expect("porpay", [](form& f) { tap(f.find("Image2")); });
    scripted_user::expect("mini_97", boite(questions, 3));
    scripted_user::expect("clavv", clavier(network_folder()));
    ecran().show();
    EXPECT_EQ(parametres::lit(2).substr(0, 5), "#I#0:");
    EXPECT_GT(largeur_ecran, 0);
    EXPECT_EQ(rep_reseau, network_folder());
    ASSERT_TRUE(fs::exists(work / "wvelmorin.wdo"));
    // This tablet's identification, as its tools screen would record it.
    parametres::ecrit(1087, "0123456789" + txt::mid(parametres::lit(1087), 11));

    touche("Camille");
    EXPECT_EQ(nom_serveur, "Camille");

    // The families, with no table yet: the table dialog opens by itself. Table
    // 25 is not in the plan: corrected to 12, with 4 covers.
    scripted_user::expect("ch_numtab", [](form& f) {
        auto* g3 = f.get<platform::grid>("g3");
        tap_cell(g3, 0, 1);  // 2
        tap_cell(g3, 1, 1);  // 5
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
        EXPECT_TRUE(f.loaded());
        tap_cell(g3, 3, 0);  // C
        tap_cell(g3, 3, 0);
        tap_cell(g3, 0, 0);                           // 1
        tap_cell(g3, 0, 1);                           // 2
        tap_cell(f.get<platform::grid>("g1"), 1, 0);  // 4 covers
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    scripted_user::expect("mini_97", boite(questions, 2));
    barre(1);
    EXPECT_EQ(table_couverts, "#N0124 ");

    // An entrecôte, twice, with a typed complement and two details.
    touche("Viandes");
    scripted_user::expect("sel_arti", [](form& f) {
        tap(f.find("bt_droi"));
        tap_cell(f.get<platform::grid>("g1"), 1, 0);
        tap_cell(f.get<platform::grid>("g2"), 0, 1);
        EXPECT_EQ(f.get<platform::label>("Label5")->caption(), "43.00 ");
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    scripted_user::expect("clavv", clavier("Sans sel"));
    scripted_user::expect("sai_detail", [](form& f) {
        tap_cell(f.get<platform::grid>("g1", 0), 1, 0);  // Saignante
        tap_cell(f.get<platform::grid>("g1", 1), 1, 0);  // Frites
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    touche(cp("Entrecôte grillée 300 g"));
    ASSERT_EQ(nb_lignes, 1);

    // A bottle from the wines' sub-group.
    barre(5);
    touche("Vins");
    touche("Vins en bouteille");
    scripted_user::expect("sel_arti", [](form& f) { tap_cell(f.get<platform::grid>("g2"), 0, 5); });
    touche("Chablis premier cru 75 cl");
    ASSERT_EQ(nb_lignes, 2);

    // A fixed menu, three times.
    barre(5);
    touche("Menus");
    scripted_user::expect("sel_arti", [](form& f) {
        tap(f.find("bt_droi"));
        tap(f.find("bt_droi"));
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    touche(cp("Menu du Marché"));
    ASSERT_EQ(nb_lignes, 3);

    // The summary: the bottle raised to two from there, then the sending.
    std::vector<std::string> avis;
    scripted_user::expect("eta_com", [](form& f) {
        auto* g1 = f.get<platform::grid>("g1");
        EXPECT_EQ(g1->text(5, 1), "Chablis premier cru 75 cl");
        EXPECT_EQ(f.get<platform::grid>("g7")->text(0, 5), "6");
        tap_cell(g1, 5, 1);
        EXPECT_EQ(f.get<platform::grid>("g7")->text(0, 5), "7");
        tap_cell(f.get<platform::grid>("g2"), 0, 3);
    });
    scripted_user::expect("sel_arti", [](form& f) {
        EXPECT_EQ(f.get<platform::label>("Label1")->caption(), "Chablis premier cru 75 cl");
        tap(f.find("bt_droi"));
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    scripted_user::expect("mini_97", boite(questions, 2));
    // The notice is left to close by itself.
    scripted_user::expect("mini_97", [&](form& f) {
        avis.push_back(f.get<platform::label>("Label1")->caption());
        EXPECT_EQ(type_message, 225);
    });
    barre(4);

    EXPECT_EQ(questions,
              (std::vector<std::string>{"Voulez vous effectuer une recherche du serveur ?",
                                        cp("Le N° de table 25, est inconnu, voulez vous le corriger ?"),
                                        "Confimez l'envoi de la commande au serveur ?"}));
    EXPECT_EQ(avis, (std::vector<std::string>{cp("La commande à été envoyée !")}));
    // The redraw that followed handed the order over and cleared the flag.
    EXPECT_FALSE(commande_envoyee);
    EXPECT_EQ(nb_lignes, 0);
    EXPECT_EQ(table_couverts, "");
    // The probe and the hand-over run on the network folder's worker, waited
    // for a second each. On a busy machine a hand-over may end after its
    // second (the order lands when it ends), or the probe may pass its own
    // first: the folder then counts as unreachable, the send cell shows the
    // count, and the waiter touches it, as in service.
    const fs::path recu = net / "2026-12-09-12-34-56_02_012_004_.txt";
    for (int touche_envoi = 0; touche_envoi < 5; ++touche_envoi) {
        ASSERT_TRUE(platform::folder_worker::wait_idle(wvtest::scaled(std::chrono::seconds(20))));
        if (fs::exists(recu)) break;
        EXPECT_EQ(ecran().get<platform::grid>("g2")->text(0, 4), "1") << "the order waits without its count";
        barre(4);
    }
    ASSERT_TRUE(fs::exists(recu));
    EXPECT_FALSE(fs::exists(work / "2026-12-09-12-34-56_02_012_004_.-A-"));
    EXPECT_EQ(wvtest::read_bytes(recu),
              wvtest::read_bytes(wvtest::data_file("order_end_to_end_expected.txt")));
}

// Braces in a catalogue text would stand among the complement groups of the
// line it starts: the reader turns them into parentheses, so the kitchen gets
// what a catalogue written with parentheses gives, and the line reopens from
// the summary as it was sent.
TEST_P(catalogue_accolades, the_order_is_sent_and_reopened_as_from_a_catalogue_without_braces) {
    service(
        texte("#ARTI#000653760000000017  |DES:Pizza {4 fromages}|PVE:12.50|FA1:2|FA2:0|COU:5|\r\n"
              "#ARTI#000663760000000018  |DES:Menu {midi}|PVE:15.00|FA1:9|FA2:99|COU:9|\xA4\xA4"
              "2000100000021   Soupe \xE0 l'oignon\xF0"
              "0.00\xF0"
              "1\xD0"
              "2000200000051   Blanquette {maison}\xF0"
              "2.50\xF0"
              "1\xD0|\r\n"));

    touche("Viandes");
    scripted_user::expect("sel_arti", [](form& f) {
        EXPECT_EQ(f.get<platform::label>("Label1")->caption(), "Pizza (4 fromages)");
        tap(f.find("bt_droi"));
        tap_cell(f.get<platform::grid>("g1"), 1, 0);
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    scripted_user::expect("clavv", clavier("bien cuite"));
    touche("Pizza (4 fromages)");
    barre(5);
    touche("Menus");
    scripted_user::expect("sel_arti", [](form& f) {
        EXPECT_EQ(f.get<platform::label>("Label1")->caption(), "Menu (midi)");
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    touche("Menu (midi)");
    ASSERT_EQ(nb_lignes, 2);

    // Each line reopened from the summary shows what was sent, and comes
    // back unchanged once validated.
    scripted_user::expect("sel_arti", [](form& f) {
        EXPECT_EQ(f.get<platform::label>("Label1")->caption(), "Pizza (4 fromages)");
        EXPECT_EQ(f.get<platform::label>("Label6")->caption(), "2");
        EXPECT_EQ(f.get<platform::label>("Label3")->caption(), "12.50 ");
        EXPECT_EQ(f.get<platform::grid>("g1")->text(1, 0), "bien cuite");
        EXPECT_EQ(txt::trim(f.get<platform::grid>("g1")->text(2, 0)), "");
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    scripted_user::expect("sel_arti", [](form& f) {
        EXPECT_EQ(f.get<platform::label>("Label1")->caption(), "Menu (midi)");
        EXPECT_EQ(f.get<platform::label>("Label6")->caption(), "1");
        EXPECT_EQ(txt::trim(f.get<platform::grid>("g1")->text(1, 0)), "");
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    const std::string recu = envoie([](form& f) {
        const std::vector<std::string> avant(lignes_commande.begin() + 1, lignes_commande.begin() + 3);
        auto* g1 = f.get<platform::grid>("g1");
        EXPECT_EQ(g1->text(1, 1), "Pizza (4 fromages)");
        EXPECT_EQ(g1->text(2, 1), "   bien cuite");
        EXPECT_EQ(g1->text(3, 1), "Menu (midi)");
        EXPECT_EQ(f.get<platform::grid>("g7")->text(0, 5), "3");
        tap_cell(g1, 1, 1);
        tap_cell(f.get<platform::grid>("g1"), 3, 1);
        EXPECT_EQ(std::vector<std::string>(lignes_commande.begin() + 1, lignes_commande.begin() + 3), avant);
    });

    EXPECT_EQ(recu,
              "#ID#0123456789\r\n"
              "#VERSION#2.1\r\n"
              "#SERVEUR#02\r\n"
              "#TABLE#012\r\n"
              "#NBCOUVERT#4 \r\n"
              "#REF#3760000000017  {2.00}\r\n"
              "#COMP#bien cuite|\r\n"
              "#NOTE#\r\n"
              "#REF#3760000000018  {1.00}   + \xA4\xA4"
              "999999|\xD0\xD0MENU\r\n"
              "#COMP#\r\n"
              "#NOTE#\r\n"
              "#REF#2000100000021  {1.00)  \xA4\xA4"
              "0.00|\xD0\xD0MENU\r\n"
              "#COMP#\r\n"
              "#NOTE#\r\n"
              "#REF#2000200000051  {1.00)  \xA4\xA4"
              "2.50|\xD0\xD0MENU\r\n"
              "#COMP#\r\n"
              "#NOTE#\r\n");
}

INSTANTIATE_TEST_SUITE_P(catalogue, catalogue_accolades, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "with_braces" : "with_parentheses";
                         });

// A complement pasted from another program over two lines reaches the
// kitchen as the words the waiter sees, one blank between them.
TEST_F(end_to_end, a_complement_pasted_over_two_lines_is_sent_on_one) {
    service("");
    touche("Viandes");
    scripted_user::expect("sel_arti", [](form& f) {
        tap_cell(f.get<platform::grid>("g1"), 1, 0);
        EXPECT_EQ(f.get<platform::grid>("g1")->text(1, 0), cp("Sauce à part"));
        tap_cell(f.get<platform::grid>("g2"), 0, 5);
    });
    scripted_user::expect("clavv", [](form& f) {
        auto* champ = f.get<platform::text_box>("Text1");
        QGuiApplication::clipboard()->setText(QString::fromUtf8("Sauce\nà part"));
        champ->setFocus();
        QTest::keySequence(champ->widget(), QKeySequence::Paste);
        EXPECT_EQ(champ->text(), cp("Sauce à part"));
        QTest::keyClick(champ->widget(), Qt::Key_Return);
    });
    touche(cp("Entrecôte grillée 300 g"));
    EXPECT_EQ(envoie(),
              "#ID#0123456789\r\n#VERSION#2.1\r\n#SERVEUR#02\r\n#TABLE#012\r\n#NBCOUVERT#4 \r\n"
              "#REF#2000200000013  {1.00}\r\n" +
                  cp("#COMP#Sauce à part|\r\n") + "#NOTE#\r\n");
}

TEST_F(end_to_end, a_folder_typed_with_a_character_the_code_page_lacks_keeps_the_rest_of_its_name) {
    // The folder is typed on a physical keyboard: the one character the code
    // page cannot hold is a "?", the euro sign after it keeps its byte, and the
    // catalogue comes from the folder of that name.
    const fs::path base = work / "r\xE9seau";
    net = base.string() + "?\x80";
    fs::create_directories(net);
    copy_demo_to_network();
    std::vector<std::string> questions;
    scripted_user::expect("porpay", [](form& f) { tap(f.find("Image2")); });
    scripted_user::expect("mini_97", boite(questions, 3));
    scripted_user::expect("clavv", [&](form& f) {
        scripted_user::type_unicode(f.get<platform::text_box>("Text1"),
                                    cp1252::to_qt(base.string()) + QString::fromUtf8("\u03A9\u20AC"));
        tap(f.find("ttoc", 38));
    });
    ecran().show();
    // A probe past its bound on a busy machine still writes its record.
    ASSERT_TRUE(platform::folder_worker::wait_idle(wvtest::scaled(std::chrono::seconds(20))));
    EXPECT_EQ(rep_reseau, net.string());
    EXPECT_EQ(wvtest::read_bytes(work / "wfichdir.wdo").substr(0, net.string().size() + 2),
              net.string() + "\r\n");
    EXPECT_TRUE(fs::exists(net / "Test.res"));
    EXPECT_EQ(wvtest::read_bytes(work / "wvelmorin.wdo"), wvtest::read_bytes(net / "wvelmorin.wdo"));
}

}  // namespace
