// The pages of server, family and article keys, computed without a display:
// geometry on the default grid and on odd settings, codes, colours, captions
// and the function bar of full and empty pages.
#include <gtest/gtest.h>

#include <cmath>

#include "main_screen/key_layout.h"
#include "platform/text.h"
#include "shared/globals.h"
#include "shared/settings_file.h"
#include "support/fixtures.h"

namespace {

using ecran_touches::genre;

// A key's box in twips (left, top, width, height); the defaulted == lets one EXPECT_EQ compare all
// four values at once.
struct boite {
    double l, t, w, h;
    bool operator==(const boite&) const = default;
};
// Prints a box so that a failed comparison shows both boxes in gtest's message.
std::ostream& operator<<(std::ostream& o, const boite& b) {
    return o << "(" << b.l << "," << b.t << "," << b.w << "," << b.h << ")";
}

class key_layout : public wvtest::folder_test {
  protected:
    // Every test starts on an 800 x 600 screen of 6 columns, with servers 1 to 20 and families 0
    // to 20 named, so pages past those numbers come out blank or empty.
    void SetUp() override {
        wvtest::folder_test::SetUp();
        // A settings file of blank records: each setting read finds nothing and falls back to its
        // default, which is written back, as the first test checks for records 10 to 13.
        std::string blank(40000, ' ');
        wvtest::write_bytes(work / "wfenzo42.wdo", blank);
        ASSERT_TRUE(parametres::fichier().open("wfenzo42.wdo"));
        ecran(800, 600);
        for (int i = 1; i <= 20; ++i) serveurs[static_cast<std::size_t>(i)] = "Serveur " + std::to_string(i);
        // The colour of a key is one character of these strings. Server keys take the character of
        // their place on the page: key 4 gets '4', and server 11, first on page 1, gets '1' again.
        // Family n takes character n+1: family 2 gets '5', family 18 gets 'x' (colour 0), family
        // 19 gets '9'.
        texte_ccou = "12748617390123456789" + std::string(20, ' ');
        for (int i = 0; i <= 20; ++i) familles[static_cast<std::size_t>(i)] = "Famille " + std::to_string(i);
        texte_ccof = "425103070012345678x9" + std::string(20, ' ');
    }
    // Record 2 holds the screen size, the width padded to five digits and the height prefixed by
    // "00": 800 x 600 gives "#I#0:00800:00600", 1024 x 768 gives "#I#0:01024:00768". Record 25
    // holds the columns; lit_parametres rereads both.
    void ecran(int w, int h, int colonnes = 6) {
        parametres::ecrit(
            2, "#I#0:" + std::string(w < 1000 ? "00" : "0") + std::to_string(w) + ":00" + std::to_string(h));
        parametres::ecrit(25, "#I#" + std::to_string(colonnes));
        Module1::lit_parametres();
    }
    // The settings are read again at each call, so a record a test writes just before takes effect
    // on that page.
    ecran_touches::page page(genre g, long numero, long famille = 0) {
        return ecran_touches::calcule(g, ecran_touches::lit_reglages(g), numero, famille);
    }
    static boite de(const ecran_touches::touche& t) { return {t.left, t.top, t.width, t.height}; }
};

// 800 x 600 pixels is 12000 x 9000 twips. Six columns give 2000-twip cells, so keys two cells wide
// fit three a row and ten keys need four rows. 6450 / 4 = 1612.5 rounds to 1612, giving tops 500,
// 2112, 3724 and 5336, and a last bottom of 6948, within 9000 - 1440 - 500 - 110 = 6950.
TEST_F(key_layout, default_server_page_is_three_keys_a_row_in_four_rows) {
    const auto p = page(genre::serveurs, 0);
    ASSERT_EQ(p.touches.size(), 10u);
    // 800 x 600: cells of 2000 x 1000 twips, keys of 2 cells across; the
    // four rows share the 6450 twips between 500 and 110 above the bar.
    EXPECT_EQ(de(p.touches[0]), (boite{0, 500, 4000, 1612}));
    EXPECT_EQ(de(p.touches[2]), (boite{8000, 500, 4000, 1612}));
    EXPECT_EQ(de(p.touches[3]), (boite{0, 2112, 4000, 1612}));
    EXPECT_EQ(de(p.touches[8]), (boite{8000, 3724, 4000, 1612}));
    EXPECT_EQ(de(p.touches[9]), (boite{0, 5336, 4000, 1612}));
    for (int i = 1; i <= 10; ++i) {
        const auto& t = p.touches[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(t.index, i);
        EXPECT_EQ(t.code, "#SERV#" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        EXPECT_EQ(t.libelle, "Serveur " + std::to_string(i));
    }
    EXPECT_EQ(p.touches[0].couleur, 1);
    EXPECT_EQ(p.touches[3].couleur, 4);
    EXPECT_EQ(p.haut, "Serveurs");
    EXPECT_EQ(p.bas, "Serveurs");
    // Six slots, one per bar cell. 18 and #RETS# go back, 17 and #SUIS# offer the next page.
    EXPECT_EQ(p.images_barre, "18xxx:17xxx:00xxx:00xxx:00xxx:00xxx:");
    EXPECT_EQ(p.codes_barre, "#RETS#|#SUIS#|||||");
    // The screen's records got their defaults.
    EXPECT_EQ(parametres::lit(10), "#I#14               ");
    EXPECT_EQ(parametres::lit(11), "#I#2                ");
    EXPECT_EQ(parametres::lit(12), "#I#2                ");
    EXPECT_EQ(parametres::lit(13), "#I#10               ");
}

// Page 2 starts at server 21, which has no name, so it is empty, and its bar still offers the next
// page.
TEST_F(key_layout, server_pages_reuse_the_colours_of_their_positions_and_always_offer_the_next_page) {
    const auto p1 = page(genre::serveurs, 1);
    EXPECT_EQ(p1.touches[0].code, "#SERV#11");
    EXPECT_EQ(p1.touches[0].libelle, "Serveur 11");
    EXPECT_EQ(p1.touches[0].couleur, 1);
    EXPECT_EQ(p1.touches[9].libelle, "Serveur 20");
    const auto p2 = page(genre::serveurs, 2);
    EXPECT_EQ(p2.touches[0].code, "#SERV#21");
    EXPECT_EQ(p2.touches[0].libelle, "");
    EXPECT_TRUE(p2.vide);
    EXPECT_EQ(p2.codes_barre, "#RETS#|#SUIS#|||||");
}

TEST_F(key_layout, family_pages_number_from_zero_and_a_page_beyond_family_20_is_empty) {
    familles[20] = "  Caf\xE9s  ";
    const auto p0 = page(genre::familles, 0);
    EXPECT_EQ(p0.touches[0].code, "#FAMI#00");
    EXPECT_EQ(p0.touches[9].code, "#FAMI#09");
    EXPECT_EQ(p0.haut, "Familles");
    EXPECT_EQ(p0.codes_barre, "#RETF#|#SUIF#|||#FONC#NOTE|#MENU#|");

    // Page 2 holds families 20 to 29; having family 20 is enough for it not to be empty. Its
    // caption loses its leading and trailing spaces.
    const auto p2 = page(genre::familles, 2);
    EXPECT_EQ(p2.touches[0].code, "#FAMI#20");
    EXPECT_EQ(p2.touches[0].libelle, "Caf\xE9s");
    // No name exists above family 20: blank keys, still coloured.
    EXPECT_EQ(p2.touches[1].code, "#FAMI#21");
    EXPECT_EQ(p2.touches[1].libelle, "");
    EXPECT_EQ(p2.touches[1].couleur, 0);
    EXPECT_FALSE(p2.vide);
    EXPECT_EQ(p2.images_barre, "18xxx:17xxx:00xxx:00xxx:22xxx:24xxx:");

    // Page 3 (families 30 to 39) is empty: slot 2 loses its picture and #SUIF#, so the bar offers
    // no next page.
    const auto p3 = page(genre::familles, 3);
    EXPECT_TRUE(p3.vide);
    EXPECT_EQ(p3.images_barre, "18xxx:00xxx:00xxx:00xxx:22xxx:24xxx:");
    EXPECT_EQ(p3.codes_barre, "#RETF#||||#FONC#NOTE|#MENU#|");
}

// A "|COU:" marker is cut off the caption and its digit gives the colour; without it the colour
// comes from the family colour string.
TEST_F(key_layout, family_colour_and_caption) {
    familles[0] = "Desserts|COU:3";
    familles[1] = "Vins|COU:";
    familles[2] = " Menus ";
    const auto p = page(genre::familles, 0);
    EXPECT_EQ(p.touches[0].libelle, "Desserts");
    EXPECT_EQ(p.touches[0].couleur, 3);
    EXPECT_EQ(p.touches[1].libelle, "Vins");
    EXPECT_EQ(p.touches[1].couleur, 0);  // nothing after the marker
    EXPECT_EQ(p.touches[2].libelle, "Menus");
    EXPECT_EQ(p.touches[2].couleur, 5);  // character 3 of the family colours
    // Family 18 takes character 19, not a digit.
    const auto p1 = page(genre::familles, 1);
    EXPECT_EQ(p1.touches[8].code, "#FAMI#18");
    EXPECT_EQ(p1.touches[8].couleur, 0);
    EXPECT_EQ(p1.touches[9].couleur, 9);
}

// An article caption is its "|DES:" field and its colour its "|COU:" field; every code is the
// article's text after "#AJOU#", even for a blank or absent article.
TEST_F(key_layout, article_captions_codes_and_colours) {
    articles[4][1] = "000102000400000045  |DES:\x8Cuf cocotte|PVE:6.50|FA1:4|FA2:0|COU:2|";
    articles[4][2] = "000112000400000052  |PVE:11.00|FA1:4|FA2:0|";
    articles[4][3] = "   ";
    articles[4][4] = "#SG#0001       |DES:Vins en bouteille|PVE:0.00|FA1:8|FA2:0|COU:6|";
    const auto p = page(genre::articles, 0, 4);
    EXPECT_EQ(p.haut, "Articles ");
    EXPECT_EQ(p.bas, "Articles");
    EXPECT_EQ(p.touches[0].code, "#AJOU#" + articles[4][1]);
    EXPECT_EQ(p.touches[0].libelle, "\x8Cuf cocotte");
    EXPECT_EQ(p.touches[0].couleur, 2);
    // Without a designation the caption is the start of the touch code.
    EXPECT_EQ(p.touches[1].libelle, "#AJOU#000112000400000052  ");
    EXPECT_EQ(p.touches[1].couleur, 0);
    EXPECT_EQ(p.touches[2].code, "#AJOU#   ");
    EXPECT_EQ(p.touches[2].libelle, "");
    EXPECT_EQ(p.touches[3].libelle, "Vins en bouteille");
    EXPECT_EQ(p.touches[3].couleur, 6);
    EXPECT_EQ(p.touches[4].code, "#AJOU#");
    EXPECT_EQ(p.codes_barre, "#RETO#|#SUIT#|||#FONC#NOTE|#LFAM#|");

    const auto vide = page(genre::articles, 1, 4);
    EXPECT_TRUE(vide.vide);
    EXPECT_EQ(vide.images_barre, "18xxx:00xxx:00xxx:00xxx:22xxx:24xxx:");
    EXPECT_EQ(vide.codes_barre, "#RETO#||||#FONC#NOTE|#LFAM#|");
}

// Record 8 is the articles per page. At 10 a page, page 29 holds articles 291 to 300 and page 30
// starts past the table, so its keys have no code. Families below 0 or above 120 give empty pages.
TEST_F(key_layout, article_keys_beyond_the_article_table_carry_no_code) {
    articles[120][300] = "000999212000000099  |DES:Dernier|PVE:1.00|FA1:120|FA2:0|";
    parametres::ecrit(8, "#I#10");
    const auto fin = page(genre::articles, 29, 120);
    EXPECT_EQ(fin.touches[9].libelle, "Dernier");
    const auto apres = page(genre::articles, 30, 120);
    EXPECT_EQ(apres.touches[0].code, "");
    EXPECT_EQ(apres.touches[0].libelle, "");
    for (long famille : {-1L, 121L, 999L}) {
        const auto p = page(genre::articles, 0, famille);
        EXPECT_EQ(p.touches[0].code, "") << famille;
        EXPECT_TRUE(p.vide);
    }
}

// The columns divided by the key width, halves rounded to even: 6/4 = 1.5 gives 2, 5/2 = 2.5 gives
// 2, 7/2 = 3.5 gives 4, 6/12 = 0.5 and 1/2 give 0. A width of 0 gives 0, and -2 gives -3.
TEST_F(key_layout, keys_per_row_rounds_halves_to_even) {
    struct cas {
        long colonnes, largeur, attendu;
    };
    for (const cas c : {cas{6, 2, 3}, cas{6, 4, 2}, cas{5, 2, 2}, cas{7, 2, 4}, cas{6, 12, 0}, cas{6, 0, 0},
                        cas{6, -2, -3}, cas{1, 2, 0}})
        EXPECT_EQ(ecran_touches::touches_par_rangee(c.colonnes, c.largeur), c.attendu)
            << c.colonnes << " / " << c.largeur;
}

// Record 21 sets the family width to 4 cells: 6/4 rounds to 2 keys a row, each 8000 twips wide, so
// the second one ends at 16000, past the 12000 of the screen. Ten keys make five rows of 6450 / 5
// = 1290.
TEST_F(key_layout, wide_family_keys_share_a_row_and_run_past_the_edge) {
    parametres::ecrit(21, "#I#4");
    const auto p = page(genre::familles, 0);
    // Five rows above the bar.
    EXPECT_EQ(de(p.touches[0]), (boite{0, 500, 8000, 1290}));
    EXPECT_EQ(de(p.touches[1]), (boite{8000, 500, 8000, 1290}));
    EXPECT_EQ(de(p.touches[2]), (boite{0, 1790, 8000, 1290}));
}

// Record 6 sets the article width to 0, so no key fits a row: ten rows of width 0 share the 6450
// twips, 645 each.
TEST_F(key_layout, key_width_zero_puts_every_key_on_a_row_of_its_own) {
    parametres::ecrit(6, "#I#0");
    const auto p = page(genre::articles, 0, 0);
    ASSERT_EQ(p.touches.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(de(p.touches[i]), (boite{0, 500 + 645.0 * i, 0, 645})) << i;
}

// Record 13 is the servers per page; zero, negative or empty still draws the first server.
TEST_F(key_layout, keys_per_page_of_zero_or_below_still_draws_one_key) {
    for (const char* r : {"#I#0", "#I#-3", "#I#"}) {
        parametres::ecrit(13, r);
        const auto p = page(genre::serveurs, 0);
        ASSERT_EQ(p.touches.size(), 1u) << r;
        EXPECT_EQ(p.touches[0].code, "#SERV#01");
    }
    // Page numbering keeps the value as read: page 3 of 0 keys a page starts at server 1.
    parametres::ecrit(13, "#I#0");
    EXPECT_EQ(page(genre::serveurs, 3).touches[0].code, "#SERV#01");
}

// With 150 articles a page asked for, the page stops at 100 keys.
TEST_F(key_layout, a_page_never_holds_more_than_the_hundred_touch_codes) {
    parametres::ecrit(8, "#I#150");
    for (int k = 1; k <= 300; ++k)
        articles[2][static_cast<std::size_t>(k)] =
            "00000000000" + std::to_string(1000 + k) + "|DES:A" + std::to_string(k) + "|";
    // 300 articles of family 2, captions A1 to A300, fill three full pages; page 3 is empty.
    const auto p0 = page(genre::articles, 0, 2);
    ASSERT_EQ(p0.touches.size(), 100u);
    EXPECT_EQ(p0.touches[99].index, 100);
    EXPECT_EQ(p0.touches[99].libelle, "A100");
    // The next page starts with the first article that could not be drawn,
    // so that every article of the family can be touched.
    const auto p1 = page(genre::articles, 1, 2);
    ASSERT_EQ(p1.touches.size(), 100u);
    EXPECT_EQ(p1.touches[0].libelle, "A101");
    EXPECT_EQ(p1.touches[99].libelle, "A200");
    EXPECT_EQ(p1.touches[0].code, "#AJOU#" + articles[2][101]);
    EXPECT_EQ(page(genre::articles, 2, 2).touches[99].libelle, "A300");
    EXPECT_TRUE(page(genre::articles, 3, 2).vide);
}

// Record 12's "3x" still gives a height of 3. Record 5's 14.6 rounds to 15. Record 20's damaged
// text gives the default of 18, which is written back padded to 20 characters.
TEST_F(key_layout, characters_read_after_the_marker_differ_by_record) {
    parametres::ecrit(11, "#I#10");   // servers' width: first character
    parametres::ecrit(21, "#I#10");   // families' width: all of them
    parametres::ecrit(23, "#I#150");  // families per page: first two
    parametres::ecrit(12, "#I#3x");
    EXPECT_EQ(ecran_touches::lit_reglages(genre::serveurs).largeur, 1);
    EXPECT_EQ(ecran_touches::lit_reglages(genre::serveurs).hauteur, 3);
    EXPECT_EQ(ecran_touches::lit_reglages(genre::familles).largeur, 10);
    EXPECT_EQ(ecran_touches::lit_reglages(genre::familles).par_page, 15);
    parametres::ecrit(5, "#I#14.6");
    EXPECT_EQ(ecran_touches::lit_reglages(genre::articles).taille_police, 15);
    parametres::ecrit(20, "damaged");
    EXPECT_EQ(ecran_touches::lit_reglages(genre::familles).taille_police, 18);
    EXPECT_EQ(parametres::lit(20), "#I#18               ");
}

// Values no setting can hold fall back to defaults: 1e19 for the article font gives 14, -1e19 for
// the height gives 2, and 1e999 for the count gives 10. A value in range like 27.6 still rounds,
// to 28.
TEST_F(key_layout, settings_beyond_what_a_record_holds_are_their_defaults) {
    parametres::ecrit(5, "#I#1e19");
    parametres::ecrit(7, "#I#-1e19");
    parametres::ecrit(8, "#I#1e999");
    const auto r = ecran_touches::lit_reglages(genre::articles);
    EXPECT_EQ(r.taille_police, 14);
    EXPECT_EQ(r.hauteur, 2);
    EXPECT_EQ(r.par_page, 10);
    parametres::ecrit(10, "#I#27.6");
    EXPECT_EQ(ecran_touches::lit_reglages(genre::serveurs).taille_police, 28);
}

// The function bar is drawn in front of the keys, 1440 twips high with its
// bottom 500 above the screen's; keys keep 110 twips above it, as the first
// row does below the top bar.
TEST_F(key_layout, no_key_of_a_page_reaches_the_function_bar) {
    // The article rows: at one cell wide, six keys fit a row, so 48 keys take 8 rows, 60 take 10
    // and 100 take 17. Server and family pages keep four rows.
    struct cas {
        int largeur, hauteur;
        const char* cellules;  // width and height of an article key
        const char* par_page;  // articles per page
        long rangees;          // rows of the article page
    };
    // The default pages are four rows of keys of two cells; the classic
    // format is the display less 30 pixels of height.
    for (const cas c :
         {cas{800, 600, "2", "10", 4}, cas{1024, 768, "2", "10", 4}, cas{1280, 800, "2", "10", 4},
          cas{800, 570, "2", "10", 4}, cas{1024, 738, "2", "10", 4}, cas{1280, 770, "2", "10", 4},
          cas{1024, 768, "1", "48", 8}, cas{1024, 768, "1", "60", 10}, cas{1280, 800, "1", "100", 17}}) {
        ecran(c.largeur, c.hauteur);
        parametres::ecrit(6, std::string("#I#") + c.cellules);
        parametres::ecrit(7, std::string("#I#") + c.cellules);
        parametres::ecrit(8, std::string("#I#") + c.par_page);
        // 15 twips a pixel; 600 pixels give 9000 - 2050 = 6950.
        const double limite = c.hauteur * 15.0 - 1440 - 500 - 110;
        for (const genre g : {genre::serveurs, genre::familles, genre::articles}) {
            const auto p = page(g, 0, 3);
            const std::string quoi = std::to_string(c.largeur) + " x " + std::to_string(c.hauteur) + ", " +
                                     c.par_page + " articles, screen " + std::to_string(static_cast<int>(g));
            const auto& derniere = p.touches.back();
            EXPECT_LE(derniere.top + derniere.height, limite) << quoi;
            // The rows fill the room above the bar, in whole twips.
            const long rangees = g == genre::articles ? c.rangees : 4;
            // Heights are floored to whole twips, so each row may lose under a twip: the last
            // bottom stays within one twip a row of the limit.
            EXPECT_GT(derniere.top + derniere.height, limite - rangees) << quoi;
            const double cellules = g == genre::articles ? std::stod(c.cellules) : 2;
            for (const auto& t : p.touches) {
                EXPECT_EQ(t.height, p.touches[0].height) << quoi;
                EXPECT_EQ(t.height, std::floor(t.height)) << quoi;
                EXPECT_EQ(t.width, static_cast<double>(larg_touche) * cellules) << quoi;
            }
        }
    }
}

// Cells are (screen twips - 1000) / 8 high: 1000 at 800 x 600 and 1315 at 1024 x 768. Nine servers
// two cells high end at 500 + 3 x 2000 = 6500, under 6950, so keys keep the grid height rather
// than being stretched to fill.
TEST_F(key_layout, a_page_that_clears_the_function_bar_keeps_the_grid_height) {
    struct cas {
        int largeur, hauteur;
        const char *hauteur_cases, *par_page;
    };
    // Three rows of two cells; one row of three; six rows of one (the
    // seventh would reach the bar, which is more than a cell high).
    for (const cas c : {cas{800, 600, "#I#2", "#I#9"}, cas{1024, 738, "#I#2", "#I#9"},
                        cas{1280, 800, "#I#3", "#I#3"}, cas{1024, 768, "#I#1", "#I#18"}}) {
        ecran(c.largeur, c.hauteur);
        parametres::ecrit(12, c.hauteur_cases);
        parametres::ecrit(13, c.par_page);
        const auto p = page(genre::serveurs, 0);
        const double h =
            static_cast<double>(haut_touche) * ecran_touches::lit_reglages(genre::serveurs).hauteur;
        double y = 500;
        for (std::size_t i = 0; i < p.touches.size(); ++i) {
            EXPECT_EQ(p.touches[i].height, h) << c.largeur << " x " << c.hauteur << ", key " << i + 1;
            EXPECT_EQ(p.touches[i].top, y) << c.largeur << " x " << c.hauteur << ", key " << i + 1;
            // Keys of a row share their top; the next row starts at the previous top plus h,
            // rounded half to even, since h need not be whole (738 pixels give 1258.75-twip
            // cells).
            if (i % 3 == 2) y = static_cast<double>(txt::round_even(y + h));
        }
    }
}

// Keys two cells wide are 4388.57 twips. Each left is the previous left plus that width, rounded:
// 4389, then 8777.57 gives 8778, then 13166.57 gives 13167. Rounding i x width instead would give
// 8777. 7/2 rounds to 4 keys a row, so key 5 starts a row two cells (2630) lower.
TEST_F(key_layout, positions_are_whole_twips_rounded_after_each_step) {
    ecran(1024, 768, 7);
    // Cells of 15360 / 7 = 2194.29 twips by (11520 - 1000) / 8 = 1315.
    const auto p = page(genre::serveurs, 0);
    EXPECT_DOUBLE_EQ(p.touches[0].width, static_cast<double>(larg_touche) * 2);
    EXPECT_EQ(p.touches[1].left, 4389);
    EXPECT_EQ(p.touches[2].left, 8778);
    EXPECT_EQ(p.touches[3].left, 13167);
    EXPECT_EQ(p.touches[4].left, 0);
    EXPECT_EQ(p.touches[4].top, 500 + 2630);
}

// A width of 99999999 is capped at 100 and a font of 99999 at 200. 99 families a page gives 99
// keys, and page 32767 starts past every family, so it is empty.
TEST_F(key_layout, absurd_settings_stay_bounded) {
    parametres::ecrit(21, "#I#99999999");
    parametres::ecrit(23, "#I#99");
    parametres::ecrit(20, "#I#99999");
    const auto r = ecran_touches::lit_reglages(genre::familles);
    EXPECT_LE(r.largeur, 100);
    EXPECT_LE(r.taille_police, 200);
    const auto p = page(genre::familles, 32767);
    EXPECT_EQ(p.touches.size(), 99u);
    EXPECT_TRUE(p.vide);
}

}  // namespace
