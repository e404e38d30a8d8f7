// What a match shows: the board's background and the two result dialogs.
#include "art/decor.hpp"
#include "art/ecrans.hpp"
#include "art/pieces.hpp"
#include "plateau/Plateau.hpp"

#include <cmath>

namespace {

// A round bolt head centred on (x, y): a bronze rim, a domed face lit from the top left, and a
// cross slot.
void boulon(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x + 1.5, y + 2, 14, 0, 2 * M_PI);
    source(cr, hex(0x000000, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, x, y, 14, 0, 2 * M_PI);
    source(cr, hex(0x4a3212));
    cairo_fill(cr);
    cairo_pattern_t* dome = cairo_pattern_create_radial(x - 4, y - 5, 1, x, y, 12);
    cairo_pattern_add_color_stop_rgb(dome, 0, 0.93, 0.78, 0.52);
    cairo_pattern_add_color_stop_rgb(dome, 0.6, 0.72, 0.5, 0.25);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.45, 0.3, 0.12);
    cairo_arc(cr, x, y, 11.5, 0, 2 * M_PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    source(cr, hex(0x2a1a08, 0.85));
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + 6, y);
    cairo_move_to(cr, x, y - 6);
    cairo_line_to(cr, x, y + 6);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

} // namespace

void dessinerPlateau(cairo_t* cr) {
    using plateau::nbColonnes, plateau::nbLignes;
    constexpr double cote = plateau::tailleCase;
    constexpr double largeur = nbColonnes * cote, hauteur = nbLignes * cote; // the grid
    constexpr double largeurFond = plateau::largeurFond, hauteurFond = plateau::hauteurScene;
    // The frame: a wall of dark blocks, one per cell of the margin, so the grid carries on.
    cairo_rectangle(cr, 0, 0, largeurFond, hauteurFond);
    source(cr, palette::ardoise);
    cairo_fill(cr);
    for (int l = 0; l < nbLignes + 2; ++l) {
        for (int c = 0; c < nbColonnes + 2; ++c) {
            if (l > 0 && l <= nbLignes && c > 0 && c <= nbColonnes) {
                continue;
            }
            const double x = c * cote, y = l * cote;
            rectArrondi(cr, x + 2, y + 2, 46, 46, 5);
            degradeVertical(cr, y, (l + c) % 2 ? hex(0x33416a) : hex(0x2f3c62), y + cote,
                            hex(0x222c4a));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            source(cr, hex(0x0f1524, 0.8));
            cairo_stroke(cr);
            cairo_set_line_width(cr, 2);
            source(cr, hex(0xffffff, 0.1));
            cairo_move_to(cr, x + 5, y + 44);
            cairo_line_to(cr, x + 5, y + 5);
            cairo_line_to(cr, x + 44, y + 5);
            cairo_stroke(cr);
        }
    }
    // Each corner block is held by a bronze bolt: round and metal, nothing like a diamond, so no
    // one takes it for a goal.
    for (const double x : {cote / 2, largeurFond - cote / 2}) {
        for (const double y : {cote / 2, hauteurFond - cote / 2}) {
            boulon(cr, x, y);
        }
    }

    // A gold rim just outside the play area, then the floor itself.
    cairo_rectangle(cr, cote - 8, cote - 8, largeur + 16, hauteur + 16);
    source(cr, palette::nuit);
    cairo_fill(cr);
    cairo_rectangle(cr, cote - 5.5, cote - 5.5, largeur + 11, hauteur + 11);
    cairo_set_line_width(cr, 3);
    source(cr, palette::orVif);
    cairo_stroke(cr);
    for (int l = 0; l < nbLignes; ++l) {
        for (int c = 0; c < nbColonnes; ++c) {
            solCase(cr, plateau::coinCase(c), plateau::coinCase(l), (l + c) % 2 == 1);
        }
    }
    // The floor sits a little below the frame: a short shadow along its top and left edges.
    const Couleur ombre = hex(0x000000, 0.3);
    const Couleur aucune = hex(0x000000, 0);
    cairo_rectangle(cr, cote, cote, largeur, 8);
    degradeVertical(cr, cote, ombre, cote + 8, aucune);
    cairo_fill(cr);
    cairo_rectangle(cr, cote, cote, 8, hauteur);
    degrade(cr, cote, 0, cote + 8, 0, {{0, ombre}, {1, aucune}});
    cairo_fill(cr);
}

