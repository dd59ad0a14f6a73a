// The tools screen ch_outils on a real window: its list built from the
// settings file, the arming delay, every kind of row, the actions that end
// the program, and the toolbar. The dialogs it opens are doubles answered by
// the scripted user.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "configuration/ch_outils.h"
#include "configuration/tools_actions.h"
#include "configuration/tools_settings_list.h"
#include "order_fixture.h"
#include "platform/cp1252.h"
#include "platform/folder_worker.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "shared/icc.h"

namespace {

namespace fs = std::filesystem;

class outils : public wvtest::order_screen_test {
  protected:
    // The death-test children below write records and files, and the parent reads them afterwards,
    // so the child has to work in the same folder.
    outils() { death_test_child_shares_the_folder = true; }
    // Runs `a` on the opened tools screen; closes it afterwards if still open.
    void sur_outils(std::function<void(platform::form&)> a) {
        // The action runs inside the modal screen. Unloading whatever it left open lets show_modal
        // return, so each call of sur_outils ends with the screen closed.
        scripted_user::expect("ch_outils", [a](platform::form& f) {
            a(f);
            if (f.loaded()) f.unload();
        });
        ch_outils::instance().show_modal();
    }
    static platform::grid* liste(platform::form& f) { return f.get<platform::grid>("g1"); }
    static platform::grid* barre(platform::form& f) { return f.get<platform::grid>("g2"); }
    // The arming timer's tick, without waiting for it.
    static void arme(platform::form& f) { f.get<platform::timer>("Timer1")->on_timer(); }
    // A touch on a row of the list, scrolled into view first as the user would.
    static void touche(platform::form& f, int r) {
        platform::grid* g = liste(f);
        const QRect c = g->cell_rect(r, 0);
        // The row is scrolled to the top when its cell has no visible area or runs past the grid's
        // own height, because a touch lands only on a cell that is on screen.
        if (c.isEmpty() || c.bottom() >= g->QWidget::height()) g->set_top_row(r);
        scripted_user::tap_cell(g, r, 0);
    }
    static std::string valeur(platform::form& f, int r) { return liste(f)->text(r, 1); }
    static std::string enreg(long n) { return parametres::lit(n); }
    // Records are 20 bytes each and numbered from 1: record 25 starts at byte 480. Reading the
    // file itself shows what was really written, not what the program caches.
    std::string enreg_sur_disque(long n) {
        return wvtest::read_bytes(work / parametres::nom_fichier)
            .substr(static_cast<std::size_t>((n - 1) * 20), 20);
    }

    // What a dialog was asked.
    struct demande {
        int type = -1;
        std::string texte, ligne;
        int fois = 0;
    };
    // A keypad or keyboard that returns `saisie`.
    static scripted_user::action saisit(const std::string& saisie, demande* vu = nullptr) {
        return [saisie, vu](platform::form& f) {
            // The request is recorded before the answer overwrites it. The count carries on from
            // what `vu` already held, so a second opening shows up as 2.
            if (vu) *vu = {type_message, texte_message, ligne_travail, vu->fois + 1};
            // The keypads hand their answer back through texte_message, and the message boxes
            // through type_message. The tests below treat 6 as yes, 7 as no and 4 as closed.
            texte_message = saisie;
            f.unload();
        };
    }
    // A message box answered `reponse` (4 = closed without an answer).
    static scripted_user::action repond(int reponse, demande* vu = nullptr) {
        return [reponse, vu](platform::form& f) {
            if (vu) *vu = {type_message, texte_message, ligne_travail, vu->fois + 1};
            type_message = reponse;
            f.unload();
        };
    }

