// The plain formats of an order: the table and covers string, the order line
// and the composed-menu text, byte for byte.
#include <gtest/gtest.h>

#include "order/menu_text.h"
#include "order/order_line.h"
#include "order/table_couverts.h"

namespace {

// ------------------------------------------------------------ table_couverts

TEST(table_couverts, composes_table_on_three_digits_and_covers_on_two_characters) {
    // Each case gives the table text, the covers text and the expected string: "#N", the table's
    // last three digits zero-padded, then the covers' first two characters left-justified. For
    // example "7" and "11" give "#N" + "007" + "11", and "5" and "123" keep only "12".
    struct {
        const char *table, *couverts, *attendu;
    } cas[] = {
        {"12", "4", "#N0124 "},  {"7", "11", "#N00711"},  {"999", "1", "#N9991 "},  {"", "", "#N000  "},
        {"012", "4", "#N0124 "}, {"5", "123", "#N00512"}, {"4567", "2", "#N5672 "},  // a longer number keeps
                                                                                     // its last three digits
    };
    for (const auto& c : cas) {
        const std::string tc = tables::compose(c.table, c.couverts);
        EXPECT_EQ(tc, c.attendu) << c.table << " / " << c.couverts;
        // The length is checked as well as the bytes: 2 for "#N", 3 for the table and 2 for the
        // covers, whatever the inputs' lengths.
        EXPECT_EQ(tc.size(), 7u);
    }
}

TEST(table_couverts, a_table_number_too_large_for_any_table_is_none) {
    // Past what an integer holds there are no "last three digits" to keep.
    for (const char* table : {"1e19", "99999999999999999999", "-1e19", "1e999"})
        EXPECT_EQ(tables::compose(table, "4"), "#N0004 ") << table;
    // "1e19" is read as a number but is past a 64-bit integer's range, so it counts as table 0.
    EXPECT_EQ(tables::numero("1e19"), 0);
    EXPECT_EQ(tables::numero("123456789012345"), 123456789012345);
    // 123456789012345 fits in 64 bits, so its last three digits, 345, become the table.
    EXPECT_EQ(tables::compose("123456789012345", "4"), "#N3454 ");
}

TEST(table_couverts, readers_take_the_table_and_the_covers_back) {
    // The two field readers return the characters as stored, padding included: the table keeps its
    // leading zero and the covers keep their trailing space.
    EXPECT_EQ(tables::champ_table("#N0124 "), "012");
    EXPECT_EQ(tables::champ_couverts("#N0124 "), "4 ");
    EXPECT_EQ(tables::numero_table("#N0124 "), 12);
    EXPECT_EQ(tables::nb_couverts("#N0124 "), 4);
    EXPECT_EQ(tables::nb_couverts("#N00711"), 11);
    // A string too short to hold the fields reads as table 0 and 0 covers, not as an error.
    EXPECT_EQ(tables::numero_table(""), 0);
    EXPECT_EQ(tables::nb_couverts(""), 0);
    EXPECT_EQ(tables::nb_couverts("#N000  "), 0);
}

TEST(table_couverts, the_plan_matches_whole_entries_only) {
    // After a three-character head, the plan lists each table as three digits closed by "|". The
    // test checks that 10 matches "010|" while 1 and 15 match nothing.
    const std::string plan = "xxx010|020|101|";
    EXPECT_TRUE(tables::table_connue(plan, 10));
    EXPECT_TRUE(tables::table_connue(plan, 101));
    EXPECT_FALSE(tables::table_connue(plan, 15));
    EXPECT_FALSE(tables::table_connue(plan, 1));  // "001|" is no entry of the plan
    EXPECT_FALSE(tables::table_connue(plan, 0));
    EXPECT_TRUE(tables::table_connue("xxx", 999));  // 999 is always known
    EXPECT_FALSE(tables::table_connue("xxx", 1));
}

TEST(table_couverts, plan_entries_in_plan_order) {
    EXPECT_EQ(tables::entrees_plan("xxx001|002|015|"), (std::vector<std::string>{"001", "002", "015"}));
    EXPECT_TRUE(tables::entrees_plan("xxx").empty());
    EXPECT_TRUE(tables::entrees_plan("").empty());
    // An entry with no closing "|" is not returned, so "02" is dropped here.
    EXPECT_EQ(tables::entrees_plan("xxx001|02"), (std::vector<std::string>{"001"}));
}

TEST(table_couverts, keypad_takes_three_digits_and_covers_one_or_two) {
    std::string t;
    // The keypad ignores digits past the third: feeding 4, 5, 6, 7 gives "456".
    for (const char* d : {"4", "5", "6", "7"}) t = tables::ajoute_chiffre(t, d);
    EXPECT_EQ(t, "456");
    // A leading zero is kept as typed, not stripped.
    EXPECT_EQ(tables::ajoute_chiffre("", "0"), "0");

    for (const char* bon : {"1", "12", "0", "07"}) EXPECT_TRUE(tables::couverts_acceptables(bon)) << bon;
    // Only one or two plain digits are accepted; a sign, a space, a point or a third digit rejects
    // the whole text.
    for (const char* mauvais : {"", "123", "1.", "a", " 1", "-1"})
        EXPECT_FALSE(tables::couverts_acceptables(mauvais)) << mauvais;
}

// ------------------------------------------------------------ order line

const std::string entrecote = "2000200000013  |DES:Entrec\xF4te|PVE:18.50|FA1:3|FA2:0|";

TEST(order_line, new_article_becomes_its_trimmed_text_and_the_quantity_field) {
    const std::string recue = "  " + entrecote + "   ";
    // Spaces around the received text are trimmed, then " ##QUA:" is added with the quantity as
    // three integer digits and two decimals, so 1 gives "001.00".
    EXPECT_EQ(ligne_commande::reconstruit(recue, 1, {}), entrecote + " ##QUA:001.00##");
    // A text with no quantity field starts at 1.
    EXPECT_EQ(ligne_commande::quantite_initiale(recue), 1);
    EXPECT_EQ(ligne_commande::designation(recue), "Entrec\xF4te");
    EXPECT_DOUBLE_EQ(ligne_commande::prix_unitaire(recue), 18.5);
    EXPECT_TRUE(ligne_commande::complements(recue).empty());
}

TEST(order_line, revalidation_returns_the_same_line_every_time) {
    const std::string ligne = entrecote + " ##QUA:002.00##{Saignante}{Frites}";
    EXPECT_EQ(ligne_commande::quantite_initiale(ligne), 2);
    const auto comps = ligne_commande::complements(ligne);
    ASSERT_EQ(comps, (std::vector<std::string>{"Saignante", "Frites"}));
    std::string l = ligne;
    for (int i = 0; i < 5; ++i) {
        // Rebuilding from the line's own quantity and complements must give the line back
        // unchanged, again and again. This shows the readers and reconstruit are exact inverses.
        l = ligne_commande::reconstruit(l, ligne_commande::quantite_initiale(l),
                                        ligne_commande::complements(l));
        EXPECT_EQ(l, ligne);
    }
}

TEST(order_line, complements_are_cleaned_and_empty_ones_dropped) {
    const std::vector<std::string> rows = {"  Saignante ", "",   "   ",  "Sauce {poivre}",
                                           "\tFrites\r",   "{}", " Sel "};
    // Blank rows and "{}" are dropped. Braces inside a row are removed, so "Sauce {poivre}"
    // becomes "Sauce poivre", and edge tabs, CRs and spaces are trimmed. Each kept row is wrapped
    // in its own braces.
    EXPECT_EQ(ligne_commande::reconstruit(entrecote, 3, rows),
              entrecote + " ##QUA:003.00##{Saignante}{Sauce poivre}{Frites}{Sel}");
    // DEL (0x7F) and 0x01 are removed outright, not replaced by spaces.
    EXPECT_EQ(ligne_commande::nettoie_complement("a\x7F"
                                                 "b\x01"),
              "ab");
    // The cleaned line reads back to exactly the complements it was given.
    const auto l = ligne_commande::reconstruit(entrecote, 3, rows);
    EXPECT_EQ(ligne_commande::complements(l),
              (std::vector<std::string>{"Saignante", "Sauce poivre", "Frites", "Sel"}));
}

TEST(order_line, a_complement_carries_nothing_the_router_would_read_as_structure) {
    // "|" separates complements in the order file; "\xA4", "\xD0" and "\xF0"
    // mark a fixed menu's component list.
    struct {
        const char* tape;
        const char* garde;
    } cas[] = {
        {"a|b", "ab"},
        {"|Sans sel|", "Sans sel"},
        {"x\xD0y", "xy"},
        {"\xF0"
         "1 \xF0"
         "2",
         "1 2"},
        {"\xA4\xA4"
         "999999|\xD0\xD0MENU",
         "999999MENU"},
        {" | \xD0 ", ""},
        {"FA2:99", "FA2:99"},  // plain text: only the article text says menu
        // A line break (CR LF being one) or a tab keeps the words apart; other
        // control characters go.
        {"Sauce\r\n\xE0 part", "Sauce \xE0 part"},
        {"Sauce\n\t\xE0\rpart\x01!", "Sauce  \xE0 part!"},
        {"Cr\xE8me br\xFBl\xE9"
         "e \x80"
         "5",
         "Cr\xE8me br\xFBl\xE9"
         "e \x80"
         "5"},
    };
    // Each case runs nettoie_complement on the typed text and checks the kept text. A separator or
    // marker byte is removed with no space put in its place; the result is then trimmed, so " |
    // \xD0 " leaves nothing.
    for (const auto& c : cas) EXPECT_EQ(ligne_commande::nettoie_complement(c.tape), c.garde) << c.tape;
    // A complement made only of a marker byte becomes empty after cleaning and is dropped, like a
    // blank row.
    EXPECT_EQ(ligne_commande::reconstruit(entrecote, 1, {"a|b", "\xD0", "c\xF0"}),
              entrecote + " ##QUA:001.00##{ab}{c}");
}

TEST(order_line, the_article_text_ends_at_the_quantity_field_or_the_first_group) {
    // When the quantity field comes first, the article text ends just before "##QUA:", so the
    // space before it stays part of the text.
    EXPECT_EQ(ligne_commande::texte_article(entrecote + " ##QUA:002.00##{FA2:99}"), entrecote + " ");
    // A "{" that comes before the quantity field ends the article text there, even if the field
    // follows.
    EXPECT_EQ(ligne_commande::texte_article(entrecote + "{FA2:99} ##QUA:002.00##"), entrecote);
    EXPECT_EQ(ligne_commande::texte_article(entrecote), entrecote);
    EXPECT_EQ(ligne_commande::texte_article(""), "");
}

TEST(order_line, reading_complements_stops_at_an_unmatched_brace) {
    const std::string l = entrecote + " ##QUA:001.00##{A}x{B}{C";
    // Text between groups ("x") is skipped. By default the reader stops at "{C", which has no
    // closing brace.
    EXPECT_EQ(ligne_commande::complements(l), (std::vector<std::string>{"A", "B"}));
    // With the second argument true, an unclosed last group is taken to the end of the line.
    EXPECT_EQ(ligne_commande::complements(l, true), (std::vector<std::string>{"A", "B", "C"}));
    // partie_article drops the space before the field as well, unlike texte_article.
    EXPECT_EQ(ligne_commande::partie_article(l), entrecote);
}

TEST(order_line, quantity_stays_between_1_and_999) {
    // moins never goes below 1 and plus never goes above 999, so a quantity keeps three integer
    // digits.
    EXPECT_EQ(ligne_commande::moins(1), 1);
    EXPECT_EQ(ligne_commande::moins(2), 1);
    EXPECT_EQ(ligne_commande::plus(1), 2);
    EXPECT_EQ(ligne_commande::plus(998), 999);
    EXPECT_EQ(ligne_commande::plus(999), 999);
    EXPECT_EQ(ligne_commande::quantite_initiale(entrecote + " ##QUA:999.00##"), 999);
    // A field that could not come from the editor is brought back into range, so
    // the rebuilt field keeps its 14 characters.
    EXPECT_EQ(ligne_commande::quantite_initiale(entrecote + " ##QUA:000.00##"), 1);
    // 1500 would need four digits and break the 14-character field, so it is held at 999.
    EXPECT_EQ(ligne_commande::quantite_initiale(entrecote + " ##QUA:1500.00##"), 999);
    // The quantity passed to reconstruit is bounded too: 5000 is written as 999.
    EXPECT_EQ(ligne_commande::reconstruit(entrecote, 5000, {}), entrecote + " ##QUA:999.00##");
}

TEST(order_line, a_quantity_field_in_the_catalogue_text_never_stays_in_the_line) {
    // Only the line's own field may follow the article part: any other one
    // would be the first "##QUA:" of the line and be sent as its quantity.
    struct {
        std::string recue;
        std::string article;
    } cas[] = {
        {entrecote + "##QUA:005.00####QUA:abc", entrecote},
        {entrecote + "##QUA:##QUA:", entrecote},
        {entrecote + " ##QUA:002.00## ##QUA:000.00##", entrecote},
        {"##QUA:000.00##" + entrecote, entrecote},
        // a field that the removal of another one brings together
        {entrecote + "##Q##QUA:001.00##UA:5", entrecote},
    };
    for (const auto& c : cas) {
        const std::string l = ligne_commande::reconstruit(c.recue, 1, {"Frites"});
        EXPECT_EQ(l, c.article + " ##QUA:001.00##{Frites}") << c.recue;
        // First and last "##QUA" at the same place means the rebuilt line holds exactly one field.
        EXPECT_EQ(l.find("##QUA"), l.rfind("##QUA")) << l;
        EXPECT_EQ(ligne_commande::quantite(l), 1.0) << l;
    }
}

TEST(order_line, a_quantity_no_line_can_carry_is_held_at_the_nearest_bound) {
    // Values past a 32-bit int, or past any double ("1e999"), are held at 999 rather than wrapping
    // around.
    for (const char* q : {"1e19", "1e99", "1e999", "2147483648", "99999999999999999999"})
        EXPECT_EQ(ligne_commande::quantite_initiale(entrecote + " ##QUA:" + q + "##"), 999) << q;
    // Negative overflow goes to the lower bound, 1.
    for (const char* q : {"-1e19", "-1e999", "-2147483649"})
        EXPECT_EQ(ligne_commande::quantite_initiale(entrecote + " ##QUA:" + q + "##"), 1) << q;
}

TEST(order_line, price_and_total_as_shown) {
    // The shown price has two decimals and a trailing space.
    EXPECT_EQ(ligne_commande::prix_affiche(18.5), "18.50 ");
    EXPECT_EQ(ligne_commande::prix_affiche(0), "0.00 ");
    // The total multiplies the shown price text by the quantity text: 2.50 × 3 = 7.50, also shown
    // with a trailing space.
    EXPECT_EQ(ligne_commande::total_affiche("2.50 ", "3"), "7.50 ");
    EXPECT_EQ(ligne_commande::total_affiche("18.50 ", "2"), "37.00 ");
    // The total uses the price rounded as shown, not the catalogue's digits.
    const std::string prix = ligne_commande::prix_affiche(ligne_commande::prix_unitaire("X|PVE:1.005|"));
    EXPECT_EQ(prix, "1.01 ");
    // 3 × 1.01 = 3.03, whereas the catalogue price would give 3 × 1.005 = 3.015.
    EXPECT_EQ(ligne_commande::total_affiche(prix, "3"), "3.03 ");
    // Large prices keep every digit, in the price as in the total.
    EXPECT_EQ(ligne_commande::prix_affiche(ligne_commande::prix_unitaire("X|PVE:5000000|")), "5000000.00 ");
    // 5000000 × 999 = 4995000000, with no exponent form and no lost digit.
    EXPECT_EQ(ligne_commande::total_affiche("5000000.00 ", "999"), "4995000000.00 ");
    const std::string enorme = ligne_commande::prix_affiche(ligne_commande::prix_unitaire("X|PVE:1e99|"));
    // 1e99 is written out as "1" followed by 99 zeros, and doubling it gives "2" followed by the
    // same zeros.
    EXPECT_EQ(enorme, "1" + std::string(99, '0') + ".00 ");
    EXPECT_EQ(ligne_commande::total_affiche(enorme, "2"), "2" + std::string(99, '0') + ".00 ");
}

TEST(order_line, missing_fields_fall_back_as_the_editor_reads_them) {
    // With no DES: field, the designation falls back to the text before the first "|".
    EXPECT_EQ(ligne_commande::designation("2000200000013  |PVE:3|"), "2000200000013  ");
    // With no PVE: field, the price is read from the text before the first "|".
    EXPECT_DOUBLE_EQ(ligne_commande::prix_unitaire("12.5|DES:x|"), 12.5);
    // quantite_lue tells that no field is present, while quantite falls back to 1.0 for the same
    // text.
    EXPECT_FALSE(ligne_commande::quantite_lue(entrecote).has_value());
    EXPECT_DOUBLE_EQ(ligne_commande::quantite(entrecote), 1.0);
}

// ------------------------------------------------------------ composed menu

std::string slots(std::initializer_list<const char*> noms) {
    std::string s;
    int n = 0;
    for (const char* nom : noms) {
        // Each slot is a reference, "|", the dish name and a closing "\xA6". An empty name also
        // gets an empty reference, so an unused slot is just "|\xA6".
        s += std::string(*nom ? "2000100000014" : "") + "|" + nom + "\xA6";
        ++n;
    }
    // Padding to 16 slots gives every course the same number of slots, which the test below
    // indexes up to [5][15].
    for (; n < 16; ++n) s += "|\xA6";
    return s;
}

TEST(menu_text, courses_and_dishes_are_read_slot_by_slot) {
    std::string texte =
        "2000900000030  |DES:Menu D\xE9"
        "couverte|PVE:29.00|FA1:9|FA2:98|{{";
    texte += std::string(
                 "Entr\xE9"
                 "es\xB5") +
             slots({"Salade", "Terrine", "", "", "", "", "", "Soupe"});
    // The second course has an empty title: its text starts directly with "\xB5".
    texte += std::string("\xB5") + slots({"Magret"});
    // Four more empty courses make six in all, closed by "}}" below.
    for (int k = 2; k < 6; ++k) texte += "\xB5" + slots({});
    texte += "}}";
    const auto m = menu_compose::decode(texte);
    EXPECT_EQ(m.titres_cours[0],
              "Entr\xE9"
              "es");
    EXPECT_EQ(m.noms_plats[0][0], "Salade");
    EXPECT_EQ(m.noms_plats[0][1], "Terrine");
    EXPECT_EQ(m.noms_plats[0][2], "");
    EXPECT_EQ(m.noms_plats[0][7], "Soupe");
    EXPECT_EQ(m.refs_plats[0][7], "2000100000014");
    EXPECT_EQ(m.titres_cours[1], "");
    EXPECT_EQ(m.noms_plats[1][0], "Magret");
    EXPECT_EQ(m.noms_plats[5][15], "");
    EXPECT_EQ(menu_compose::designation(texte),
              "Menu D\xE9"
              "couverte");
}

TEST(menu_text, a_malformed_text_reads_as_far_as_it_goes) {
    // No "{{", a missing "\xB5", a missing "|", a missing "\xA6": never a crash,
    // what cannot be read stays empty.
    EXPECT_EQ(menu_compose::decode("2000900000030  |DES:X|FA2:98|").titres_cours[0], "");
    auto m = menu_compose::decode("x{{Plats");
    // A title with no "\xB5" after it is not taken as a title.
    EXPECT_EQ(m.titres_cours[0], "");
    m = menu_compose::decode(
        "x{{Plats\xB5"
        "123|Magret\xA6"
        "456");
    EXPECT_EQ(m.titres_cours[0], "Plats");
    EXPECT_EQ(m.noms_plats[0][0], "Magret");
    // The "456" after the last "\xA6" has no "|", so the next slot's name stays empty.
    EXPECT_EQ(m.noms_plats[0][1], "");
    m = menu_compose::decode(
        "x{{Plats\xB5"
        "123|Magret");
    EXPECT_EQ(m.refs_plats[0][0], "123");
    // The reference is read up to "|", but "Magret" has no closing "\xA6", so the name is left
    // empty.
    EXPECT_EQ(m.noms_plats[0][0], "");
    EXPECT_EQ(menu_compose::designation("sans barre"), "");
    // An incomplete "DE" prefix or an empty DES: value both give an empty designation.
    EXPECT_EQ(menu_compose::designation("a|DE"), "");
    EXPECT_EQ(menu_compose::designation("a|DES:"), "");
}

}  // namespace