namespace {

// The box behind the result of a game; the game writes the winner's number over it.
void boiteDialogue(cairo_t* cr, const char* intitule) {
    // Outside the rounded frame the picture is transparent: the board shows in its corners.
    const double rayon = 14;
    rectArrondi(cr, 2.5, 2.5, 346, 259, rayon);
    degradeVertical(cr, 0, hex(0x2e3b60), 264, hex(0x19213a));
    cairo_fill(cr);

    titre(cr, intitule, 175.5, 102, 38);

    // The keys for what comes next, on a darker strip at the bottom, inside the frame's curve.
    cairo_save(cr);
    rectArrondi(cr, 2.5, 2.5, 346, 259, rayon);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 214, 351, 50);
    source(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    rectArrondi(cr, 2.5, 2.5, 346, 259, rayon);
    cairo_set_line_width(cr, 4);
    source(cr, palette::orVif);
    cairo_stroke(cr);
    ligne(cr,
          {{"Entrée", Graisse::Grasse, touche},
           {" / ", Graisse::Normale, palette::texte},
           {"Espace", Graisse::Grasse, touche},
           {" : partie suivante", Graisse::Normale, palette::texte}},
          15, 175.5, 233, Aligne::Centre);
    ligne(cr, {{"Échap", Graisse::Grasse, touche}, {" : menu", Graisse::Normale, palette::texte}},
          15, 175.5, 252, Aligne::Centre);
}

// A three-pointed gold crown with the game's colours as jewels, centred on x.
void couronne(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x - 30, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 4, 34);
    cairo_line_to(cr, 0, 8);
    cairo_line_to(cr, 16, 20);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 44, 20);
    cairo_line_to(cr, 60, 8);
    cairo_line_to(cr, 56, 34);
    cairo_close_path(cr);
    degradeVertical(cr, 0, {1.0, 0.9, 0.5, 1}, 34, {0.85, 0.55, 0.1, 1});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    source(cr, hex(0x3a2405));
    cairo_stroke(cr);
    rectArrondi(cr, 3, 27, 54, 7, 2);
    source(cr, palette::orSombre);
    cairo_fill(cr);
    const Couleur joyaux[] = {palette::bleu, palette::cyan, palette::rouge};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 15 + i * 15, 22, 3.6, 0, 2 * M_PI);
        source(cr, joyaux[i]);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        source(cr, hex(0x3a2405));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

void dessinerVictoire(cairo_t* cr) {
    boiteDialogue(cr, "Victoire !");
    couronne(cr, 175.5, 18);
    poser(
        cr, [](cairo_t* t) { diamant(t, false); }, 30, 70, 40);
    poser(
        cr, [](cairo_t* t) { diamant(t, false); }, 281, 70, 40);

    // The game prints the number at (179, 141) in 36 px bold: its glyph covers about
    // x 179-205, y 148-176, so the badge is centred there and the words line up with it.
    rectArrondi(cr, 170, 139, 44, 46, 9);
    source(cr, palette::nuit);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    source(cr, palette::orVif);
    cairo_stroke(cr);
    police(cr, Graisse::Grasse, 24);
    source(cr, palette::texte);
    texte(cr, "Joueur", 160, 176, Aligne::Droite);
    texte(cr, "gagne", 224, 176);
    police(cr, Graisse::Normale, 19);
    source(cr, palette::texteDoux);
    texte(cr, "la partie !", 175.5, 206, Aligne::Centre);
}

void dessinerNul(cairo_t* cr) {
    boiteDialogue(cr, "Partie nulle !");
    // An hourglass run out: the top bulb empty, the sand all at the bottom.
    cairo_save(cr);
    cairo_translate(cr, 175.5, 38);
    cairo_scale(cr, 0.8, 0.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -16, -24);
    cairo_line_to(cr, 16, -24);
    cairo_curve_to(cr, 16, -8, 4, -4, 3, 0);
    cairo_curve_to(cr, 4, 4, 16, 8, 16, 24);
    cairo_line_to(cr, -16, 24);
    cairo_curve_to(cr, -16, 8, -4, 4, -3, 0);
    cairo_curve_to(cr, -4, -4, -16, -8, -16, -24);
    cairo_close_path(cr);
    source(cr, hex(0xbfe9f5, 0.25));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    source(cr, hex(0xdff6ff));
    cairo_stroke(cr);
    cairo_move_to(cr, -14.5, 23);
    cairo_curve_to(cr, -12, 10, 12, 10, 14.5, 23);
    cairo_close_path(cr);
    source(cr, palette::orVif);
    cairo_fill(cr);
    for (const double y : {-27.0, 27.0}) {
        rectArrondi(cr, -21, y - 3.5, 42, 7, 3);
        source(cr, hex(0xb5773a));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        source(cr, hex(0x4a290c));
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    police(cr, Graisse::Grasse, 22);
    source(cr, palette::texte);
    texte(cr, "Le temps est écoulé.", 175.5, 160, Aligne::Centre);
    police(cr, Graisse::Normale, 18);
    source(cr, palette::texteDoux);
    texte(cr, "Personne n'a atteint", 175.5, 185, Aligne::Centre);
    texte(cr, "de diamant.", 175.5, 206, Aligne::Centre);
}