    // Each double stands for the dialog screen of that name, so the tests can script its answer
    // instead of waiting for a touch.
    wvtest::screen_double pave{"clav_num"}, clavier{"clavv"}, boite{"mini_97"}, couleurs{"ggcoul"},
        format{"porpay"};
};

// Row numbers of the list.
constexpr int r_colonnes = 1, r_largeur_serveur = 5, r_ecriture_articles = 14, r_lignes_tables = 27,
              r_plan_tables = 28, r_boite = 30, r_couleurs = 32, r_resolution = 33, r_reconnexion = 34,
              r_icone = 35, r_mot_de_passe = 36, r_test_table = 37, r_identification = 39, r_maj = 41;

TEST(liste_reglages, rows_codes_and_prompts_in_list_order) {
    const auto& l = liste_reglages::lignes();
    // The list has 42 rows, 10 of them headings, told apart only by an empty code.
    ASSERT_EQ(l.size(), 42u);
    int titres = 0;
    for (const auto& x : l) titres += x.code.empty();
    EXPECT_EQ(titres, 10);
    struct cas {
        int r;
        const char *libelle, *code, *invite;
    };
    for (const cas c :
         {cas{0, "Grille générale d'affichage", "", ""},
          cas{1, "Nb de colonnes", "#SW42#25", "Entrez le nb de colonnes"},
          cas{2, "Nb de lignes", "#SW42#26", "Entrez le nb de lignes"},
          cas{14, "Grosseur ecriture Articles", "#SX42#5", ""},
          cas{15, "Largeur touches Serveur", "#SW42#6", ""}, cas{20, "Paramètres Détail article", "", ""},
          cas{27, "Nb de lignes affichées", "#SW42#62", ""},
          cas{28, "Vérification du N° de table", "#ON42#55", ""},
          cas{30, "Taille boite dialogue (1 à 10)", "#SW42#50", ""},
          cas{33, "Résolution de l'écran", "#RESO#", ""},
          cas{37, "Mode test Table T:001 C:01", "#ON42#202", ""}, cas{40, "Mise à jour", "", ""},
          cas{41, "Mise à jour Win_Velmorin", "#MAJJ#", ""}}) {
        // Labels and prompts are compared after conversion with cp, which is applied to the
        // expected text.
        EXPECT_EQ(l[static_cast<std::size_t>(c.r)].libelle, cp(c.libelle)) << c.r;
        EXPECT_EQ(l[static_cast<std::size_t>(c.r)].code, c.code) << c.r;
        EXPECT_EQ(l[static_cast<std::size_t>(c.r)].invite, cp(c.invite)) << c.r;
    }
}

TEST(liste_reglages, a_code_names_its_kind_and_record) {
    using liste_reglages::genre;
    struct cas {
        const char* code;
        genre g;
        long n;
    };
    for (const cas c :
         {cas{"#SW42#25", genre::nombre, 25}, cas{"#SX42#5", genre::taille, 5},
          cas{"#ON42#201", genre::interrupteur, 201}, cas{"#CH42#70", genre::texte, 70},
          cas{"#NTAB#", genre::plan_tables, 0}, cas{"#COUL#", genre::couleurs, 0},
          cas{"#RESO#", genre::resolution, 0}, cas{"#RCOC#", genre::reconnexion, 0},
          cas{"#IDEN#", genre::identification, 0}, cas{"#MAJJ#", genre::mise_a_jour, 0},
          cas{"", genre::aucun, 0}, cas{"#SW42", genre::aucun, 0}, cas{"#XX42#3", genre::aucun, 3}}) {
        // The kind and the record are read separately: an unknown prefix still yields its record
        // number (3), while a code cut short ("#SW42") yields neither.
        EXPECT_EQ(liste_reglages::genre_du_code(c.code), c.g) << c.code;
        EXPECT_EQ(liste_reglages::enregistrement(c.code), c.n) << c.code;
    }
}

TEST(liste_reglages, entries_are_stored_as_typed_within_the_record) {
    // An entry is stored as "#I#" followed by the typed text, cut to the 20-byte record: of 24
    // digits, only the first 17 fit after the prefix.
    EXPECT_EQ(liste_reglages::enreg_saisi("12"), "#I#12");
    EXPECT_EQ(liste_reglages::enreg_saisi(""), "#I#");
    EXPECT_EQ(liste_reglages::enreg_saisi("123456789012345678901234"), "#I#12345678901234567");
    // Shown values drop the "#I#" prefix and the padding blanks, so a blank record shows as empty.
    EXPECT_EQ(liste_reglages::valeur_nombre("#I#014              "), "014");
    EXPECT_EQ(liste_reglages::valeur_nombre("#I#                 "), "");
    EXPECT_EQ(liste_reglages::valeur_interrupteur("  NON               "), "NON");
    // A row without a prompt of its own is asked with "valeur :" followed by its label.
    EXPECT_EQ(liste_reglages::invite("", " Nb de touches par page"), "valeur :  Nb de touches par page");
    EXPECT_EQ(liste_reglages::invite("Entrez le nb de lignes", " Nb de lignes"), "Entrez le nb de lignes");
}

TEST(actions_outils, a_typed_side_replaces_its_five_digits_only) {
    using namespace actions_outils;
    // The resolution record reads "#I#0:" then a five-digit width, ":" and a five-digit height.
    // Only the chosen five digits change, and bytes after them are kept.
    EXPECT_EQ(pose_cote("#I#0:00800:00600 xy ", position_largeur, 1024), "#I#0:01024:00600 xy ");
    EXPECT_EQ(pose_cote("#I#0:00800:00600 xy ", position_hauteur, 768), "#I#0:00800:00768 xy ");
    // A record without a format becomes a whole one, which its reader takes.
    EXPECT_EQ(pose_cote(std::string(20, ' '), position_largeur, 1024), "#I#0:01024:00000    ");
    EXPECT_EQ(cote_actuel("#I#0:00800:00600    ", position_largeur), "00800");
    EXPECT_EQ(cote_actuel("#I#0:00800:00600    ", position_hauteur), "00600");
    struct cas {
        const char* saisie;
        std::optional<long> cote;
    };
    // A side is accepted only as one to five digits with a value above zero: "123456", "0",
    // "-768", letters and blanks are refused.
    for (const cas c :
         {cas{"1024", 1024}, cas{"00800", 800}, cas{"3000", 3000}, cas{"", {}}, cas{"0", {}},
          cas{"00000", {}}, cas{"abc", {}}, cas{"-768", {}}, cas{"123456", {}}, cas{"     ", {}}})
        EXPECT_EQ(cote_saisi(c.saisie), c.cote) << c.saisie;
}

TEST(actions_outils, identification_file_name_and_line) {
    const platform::date_time t{2026, 12, 9, 8, 58, 3, 0};
    // The name carries the date and time down to the second, so the milliseconds (999) do not
    // show.
    EXPECT_EQ(actions_outils::nom_identification(t), "00_00_0_09-12-2026-08-58-03.txt");
    EXPECT_EQ(actions_outils::nom_identification({2027, 1, 31, 23, 5, 59, 999}),
              "00_00_0_31-01-2027-23-05-59.txt");
    // Only the first ten characters of the record make up the code.
    EXPECT_EQ(actions_outils::contenu_identification("0123456789ABCDEFGHIJ"), "#ID#0123456789\r\n");
}

TEST(actions_outils, text_size_moves_by_two_only_inside_its_limits) {
    using namespace actions_outils;
    struct cas {
        double taille, plus_petite, plus_grande;
    };
    // These cases show 20 and 10 not shrinking and 60 and 70 not growing, while 21 moves freely
    // both ways to 19 and 23.
    for (const cas c : {cas{20, 20, 22}, cas{22, 20, 24}, cas{60, 58, 60}, cas{58, 56, 60}, cas{70, 68, 70},
                        cas{10, 10, 12}, cas{21, 19, 23}}) {
        EXPECT_EQ(taille_plus_petite(c.taille), c.plus_petite) << c.taille;
        EXPECT_EQ(taille_plus_grande(c.taille), c.plus_grande) << c.taille;
    }
    // A stored size of zero or below opens the list at 20.
    EXPECT_EQ(taille_liste(70), 70);
    EXPECT_EQ(taille_liste(0), 20);
    EXPECT_EQ(taille_liste(-4), 20);
}

TEST_F(outils, identification_file_goes_whole_into_the_network_folder_or_not_at_all) {
    const platform::date_time t{2026, 12, 9, 8, 58, 3, 0};
    // The folder must then hold exactly the one file, with nothing left over from writing it.
    EXPECT_TRUE(actions_outils::ecrit_identification(net.string(), t, "0123456789ABCDEFGHIJ"));
    EXPECT_EQ(wvtest::read_bytes(net / "00_00_0_09-12-2026-08-58-03.txt"), "#ID#0123456789\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(net), fs::directory_iterator()), 1);
    // A missing folder, or no folder at all, gives false, and an empty folder name must not lead
    // to a write at the root.
    EXPECT_FALSE(actions_outils::ecrit_identification((net / "absent").string(), t, "0123456789"));
    EXPECT_FALSE(actions_outils::ecrit_identification("", t, "0123456789"));
    EXPECT_FALSE(fs::exists("/00_00_0_09-12-2026-08-58-03.txt"));
}

TEST_F(outils, developer_dump_lists_the_first_thousand_records) {
    parametres::ecrit(25, "#I#006");
    parametres::ecrit(1000, "98765432109876543210");
    const std::string d = actions_outils::vidage_parametres();
    // Each line is a four-digit number, " : ", the 20 record bytes and CRLF, so 29 bytes, for 1000
    // records. Unwritten records show as blanks.
    EXPECT_EQ(d.size(), 1000u * (4 + 3 + 20 + 2));
    EXPECT_EQ(d.substr(0, 29), "0001 : " + std::string(20, ' ') + "\r\n");
    EXPECT_NE(d.find("\r\n0025 : #I#006              \r\n"), std::string::npos);
    EXPECT_TRUE(d.ends_with("1000 : 98765432109876543210\r\n"));
}

TEST_F(outils, the_list_and_toolbar_are_laid_out_from_the_configured_screen) {
    struct cas {
        std::int16_t w, h, decalage;
    };
    // Two formats, the second with an image offset, check that every size follows the configured
    // screen and that the toolbar pictures follow the offset.
    for (const cas c : {cas{800, 600, 0}, cas{1024, 768, 50}}) {
        largeur_ecran = c.w;
        hauteur_ecran = c.h;
        decalage_images = c.decalage;
        Module1::dimensionne_fenetre(Form1::instance());
        sur_outils([&](platform::form& f) {
            const double W = c.w * 15.0, H = c.h * 15.0;
            EXPECT_EQ(f.get<platform::label>("label_haut")->caption(), cp("Boite à Outils"));
            EXPECT_EQ(f.get<platform::label>("label_bas")->caption(), cp("Manier avec précautions"));
            EXPECT_EQ(f.get<platform::label>("label_bas")->top(), H - 390);
            EXPECT_EQ(f.width(), Form1::instance().width());
            EXPECT_EQ(f.left(), Form1::instance().left());

            platform::grid* b = barre(f);
            EXPECT_EQ(b->left(), 200);
            EXPECT_EQ(b->width(), W - 400);
            // The toolbar is 1440 twips tall and stands 500 twips above the bottom: at 600 pixels
            // it starts at 9000 - 1940 = 7060.
            EXPECT_EQ(b->top(), H - 1440 - 500);
            EXPECT_EQ(b->height(), 1440);
            EXPECT_EQ(b->rows(), 1);
            const int images[6] = {28, 17, 18, 21, 20, 12};
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(b->col_width(i), txt::round_even((W - 400) / 6)) << i;
                EXPECT_EQ(b->cell_picture(0, i).cacheKey(), icc::bt_coul(images[i] + c.decalage).cacheKey())
                    << i;
            }

            platform::grid* g = liste(f);
            EXPECT_EQ(g->left(), 200);
            EXPECT_EQ(g->top(), 700);
            EXPECT_EQ(g->width(), W - 400);
            EXPECT_EQ(g->height(), H - 3000);
            EXPECT_EQ(g->rows(), 51);
            EXPECT_EQ(g->cols(), 10);
            // The value column takes a quarter of the width, and the label column the rest less
            // 280. At 800 pixels, 11600 twips give 2900 and 8420. Columns 2 to 9 hold the code and
            // prompt hidden at zero width.
            EXPECT_EQ(g->col_width(1), txt::round_even((W - 400) * 0.25));
            EXPECT_EQ(g->col_width(0), W - 400 - g->col_width(1) - 280);
            for (int col = 2; col < 10; ++col) EXPECT_EQ(g->col_width(col), 0) << col;
            // Label1 is the arming mark and Command111 the dump button, and both stay hidden.
            EXPECT_FALSE(f.find("Label1")->visible());
            EXPECT_FALSE(f.find("Command111")->visible());
            EXPECT_EQ(f.get<platform::picture_button>("Command111")->caption(), "#42");
        });
    }
}

TEST_F(outils, the_list_shows_each_setting_from_its_own_record) {
    // Records are written short and with blanks to check that the shown value is trimmed. Record
    // 10 (" 18 ") feeds row 4.
    parametres::ecrit(25, "#I#014");
    parametres::ecrit(10, "#I# 18 ");
    parametres::ecrit(55, "  NON ");
    parametres::ecrit(201, "OUI");
    parametres::ecrit(2, "#I#0:01024:00768");
    sur_outils([](platform::form& f) {
        platform::grid* g = liste(f);
        EXPECT_EQ(g->font_size(), 20);
        EXPECT_EQ(g->text(0, 0), cp(" Grille générale d'affichage"));
        // Headings get a coloured background and other rows keep the default (-1).
        EXPECT_EQ(g->cell_back_color(0, 0), 0xC0E0FF);
        EXPECT_EQ(g->cell_back_color(1, 0), -1);
        EXPECT_EQ(g->text(r_colonnes, 0), " Nb de colonnes");
        EXPECT_EQ(g->text(r_colonnes, 4), "#SW42#25");
        EXPECT_EQ(g->text(r_colonnes, 5), "Entrez le nb de colonnes");
        EXPECT_EQ(valeur(f, r_colonnes), "014");
        EXPECT_EQ(valeur(f, 4), "18");
        EXPECT_EQ(valeur(f, r_plan_tables), "NON");
        EXPECT_EQ(valeur(f, r_icone), "OUI");
        EXPECT_EQ(valeur(f, r_mot_de_passe), "");  // blank switch
        EXPECT_EQ(valeur(f, r_largeur_serveur), "");
        EXPECT_EQ(valeur(f, r_resolution), "");  // an action has no value
        EXPECT_EQ(g->text(r_maj, 4), "#MAJJ#");
        for (int r = 42; r < 51; ++r)
            for (int col = 0; col < 10; ++col) EXPECT_EQ(g->text(r, col), "") << r << "," << col;
    });
    // Reading the list's size stored its default.
    EXPECT_EQ(enreg(3), "#I#20               ");
    EXPECT_EQ(enreg(11), std::string(20, ' '));  // showing a value writes nothing
}

TEST_F(outils, the_list_is_deaf_for_its_first_second_and_the_toolbar_is_not) {
    // The list's own second, not what the program holds.
    static constexpr qint64 une_seconde = 1000;
    QElapsedTimer since_shown;
    since_shown.start();
    sur_outils([&since_shown](platform::form& f) {
        auto* arme = f.get<platform::label>("Label1");
        // The touches run without the event loop turning: a list seen deaf
        // here stays deaf for them. A machine too busy to act within the
        // second still checks that the second was kept.
        if (arme->caption().empty()) {
            touche(f, r_colonnes);  // a keypad opening now would fail the test
            touche(f, r_icone);
        } else {
            EXPECT_GE(since_shown.elapsed(), une_seconde) << "armed early";
        }
        const int haut = liste(f)->top_row();
        // The toolbar works while the list is deaf: its cell 1 scrolls the list down by 10 rows.
        scripted_user::tap_cell(barre(f), 0, 1);
        EXPECT_EQ(liste(f)->top_row(), haut + 10);
        // wait_until turns the event loop, which lets the arming timer fire and set the mark to
        // "X".
        EXPECT_TRUE(scripted_user::wait_until([arme] { return !arme->caption().empty(); }))
            << "the list never took touches";
        EXPECT_GE(since_shown.elapsed(), une_seconde) << "armed early";
        EXPECT_EQ(arme->caption(), "X");
        scripted_user::expect("clav_num", saisit("7"));
        touche(f, r_colonnes);
    });
    // Once armed, the same touch opens the keypad, and its "7" is stored in record 25, padded to
    // 20 bytes.
    EXPECT_EQ(enreg(25), "#I#7                ");
}

TEST_F(outils, typed_numbers_and_sizes_are_stored_at_once_as_typed) {
    parametres::ecrit(25, "#I#006");
    parametres::ecrit(5, "#I#14");
    struct cas {
        int r;
        long n;
        const char* invite;  // what the keypad is asked, before "|" and the value shown
        bool taille;
        const char* saisie;
        const char* enreg;
        const char* montre;
    };
    const cas tous[] = {
        {r_colonnes, 25, "Entrez le nb de colonnes|006", false, "12", "#I#12", "12"},
        {r_largeur_serveur, 11, "valeur :  Largeur touches Serveur|", false, "3", "#I#3", "3"},
        {r_ecriture_articles, 5, "valeur :  Grosseur ecriture Articles|14", true, "22", "#I#22", "22"},
        {r_lignes_tables, 62, "valeur :  Nb de lignes affichées|", false, "", "#I#", ""},
        {r_colonnes, 25, "Entrez le nb de colonnes|12", false, "123456789012345678901234",
         "#I#12345678901234567", "12345678901234567"},
    };
    sur_outils([&](platform::form& f) {
        // Arming by hand skips the one-second wait.
        arme(f);
        for (const cas& c : tous) {
            demande vu;
            scripted_user::expect("clav_num", saisit(c.saisie, &vu));
            touche(f, c.r);
            EXPECT_EQ(vu.fois, 1) << c.r;
            // Type 129 is the keypad's request. Its working line is the prompt, or "#SAISIZE" for
            // a size row.
            EXPECT_EQ(vu.type, 129) << c.r;
            EXPECT_EQ(vu.texte, cp(c.invite)) << c.r;
            const std::string prompt = cp(c.invite).substr(0, cp(c.invite).find('|'));
            EXPECT_EQ(vu.ligne, c.taille ? "#SAISIZE" : prompt) << c.r;
            // The entry must already be on disk once the keypad returns, without the screen being
            // closed.
            EXPECT_EQ(enreg_sur_disque(c.n), txt::pad(c.enreg, 20)) << c.r;
            EXPECT_EQ(valeur(f, c.r), c.montre) << c.r;
            EXPECT_TRUE(f.loaded());
        }
    });
}

TEST_F(outils, the_message_box_size_is_checked_in_a_box_of_the_new_size) {
    sur_outils([&](platform::form& f) {
        arme(f);
        scripted_user::expect("clav_num", saisit("4"));
        demande vu;
        std::string enreg50;
        scripted_user::expect("mini_97", [&](platform::form& boite) {
            // Record 50 is read when the check box opens: the new size is stored before the box
            // that shows it.
            enreg50 = enreg_sur_disque(50);
            repond(6, &vu)(boite);
        });
        touche(f, r_boite);
        EXPECT_EQ(vu.fois, 1);
        // Type 0 is a plain notice, and type 4 is a yes/no question.
        EXPECT_EQ(vu.type, 0);
        EXPECT_EQ(vu.texte, "Verification Boite de dialogue !");
        EXPECT_EQ(enreg50, txt::pad("#I#4", 20));
        EXPECT_EQ(valeur(f, r_boite), "4");
    });
}

TEST_F(outils, switches_store_oui_only_on_yes_and_show_the_answer) {
    sur_outils([&](platform::form& f) {
        arme(f);
        struct cas {
            int r;
            long n;
            int reponse;
            const char* enreg;
        };
        for (const cas c : {cas{r_icone, 201, 6, "OUI"}, cas{r_mot_de_passe, 200, 7, "NON"},
                            cas{r_plan_tables, 55, 4, "NON"}, cas{r_test_table, 202, 6, "OUI"},
                            cas{r_icone, 201, 7, "NON"}}) {
            demande vu;
            scripted_user::expect("mini_97", repond(c.reponse, &vu));
            touche(f, c.r);
            EXPECT_EQ(vu.type, 4) << c.r;
            EXPECT_EQ(vu.texte, liste(f)->text(c.r, 0)) << c.r;
            EXPECT_EQ(vu.texte[0], ' ');
            EXPECT_EQ(enreg_sur_disque(c.n), txt::pad(c.enreg, 20)) << c.r;
            EXPECT_EQ(valeur(f, c.r), c.enreg) << c.r;
        }
    });
    // The next showing reads them back.
    sur_outils([](platform::form& f) {
        EXPECT_EQ(valeur(f, r_icone), "NON");
        EXPECT_EQ(valeur(f, r_mot_de_passe), "NON");
        EXPECT_EQ(valeur(f, r_test_table), "OUI");
    });
}

TEST_F(outils, headings_empty_rows_and_the_colour_row) {
    sur_outils([&](platform::form& f) {
        arme(f);
        // Headings, empty rows and the rows past the list carry no code, so touching them opens
        // nothing.
        for (int r : {0, 3, 29, 38, 40, 42, 50}) touche(f, r);  // nothing opens
        int vu = 0;
        scripted_user::expect("ggcoul", [&vu](platform::form& c) {
            ++vu;
            c.unload();
        });
        touche(f, r_couleurs);
        EXPECT_EQ(vu, 1);
        EXPECT_TRUE(f.loaded());
    });
}

TEST_F(outils, the_codes_no_row_carries_still_edit_their_records) {
    sur_outils([&](platform::form& f) {
        arme(f);
        platform::grid* g = liste(f);
        // The kind comes from column 4 and the prompt from column 5 of the touched row, so codes
        // placed at run time behave like the list's own.
        g->set_text(45, 4, "#NTAB#");
        g->set_text(46, 0, " Texte libre");
        g->set_text(46, 1, "abc");
        g->set_text(46, 4, "#CH42#70");
        g->set_text(46, 5, "Entrez un texte");
        for (int reponse : {6, 7}) {
            demande vu;
            scripted_user::expect("mini_97", repond(reponse, &vu));
            touche(f, 45);
            EXPECT_EQ(vu.type, 4);
            EXPECT_EQ(vu.texte, cp("Vérifier le Numéro avec le plan de table ?"));
            EXPECT_EQ(enreg_sur_disque(55), txt::pad(reponse == 6 ? "OUI" : "NON", 20));
        }
        demande vu;
        scripted_user::expect("clavv", saisit("xyz", &vu));
        touche(f, 46);
        EXPECT_EQ(vu.type, 129);
        // A text row uses the full keyboard (clavv), with the current value after "|".
        EXPECT_EQ(vu.texte, "Entrez un texte|abc");
        EXPECT_EQ(vu.ligne, "Entrez un texte");
        EXPECT_EQ(enreg_sur_disque(70), txt::pad("#I#xyz", 20));
        EXPECT_EQ(g->text(46, 1), "xyz");
    });
}

TEST_F(outils, resolution_asks_both_sides_and_an_empty_or_unusable_answer_writes_nothing) {
    parametres::ecrit(2, "#I#0:00800:00600");
    sur_outils([&](platform::form& f) {
        arme(f);
        demande largeur, hauteur;
        scripted_user::expect("clavv", saisit("1024", &largeur));
        // Both sides are asked. An empty height writes nothing and leaves the screen open.
        scripted_user::expect("clavv", saisit("", &hauteur));
        touche(f, r_resolution);
        EXPECT_EQ(largeur.type, 129);
        EXPECT_EQ(largeur.texte, cp("Entrez la résolution horizontale ?|00800"));
        EXPECT_EQ(hauteur.texte, cp("Entrez la résolution verticale ?|00600"));
        EXPECT_EQ(enreg_sur_disque(2), "#I#0:00800:00600    ");
        EXPECT_TRUE(f.loaded());
        // Refused widths end the action before the height is asked.
        for (const char* refus : {"", "0", "abc", "123456"}) {
            scripted_user::expect("clavv", saisit(refus));
            touche(f, r_resolution);
            EXPECT_EQ(enreg_sur_disque(2), "#I#0:00800:00600    ") << refus;
        }
        EXPECT_TRUE(f.loaded());
    });
}

TEST_F(outils, resolution_typed_is_written_and_the_program_ends) {
    parametres::ecrit(2, "#I#0:00800:00600 xy");
    // The child must end with code 0 inside the screen. The _Exit(5) is reached only if the action
    // let the program run on, and it fails the check.
    EXPECT_EXIT(
        {
            sur_outils([](platform::form& f) {
                arme(f);
                scripted_user::expect("clavv", saisit("1024"));
                scripted_user::expect("clavv", saisit("768"));
                touche(f, r_resolution);
            });
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "");
    // The child used up the expectations, and the parent's copies are still queued.
    scripted_user::clear();  // the expectations were used in the child only
    // Only the two five-digit sides change; " xy" after them stays, padded to 20 bytes.
    EXPECT_EQ(enreg_sur_disque(2), "#I#0:01024:00768 xy ");
}

TEST_F(outils, reconnection_starts_the_set_up_program_only_on_yes) {
    std::vector<std::string> lances;
    // The hook stands in for starting a program: it records what was asked, and false reports that
    // the start failed.
    platform::set_start_hook([&lances](const std::string& quoi) {
        lances.push_back(quoi);
        return false;
    });
    sur_outils([&](platform::form& f) {
        arme(f);
        // Both a no and a box closed without an answer leave the set-up program unstarted.
        for (int reponse : {7, 4}) {
            demande vu;
            scripted_user::expect("mini_97", repond(reponse, &vu));
            touche(f, r_reconnexion);
            EXPECT_EQ(vu.type, 4);
            EXPECT_EQ(vu.texte, cp("Confirmez la reconnexion de la tablette au réseau serveur ?"));
        }
        EXPECT_TRUE(lances.empty());
        // A set-up program that cannot start leaves the program running, and says so.
        demande avis;
        // A yes brings a second box, the notice that the start failed, and the screen stays open.
        scripted_user::expect("mini_97", repond(6));
        scripted_user::expect("mini_97", repond(6, &avis));
        touche(f, r_reconnexion);
        EXPECT_EQ(lances, std::vector<std::string>{"ostrevane"});
        EXPECT_EQ(avis.type, 0);
        EXPECT_EQ(avis.texte,
                  cp("Impossible de lancer le programme de reconnexion, le logiciel reste ouvert !"));
        EXPECT_TRUE(f.loaded());
    });
}

TEST_F(outils, reconnection_confirmed_starts_the_set_up_program_and_ends) {
    EXPECT_EXIT(
        {
            platform::set_start_hook([](const std::string& quoi) {
                // The child prints what it was asked to start, so that the parent can match it in
                // the expected output.
                std::fprintf(stderr, "started %s\n", quoi.c_str());
                return true;
            });
            sur_outils([](platform::form& f) {
                arme(f);
                scripted_user::expect("mini_97", repond(6));
                touche(f, r_reconnexion);
            });
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "started ostrevane\n");
    scripted_user::clear();
}

TEST_F(outils, identification_renews_record_1087_and_sends_the_file) {
    // A fixed clock fixes the file's name.
    platform::set_clock([] { return platform::date_time{2026, 12, 9, 8, 58, 3, 0}; });
    rep_reseau = net.string();
    parametres::ecrit(1087, "ABCDEFGHIJ1234567890");
    // The code is worked out before the screen runs. Record 1087 gets it in its first ten bytes,
    // and its last ten bytes are kept.
    const std::string code = Module1::code_tablette();
    const fs::path fichier = net / "00_00_0_09-12-2026-08-58-03.txt";
    sur_outils([&](platform::form& f) {
        arme(f);
        demande avant, apres;
        bool ecrit_avant_avis = false;
        scripted_user::expect("mini_97", [&](platform::form& b) {
            // The first notice comes before anything is written.
            EXPECT_FALSE(fs::exists(fichier));  // the router is put in its mode first
            repond(6, &avant)(b);
        });
        scripted_user::expect("mini_97", [&](platform::form& b) {
            // The file must already be there when the success notice shows.
            ecrit_avant_avis = fs::exists(fichier);
            repond(6, &apres)(b);
        });
        touche(f, r_identification);
        EXPECT_EQ(avant.type, 0);
        EXPECT_EQ(avant.texte, "Lancez le routeur Velmorin en mode identification tablette cliquez sur 'OK'");
        EXPECT_EQ(apres.type, 0);
        EXPECT_EQ(apres.texte, cp("Envoi du code d'identification effectué !"));
        EXPECT_TRUE(ecrit_avant_avis);
        EXPECT_TRUE(f.loaded());
    });
    EXPECT_EQ(id_tablette, code);
    EXPECT_EQ(enreg_sur_disque(1087), code + "1234567890");
    EXPECT_EQ(wvtest::read_bytes(fichier), "#ID#" + code + "\r\n");
}

TEST_F(outils, identification_that_cannot_reach_the_network_folder_says_so) {
    parametres::ecrit(1087, "ABCDEFGHIJ1234567890");
    // An absent folder and no folder at all both give the failure notice, shown exactly once.
    for (const std::string& dossier : {(net / "absent").string(), std::string()}) {
        rep_reseau = dossier;
        sur_outils([&](platform::form& f) {
            arme(f);
            demande avis;
            scripted_user::expect("mini_97", repond(6));
            scripted_user::expect("mini_97", repond(6, &avis));
            touche(f, r_identification);
            EXPECT_EQ(avis.fois, 1);
            EXPECT_EQ(avis.type, 0);
            EXPECT_EQ(avis.texte,
                      cp("Echec de l'envoi du code d'identification, vérifiez le répertoire réseau !"));
        });
        // Record 1087 is renewed even when the sending fails.
        EXPECT_EQ(enreg_sur_disque(1087), Module1::code_tablette() + "1234567890");
    }
    // Neither case leaves anything in the network folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(net), fs::directory_iterator()), 0);
}

// A folder slow enough that the write outlasts the screen's bound: the
// screen says the sending failed, and the file, held until the message is
// shown, never arrives afterwards, nor anything half-written beside it.
TEST_F(outils, identification_that_outlasts_its_bound_says_so_and_never_arrives) {
    rep_reseau = net.string();
    std::atomic<bool> retenue{false}, relachee{false};
    const std::string cote_reseau = net.string();
    platform::set_file_fault_hook([&](platform::file_op op, const fs::path& p) {
        // The written bytes' flush waits until the screen has told the user.
        if (op == platform::file_op::sync && p.string().starts_with(cote_reseau) && !retenue.exchange(true)) {
            const auto fin = std::chrono::steady_clock::now() + wvtest::scaled(std::chrono::seconds(20));
            while (!relachee && std::chrono::steady_clock::now() < fin)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    });
    sur_outils([&](platform::form& f) {
        arme(f);
        demande avis;
        scripted_user::expect("mini_97", repond(6));
        scripted_user::expect("mini_97", [&](platform::form& b) {
            // The flush is released only once the failure notice is shown, which is after the
            // screen's bound has passed.
            relachee = true;
            repond(6, &avis)(b);
        });
        touche(f, r_identification);
        EXPECT_TRUE(retenue);
        EXPECT_EQ(avis.texte,
                  cp("Echec de l'envoi du code d'identification, vérifiez le répertoire réseau !"));
    });
    // Releasing again here lets the worker finish even if the notice never came.
    relachee = true;
    // Waiting for the worker to go idle lets the abandoned write run to its end before the folder
    // is checked.
    ASSERT_TRUE(platform::folder_worker::wait_idle(wvtest::scaled(std::chrono::seconds(20))));
    EXPECT_EQ(std::distance(fs::directory_iterator(net), fs::directory_iterator()), 0)
        << "a file reported as not sent arrived after all";
}

TEST_F(outils, update_opens_the_browser_only_on_yes) {
    std::vector<std::string> ouverts;
    platform::set_start_hook([&ouverts](const std::string& quoi) {
        ouverts.push_back(quoi);
        return false;
    });
    sur_outils([&](platform::form& f) {
        arme(f);
        demande vu;
        scripted_user::expect("mini_97", repond(7, &vu));
        touche(f, r_maj);
        EXPECT_EQ(vu.type, 4);
        EXPECT_EQ(vu.texte, cp("Confirmez la mise à jour de Win_Velmorin,  le logiciel va être fermé et vous "
                               "devrez le relancer aprés la mise à jour ?"));
        EXPECT_TRUE(ouverts.empty());
        demande avis;
        scripted_user::expect("mini_97", repond(6));
        scripted_user::expect("mini_97", repond(6, &avis));
        touche(f, r_maj);
        ASSERT_EQ(ouverts.size(), 1u);
        // Only the address's scheme and its end are checked.
        EXPECT_TRUE(ouverts[0].starts_with("http://"));
        EXPECT_TRUE(ouverts[0].ends_with("/Velmorin/majqzon.exe"));
        EXPECT_EQ(avis.type, 0);
        EXPECT_EQ(avis.texte,
                  cp("Impossible d'ouvrir le navigateur pour la mise à jour, le logiciel reste ouvert !"));
        EXPECT_TRUE(f.loaded());
    });
}

TEST_F(outils, update_confirmed_opens_the_browser_and_ends) {
    EXPECT_EXIT(
        {
            platform::set_start_hook([](const std::string& quoi) {
                std::fprintf(stderr, "opened %s\n", quoi.c_str());
                return true;
            });
            sur_outils([](platform::form& f) {
                arme(f);
                scripted_user::expect("mini_97", repond(6));
                touche(f, r_maj);
            });
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "opened http://[^ ]*/Velmorin/majqzon.exe\n");
    scripted_user::clear();
}

TEST_F(outils, toolbar_scrolls_the_list_by_ten_rows) {
    sur_outils([](platform::form& f) {
        platform::grid* g = liste(f);
        // Cell 1 scrolls down and cell 2 up, by 10 rows. Upward stops at row 0, even from row 5,
        // and downward stops at the last row, 50.
        scripted_user::tap_cell(barre(f), 0, 1);
        scripted_user::tap_cell(barre(f), 0, 1);
        EXPECT_EQ(g->top_row(), 20);
        scripted_user::tap_cell(barre(f), 0, 2);
        EXPECT_EQ(g->top_row(), 10);
        scripted_user::tap_cell(barre(f), 0, 2);
        EXPECT_EQ(g->top_row(), 0);
        g->set_top_row(5);
        scripted_user::tap_cell(barre(f), 0, 2);
        EXPECT_EQ(g->top_row(), 0);
        for (int i = 0; i < 8; ++i) scripted_user::tap_cell(barre(f), 0, 1);
        EXPECT_EQ(g->top_row(), 50);  // the last row
    });
}

TEST_F(outils, toolbar_sizes_the_text_and_keeps_it_in_record_3) {
    struct cas {
        const char* enreg3;
        int cellule, touches;
        double taille;
        const char* ecrit;
    };
    // Cell 3 shrinks the text and cell 4 enlarges it. A blank record opens at 20. Twenty-five
    // touches from 20 stop at 60, and "#I#" counts as 20, so one touch up gives 22.
    for (const cas c :
         {cas{"", 3, 1, 20, "#I#20"}, cas{"", 4, 25, 60, "#I#60"}, cas{"#I#70", 4, 1, 70, "#I#70"},
          cas{"#I#70", 3, 1, 68, "#I#68"}, cas{"#I#10", 3, 1, 10, "#I#10"}, cas{"#I#10", 4, 1, 12, "#I#12"},
          cas{"#I#", 4, 1, 22, "#I#22"}}) {
        parametres::ecrit(3, c.enreg3);
        sur_outils([&](platform::form& f) {
            const double avant = liste(f)->row_height(1), taille_avant = liste(f)->font_size();
            for (int i = 0; i < c.touches; ++i) scripted_user::tap_cell(barre(f), 0, c.cellule);
            EXPECT_EQ(liste(f)->font_size(), c.taille) << c.enreg3 << " " << c.cellule;
            // The rows follow the text.
            if (c.taille > taille_avant) {
                EXPECT_GT(liste(f)->row_height(1), avant);
            }
        });
        // Each touch stores the new size in record 3, padded to 20 bytes.
        EXPECT_EQ(enreg_sur_disque(3), txt::pad(c.ecrit, 20)) << c.enreg3 << " " << c.cellule;
    }
    // The next showing opens at the stored size.
    sur_outils([](platform::form& f) { EXPECT_EQ(liste(f)->font_size(), 22); });
}

TEST_F(outils, toolbar_closes_directly_or_after_the_screen_format_chooser) {
    sur_outils([](platform::form& f) {
        // Cell 5 closes the screen at once.
        scripted_user::tap_cell(barre(f), 0, 5);
        EXPECT_FALSE(f.loaded());
    });
    int choix = 0;
    // Cell 0 opens the screen-format chooser while the tools screen is still loaded, and the tools
    // screen closes only after it.
    scripted_user::expect("porpay", [&choix](platform::form& p) {
        ++choix;
        EXPECT_TRUE(ch_outils::instance().loaded());
        p.unload();
    });
    sur_outils([](platform::form& f) {
        scripted_user::tap_cell(barre(f), 0, 0);
        EXPECT_FALSE(f.loaded());
    });
    EXPECT_EQ(choix, 1);
}

TEST_F(outils, the_bottom_bar_asks_for_the_reset_and_no_keeps_the_screen) {
    sur_outils([](platform::form& f) {
        demande vu;
        scripted_user::expect("mini_97", repond(7, &vu));
        // A no keeps the screen open.
        scripted_user::double_tap(f.find("label_bas"));
        EXPECT_EQ(vu.type, 4);
        EXPECT_EQ(vu.texte,
                  cp("Confirmez la réinitialisation du logiciel, les données saisies seront perdues ?"));
        EXPECT_TRUE(f.loaded());
    });
    // A yes ends the program with code 0.
    EXPECT_EXIT(
        {
            sur_outils([](platform::form& f) {
                scripted_user::expect("mini_97", repond(6));
                scripted_user::double_tap(f.find("label_bas"));
            });
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "");
    scripted_user::clear();
}

TEST_F(outils, the_hidden_dump_button_writes_the_records_and_ends) {
    parametres::ecrit(25, "#I#006");
    EXPECT_EXIT(
        {
            sur_outils([](platform::form& f) { f.find("Command111")->click(); });
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(0), "");
    scripted_user::clear();
    const std::string d = wvtest::read_bytes(work / actions_outils::nom_vidage);
    // The file holds the same 29-byte lines as vidage_parametres, one for each of the first 1000
    // records.
    EXPECT_EQ(d.size(), 1000u * 29);
    EXPECT_NE(d.find("\r\n0025 : #I#006              \r\n"), std::string::npos);
}

}  // namespace
