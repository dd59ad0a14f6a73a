/*
 * Sizes and places the screens in twips, 15 to a pixel of the configured width and height, and
 * remembers the main window once it has been sized. surface_dialogues uses that record to choose
 * between laying a screen over the main window and covering the whole display, so
 * dimensionne_fenetre has to run on the loaded Form1 before screens are fitted over it. It also
 * sizes the touch target from the configured format, lays the eight frame pieces, paints controls
 * by the colour class in their tag, and builds and places the top and bottom bars.
 */
#include "shared/screen_layout.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/colors.h"
#include "platform/form.h"
#include "platform/services.h"
#include "platform/text.h"
#include "shared/globals.h"
#include "shared/icc.h"

namespace {
// The main window once the load routine has given it the configured size.
// Until then (the screen-format chooser and the folder question of a first
// start) it still has its design size, which says nothing of the display.
QPointer<QWidget>& fenetre_dimensionnee() {
    // A QPointer turns null when its window is destroyed, so a window that is gone never matches a
    // live one.
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

namespace Module1 {

void dimensionne_fenetre(platform::form& f) {
    // 15 twips to a pixel: an 800 x 600 format gives 12000 x 9000 twips.
    f.set_width(largeur_ecran * 15);
    f.set_height(hauteur_ecran * 15);
    // Centred across the display: on a display 19200 twips wide, a 12000-twip window gets left =
    // 9600 - 6000 = 3600.
    f.set_left(platform::screen_width_twips() / 2 - f.width() / 2);
    f.set_top(0);
    // Only Form1, and only once it is loaded, is recorded as sized; sizing any other form, or
    // Form1 before its load, leaves the record as it was.
    if (f.loaded() && platform::find_form("Form1") == &f) fenetre_dimensionnee() = f.window();
}

surface surface_dialogues() {
    const platform::form* principal = platform::find_form("Form1");
    // No Form1, or a loaded Form1 that is not yet the recorded sized window, gives the whole
    // display. A Form1 that is not loaded falls through to its own position and size.
    if (!principal || (principal->loaded() && fenetre_dimensionnee() != principal->window()))
        return {0, 0, platform::screen_width_twips(), platform::screen_height_twips()};
    return {principal->left(), principal->top(), principal->width(), principal->height()};
}

void cale_fenetre(platform::form& f) {
    const surface s = surface_dialogues();
    f.set_left(s.left);
    f.set_top(s.top);
    f.set_width(s.width);
    f.set_height(s.height);
}

double cible_tactile() {
    // Worked example: 800 x 600 has a 1000-pixel diagonal, so 9 / 25.4 * 1000 / 10.1 = 35.08,
    // rounded up to 36 px = 540 twips, and the 600 floor wins. 1920 x 1200 (diagonal about 2264
    // px) gives 79.4, so 80 px = 1200 twips.
    constexpr double cote_mm = 9, diagonale_pouces = 10.1, mm_par_pouce = 25.4, plancher = 600;
    // Negative sizes count as zero, so a format that was never set gives a zero diagonal and the
    // 600-twip floor.
    const double diagonale_px = std::hypot(std::max(0.0, static_cast<double>(largeur_ecran)),
                                           std::max(0.0, static_cast<double>(hauteur_ecran)));
    const double px = std::ceil(cote_mm / mm_par_pouce * diagonale_px / diagonale_pouces);
    return std::max(plancher, px * 15);
}

void dessine_cadre(platform::form& f) {
    const double w = f.width(), h = f.height();
    struct place {
        double l, t, w, h;
    };
    // A value of -1 keeps that side as designed. Pieces 0 to 3 are the 180-twip corners, placed in
    // clockwise order from the top left. Pieces 4 to 7 are the left, top, right and bottom edges,
    // each stretched between two corners to w - 360 or h - 360.
    const place places[8] = {{0, 0, -1, -1},
                             {w - 180, 0, -1, -1},
                             {w - 180, h - 180, -1, -1},
                             {0, h - 180, -1, -1},
                             {0, 180, -1, h - 360},
                             {180, 0, w - 360, -1},
                             {w - 180, 180, -1, h - 360},
                             {180, h - 180, w - 360, -1}};
    for (int i = 0; i < 8; ++i) {
        auto* piece = dynamic_cast<platform::picture*>(f.find("ccb", i));
        // A screen without one of the pieces just goes without it.
        if (!piece) continue;
        const place& p = places[i];
        piece->set_left(p.l);
        piece->set_top(p.t);
        if (p.w >= 0) piece->set_width(p.w);
        if (p.h >= 0) piece->set_height(p.h);
    }
    // Pictures are set in a second pass, after every piece is in place, and each piece is sent to
    // the back so that the frame lies under the screen's other controls.
    for (int i = 0; i < 8; ++i) {
        auto* piece = dynamic_cast<platform::picture*>(f.find("ccb", i));
        if (!piece) continue;
        // The edges (4 to 7) are designed to stretch their picture; the
        // corners show theirs at its own size.
        piece->set_picture(icc::ccbm(i));
        piece->zorder_back();
    }
}

void applique_couleurs(platform::form& f) {
    for (platform::control* c : f.controls()) {
        // The tag is read as a number and rounded half to even. Only classes 1 to 10 are painted,
        // and a class whose text colour is -1 is skipped, so the control keeps its design colours.
        const long k = txt::round_even(txt::val(c->tag));
        if (k <= 0 || k > 10) continue;
        const auto i = static_cast<std::size_t>(k);
        if (coul_texte[i] == -1) continue;
        // Classes 1 to 7 set the ordinary back and fore colours, class 8 sets the fixed back and
        // fore colours, and classes 9 and 10 set the back and fill colours from the background
        // entry alone.
        if (k <= 7) {
            c->set_back_color(coul_fond[i]);
            c->set_fore_color(coul_texte[i]);
        } else if (k == 8) {
            c->set_fixed_back_color(coul_fond[i]);
            c->set_fixed_fore_color(coul_texte[i]);
        } else {
            c->set_back_color(coul_fond[i]);
            c->set_fill_color(coul_fond[i]);
        }
    }
}

}  // namespace Module1

namespace moduclav {

void cree_bandeaux(platform::form& f, const char* classe, std::function<void()> reinitialise) {
    // Both bars get the same look and the same colour class, so applique_couleurs later treats
    // them alike.
    for (const char* nom : {"label_haut", "label_bas"}) {
        auto* bandeau = f.add<platform::label>(nom);
        bandeau->tag = classe;
        bandeau->set_alignment(2);
        bandeau->set_word_wrap(false);
        bandeau->setAlignment(Qt::AlignCenter);
        bandeau->set_font_size(12);
        bandeau->set_font_bold(true);
        bandeau->set_back_color(platform::rgb(0x1F, 0x3A, 0x5F));
        bandeau->set_fore_color(0xFFFFFF);
    }
    // Only the bottom bar takes the double touch, and find must return it, so the labels have to
    // be added first.
    f.find("label_bas")->on_dbl_click = std::move(reinitialise);
}

void place_bandeaux(platform::form& f, const std::string& haut, const std::string& bas) {
    const double largeur = largeur_ecran * 15;
    if (auto* l = dynamic_cast<platform::label*>(f.find("label_haut"))) {
        // The top bar sits at the top across the configured width. The bottom bar ends at the
        // configured height: for 600 pixels, 9000 - 390 = 8610 twips.
        l->move(0, 0, largeur, hauteur_bandeau);
        l->set_caption(haut);
    }
    if (auto* l = dynamic_cast<platform::label*>(f.find("label_bas"))) {
        l->move(0, hauteur_ecran * 15 - hauteur_bandeau, largeur, hauteur_bandeau);
        l->set_caption(bas);
    }
}

}  // namespace moduclav
