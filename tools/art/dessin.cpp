// Draws every picture of Tarvelin. Usage: tarvelin_art <project root>
// The output depends on nothing but this code and the DejaVu fonts, so running it twice gives the
// same bytes and the committed pictures can be checked against a fresh run.
#include "pieces.hpp"
#include "pinceau.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
// The scene, the board's background and a cell: the sizes the game draws the pictures at.
using plateau::hauteurScene;
using plateau::largeurFond;
using plateau::largeurScene;
using plateau::tailleCase;

using Piece = std::function<void(cairo_t*)>;

const Couleur touche = palette::orClair;

// Draws a 50 by 50 piece with its top-left corner at (x, y), scaled to a cell of size taille.
void poser(cairo_t* cr, const Piece& piece, double x, double y, double taille = 50) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, taille / 50, taille / 50);
    piece(cr);
    cairo_restore(cr);
}

void plateauMiniature(cairo_t* cr, double x, double y, double taille, const char* lignes[],
                      int nbLignes, int nbColonnes) {
    const double cadre = 8;
    rectArrondi(cr, x - cadre, y - cadre, nbColonnes * taille + 2 * cadre,
                nbLignes * taille + 2 * cadre, 8);
    source(cr, palette::nuit);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    source(cr, palette::orSombre);
    cairo_stroke(cr);
    for (int l = 0; l < nbLignes; ++l) {
        for (int c = 0; c < nbColonnes; ++c) {
            const double cx = x + c * taille;
            const double cy = y + l * taille;
            poser(
                cr, [l, c](cairo_t* t) { solCase(t, 0, 0, (l + c) % 2 == 1); }, cx, cy, taille);
            switch (lignes[l][c]) {
            case 'c':
                poser(cr, caisse, cx, cy, taille);
                break;
            case 'm':
                poser(cr, mine, cx, cy, taille);
                break;
            case 'k':
                poser(cr, clef, cx, cy, taille);
                break;
            case 'd':
                poser(
                    cr, [](cairo_t* t) { diamant(t); }, cx, cy, taille);
                break;
            case '1':
                poser(
                    cr, [](cairo_t* t) { pion(t, 1); }, cx, cy, taille);
                break;
            case '2':
                poser(
                    cr, [](cairo_t* t) { pion(t, 2); }, cx, cy, taille);
                break;
            default:
                break;
            }
        }
    }
}

// The backdrop shared by the menu, the help and the notice: night blue with a faint lattice of
// diamonds, the game's emblem, and a darker rim that keeps the eye in the middle.
void fond(cairo_t* cr, double l, double h) {
    cairo_rectangle(cr, 0, 0, l, h);
    degradeVertical(cr, 0, hex(0x263254), h, palette::nuit);
    cairo_fill(cr);

    source(cr, hex(0xffffff, 0.035));
    const double pas = 50;
    for (double y = 0; y <= h + pas; y += pas) {
        for (double x = 0; x <= l + pas; x += pas) {
            const double dx = (static_cast<int>(y / pas) % 2) * pas / 2;
            cairo_move_to(cr, x + dx, y - 9);
            cairo_line_to(cr, x + dx + 7, y);
            cairo_line_to(cr, x + dx, y + 9);
            cairo_line_to(cr, x + dx - 7, y);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);

    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(l / 2, h / 2, h * 0.35, l / 2, h / 2, l * 0.65);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.45);
    cairo_rectangle(cr, 0, 0, l, h);
    cairo_set_source(cr, vignette);
    cairo_fill(cr);
    cairo_pattern_destroy(vignette);
}

void panneau(cairo_t* cr, double x, double y, double l, double h) {
    rectArrondi(cr, x + 4, y + 5, l, h, 14);
    source(cr, hex(0x000000, 0.3));
    cairo_fill(cr);
    rectArrondi(cr, x, y, l, h, 14);
    degradeVertical(cr, y, hex(0x26314f, 0.94), y + h, hex(0x19213a, 0.94));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    source(cr, palette::bordure);
    cairo_stroke(cr);
}

// The game's name in gold letters with a dark outline and a drop shadow.
void titre(cairo_t* cr, const std::string& s, double cx, double y, double taille) {
    police(cr, Graisse::Grasse, taille);
    const double x = cx - largeur(cr, s) / 2;
    const double epaisseur = taille / 14;

    cairo_move_to(cr, x + epaisseur, y + epaisseur * 1.4);
    cairo_text_path(cr, s.c_str());
    source(cr, hex(0x000000, 0.55));
    cairo_fill(cr);

    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, epaisseur * 1.6);
    source(cr, hex(0x3a2405));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* or_ = cairo_pattern_create_linear(0, y - taille * 0.75, 0, y);
    cairo_pattern_add_color_stop_rgb(or_, 0, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(or_, 0.5, 0.98, 0.76, 0.25);
    cairo_pattern_add_color_stop_rgb(or_, 1, 0.85, 0.52, 0.08);
    cairo_set_source(cr, or_);
    cairo_fill(cr);
    cairo_pattern_destroy(or_);
}

void retourAuMenu(cairo_t* cr, double y) {
    ligne(cr,
          {{"Échap", Graisse::Grasse, touche},
           {", ", Graisse::Normale, palette::texteDoux},
           {"Entrée", Graisse::Grasse, touche},
           {" ou ", Graisse::Normale, palette::texteDoux},
           {"Espace", Graisse::Grasse, touche},
           {" : retour au menu", Graisse::Normale, palette::texteDoux}},
          18, 475, y, Aligne::Centre);
}

void dessinerMenu(cairo_t* cr) {
    fond(cr, largeurScene, hauteurScene);
    titre(cr, "Tarvelin", 475, 118, 96);
    police(cr, Graisse::Normale, 19);
    source(cr, palette::texteDoux);
    texte(cr, "Deux pions, un clavier : le premier diamant l'emporte !", 475, 160, Aligne::Centre);

    const char* plateau[] = {
        ".c.m.c.c.",
        "1.k.d.m.2",
        ".c.c.m.k.",
    };
    plateauMiniature(cr, 475 - 9 * 42 / 2.0, 186, 42, plateau, 3, 9);

    // Each entry is centred in the frame the menu highlights: 45 high from y = 350, except that
    // the last frame starts at 526, over the bottom of "Aide", so "Quitter" is centred below it.
    panneau(cr, 262, 340, 431, 236);
    const char* entrees[] = {"Un joueur", "Deux joueurs en local", "Deux joueurs en ligne", "Aide",
                             "Quitter"};
    const double centres[] = {372.5, 417.5, 462.5, 507.5, 550};
    police(cr, Graisse::Grasse, 25);
    for (int i = 0; i < 5; ++i) {
        const double y = ligneDeBase(cr, centres[i]);
        source(cr, hex(0x000000, 0.5));
        texte(cr, entrees[i], 477.5 + 2, y + 2, Aligne::Centre);
        source(cr, palette::texte);
        texte(cr, entrees[i], 477.5, y, Aligne::Centre);
    }

    ligne(cr,
          {{"↑ ↓", Graisse::Grasse, touche},
           {" ou ", Graisse::Normale, palette::texteDoux},
           {"Z / S", Graisse::Grasse, touche},
           {" : choisir   —   ", Graisse::Normale, palette::texteDoux},
           {"Entrée", Graisse::Grasse, touche},
           {" : valider   —   ", Graisse::Normale, palette::texteDoux},
           {"Tab", Graisse::Grasse, touche},
           {" : plein écran / fenêtre", Graisse::Normale, palette::texteDoux}},
          15, 477.5, 594, Aligne::Centre);
}

void dessinerFocus(cairo_t* cr) {
    // Stroked inside the picture's edges: the game stretches it over the entry's exact frame.
    rectArrondi(cr, 2.5, 2.5, 400, 40, 10);
    source(cr, hex(0xf5b536, 0.12));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    source(cr, palette::orVif);
    cairo_stroke(cr);
    // Pointers at both ends say "this one" even to someone who does not notice the frame.
    for (const int sens : {1, -1}) {
        const double x = sens == 1 ? 16 : 405 - 16;
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x + sens * 11, 22.5);
        cairo_line_to(cr, x, 31);
        cairo_close_path(cr);
    }
    source(cr, palette::orClair);
    cairo_fill(cr);
}

// A keyboard key with its label, raised by a darker lower edge.
void toucheClavier(cairo_t* cr, double x, double y, double l, const std::string& etiquette) {
    const double h = 38;
    rectArrondi(cr, x, y + 3, l, h, 7);
    source(cr, hex(0x0a0e18));
    cairo_fill(cr);
    rectArrondi(cr, x, y, l, h, 7);
    degradeVertical(cr, y, hex(0x55668f), y + h, hex(0x3a4870));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    source(cr, hex(0x7c8cb5));
    cairo_stroke(cr);
    police(cr, Graisse::Grasse, 17);
    source(cr, palette::texte);
    texte(cr, etiquette, x + l / 2, ligneDeBase(cr, y + h / 2), Aligne::Centre);
}

// Four keys as they lie under the fingers: one on top, three below.
void croix(cairo_t* cr, double x, double y, const char* haut, const char* gauche, const char* bas,
           const char* droite) {
    const double l = 46, pas = 50;
    toucheClavier(cr, x + pas, y, l, haut);
    toucheClavier(cr, x, y + 45, l, gauche);
    toucheClavier(cr, x + pas, y + 45, l, bas);
    toucheClavier(cr, x + 2 * pas, y + 45, l, droite);
}

void dessinerAide(cairo_t* cr) {
    fond(cr, largeurScene, hauteurScene);
    titre(cr, "Comment jouer", 475, 52, 38);

    // Rules on the left, each piece next to what it does.
    panneau(cr, 22, 72, 548, 484);
    police(cr, Graisse::Grasse, 22);
    source(cr, palette::orClair);
    texte(cr, "Règles", 42, 103);

    struct Regle {
        Piece dessin;
        const char* texte;
    };
    const Regle regles[] = {
        {[](cairo_t* t) {
             poser(
                 t, [](cairo_t* u) { pion(u, 1); }, -9, 3, 40);
             poser(
                 t, [](cairo_t* u) { pion(u, 2); }, 19, 3, 40);
         },
         "Chaque joueur dirige son pion, bleu pour le joueur\u00a01, rouge pour le joueur\u00a02."},
        {caisse, "Une caisse bloque le passage."},
        {clef, "Une clef se ramasse en marchant dessus."},
        {mine, "Une mine renvoie un pion sans clef à sa case de départ et reste en place. Un "
               "pion qui porte une clef la dépense, et la mine disparaît."},
        {[](cairo_t* t) { diamant(t); }, "Le premier à atteindre un diamant gagne la partie."},
    };
    double y = 118;
    for (const Regle& r : regles) {
        cairo_save(cr);
        cairo_rectangle(cr, 42, y, 50, 50);
        cairo_clip(cr);
        poser(
            cr, [](cairo_t* t) { solCase(t, 0, 0, false); }, 42, y);
        poser(cr, r.dessin, 42, y);
        cairo_restore(cr);
        rectArrondi(cr, 41, y - 1, 52, 52, 3);
        cairo_set_line_width(cr, 2);
        source(cr, palette::nuit);
        cairo_stroke(cr);

        police(cr, Graisse::Normale, 17);
        const auto lignes = couper(cr, r.texte, 440);
        const double hauteur = 22.0 * static_cast<double>(lignes.size());
        double b = y + 25 - hauteur / 2 + 16;
        source(cr, palette::texte);
        for (const std::string& l : lignes) {
            texte(cr, l, 110, b);
            b += 22;
        }
        y += 62;
    }

    // What happens around a game: the clock, the score and the keys between games.
    y += 6;
    const std::vector<std::vector<Morceau>> notes = {
        {{"Après ", Graisse::Normale, palette::texte},
         {"60 secondes", Graisse::Grasse, palette::orClair},
         {", la partie est nulle.", Graisse::Normale, palette::texte}},
        {{"Les scores s'additionnent au fil du match.", Graisse::Normale, palette::texte}},
        {{"Après une partie, ", Graisse::Normale, palette::texte},
         {"Entrée", Graisse::Grasse, touche},
         {" ou ", Graisse::Normale, palette::texte},
         {"Espace", Graisse::Grasse, touche},
         {" lance la suivante,", Graisse::Normale, palette::texte}},
        {{"Échap", Graisse::Grasse, touche},
         {" ramène au menu.", Graisse::Normale, palette::texte}},
    };
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // The last two lines are one sentence: a single bullet for both.
        if (i < 3) {
            poser(
                cr, [](cairo_t* t) { diamant(t, false); }, 44, y - 16, 20);
        }
        ligne(cr, notes[i], 17, 72, y, Aligne::Gauche);
        y += i < 2 ? 29 : 23;
    }

    // Keys on the right, one block per player in the player's colour.
    panneau(cr, 588, 72, 340, 484);
    police(cr, Graisse::Grasse, 22);
    source(cr, palette::orClair);
    texte(cr, "Commandes", 608, 103);

    struct Joueur {
        int numero;
        const char* nom;
        Couleur couleur;
        double y;
    };
    for (const Joueur& j : {Joueur{1, "Joueur 1 (bleu)", hex(0x7d95ff), 118},
                            Joueur{2, "Joueur 2 (rouge)", hex(0xff7a70), 268}}) {
        poser(
            cr, [n = j.numero](cairo_t* t) { pion(t, n); }, 604, j.y - 4, 40);
        police(cr, Graisse::Grasse, 19);
        source(cr, j.couleur);
        texte(cr, j.nom, 648, j.y + 24);
        if (j.numero == 1) {
            croix(cr, 610, j.y + 44, "Z/W", "Q/A", "S", "D");
            police(cr, Graisse::Normale, 16);
            source(cr, palette::texte);
            double b = j.y + 58;
            for (const char* l : {"Z/W : haut", "S : bas", "Q/A : gauche", "D : droite"}) {
                texte(cr, l, 780, b);
                b += 21;
            }
            police(cr, Graisse::Normale, 14);
            source(cr, palette::texteDoux);
            texte(cr, "AZERTY et QWERTY", 780, b + 2);
        } else {
            croix(cr, 610, j.y + 44, "↑", "←", "↓", "→");
            police(cr, Graisse::Normale, 16);
            source(cr, palette::texte);
            texte(cr, "les flèches", 780, j.y + 79);
            texte(cr, "du clavier", 780, j.y + 100);
        }
    }

    double b = 452;
    for (const auto& [cle, effet] :
         {std::pair{"Tab", "plein écran / fenêtre"}, std::pair{"Échap", "quitter la partie"}}) {
        police(cr, Graisse::Grasse, 16);
        const double l = std::max(58.0, largeur(cr, cle) + 22);
        toucheClavier(cr, 610, b - 24, l, cle);
        police(cr, Graisse::Normale, 17);
        source(cr, palette::texte);
        texte(cr, effet, 610 + l + 14, b);
        b += 50;
    }

    retourAuMenu(cr, 584);
}

void dessinerIndisponible(cairo_t* cr) {
    fond(cr, largeurScene, hauteurScene);
    titre(cr, "Tarvelin", 475, 92, 64);

    panneau(cr, 165, 150, 620, 320);
    // Roadworks tape across the top of the panel: this part of the game is being built.
    cairo_save(cr);
    rectArrondi(cr, 165, 150, 620, 320, 14);
    cairo_clip(cr);
    cairo_rectangle(cr, 165, 150, 620, 28);
    source(cr, palette::orVif);
    cairo_fill(cr);
    source(cr, hex(0x1a1408));
    for (double x = 150; x < 800; x += 36) {
        cairo_move_to(cr, x, 178);
        cairo_line_to(cr, x + 18, 178);
        cairo_line_to(cr, x + 46, 150);
        cairo_line_to(cr, x + 28, 150);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);

    poser(
        cr, [](cairo_t* t) { pion(t, 1); }, 180, 205, 72);
    poser(
        cr, [](cairo_t* t) { pion(t, 2); }, 698, 205, 72);
    police(cr, Graisse::Grasse, 40);
    texteOmbre(cr, "Mode indisponible", 475, 258, Aligne::Centre, palette::orClair, 3);

    police(cr, Graisse::Normale, 20);
    source(cr, palette::texte);
    texte(cr, "Le jeu à un joueur et le jeu en ligne", 475, 320, Aligne::Centre);
    texte(cr, "ne sont pas encore prêts.", 475, 348, Aligne::Centre);
    source(cr, palette::texteDoux);
    texte(cr, "En attendant, affrontez-vous à deux", 475, 400, Aligne::Centre);
    texte(cr, "sur le même clavier !", 475, 428, Aligne::Centre);

    retourAuMenu(cr, 540);
}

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

void dessinerPlateau(cairo_t* cr) {
    // The frame: a wall of dark blocks, one per cell of the margin, so the grid carries on.
    cairo_rectangle(cr, 0, 0, 800, 600);
    source(cr, palette::ardoise);
    cairo_fill(cr);
    for (int l = 0; l < 12; ++l) {
        for (int c = 0; c < 16; ++c) {
            if (l > 0 && l < 11 && c > 0 && c < 15) {
                continue;
            }
            const double x = c * 50, y = l * 50;
            rectArrondi(cr, x + 2, y + 2, 46, 46, 5);
            degradeVertical(cr, y, (l + c) % 2 ? hex(0x33416a) : hex(0x2f3c62), y + 50,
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
    for (const double x : {25.0, 775.0}) {
        for (const double y : {25.0, 575.0}) {
            boulon(cr, x, y);
        }
    }

    // A gold rim just outside the play area, then the floor itself.
    cairo_rectangle(cr, 42, 42, 716, 516);
    source(cr, palette::nuit);
    cairo_fill(cr);
    cairo_rectangle(cr, 44.5, 44.5, 711, 511);
    cairo_set_line_width(cr, 3);
    source(cr, palette::orVif);
    cairo_stroke(cr);
    for (int l = 0; l < 10; ++l) {
        for (int c = 0; c < 14; ++c) {
            solCase(cr, 50 + c * 50, 50 + l * 50, (l + c) % 2 == 1);
        }
    }
    // The floor sits a little below the frame: a short shadow along its top and left edges.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 50, 0, 58);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 50, 50, 700, 8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    p = cairo_pattern_create_linear(50, 0, 58, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 50, 50, 8, 500);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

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
    cairo_pattern_t* or_ = cairo_pattern_create_linear(0, 0, 0, 34);
    cairo_pattern_add_color_stop_rgb(or_, 0, 1.0, 0.9, 0.5);
    cairo_pattern_add_color_stop_rgb(or_, 1, 0.85, 0.55, 0.1);
    cairo_set_source(cr, or_);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(or_);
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

struct Image {
    const char* chemin;
    int largeur, hauteur;
    std::function<void(cairo_t*)> dessiner;
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Utilisation : %s <racine du projet>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path racine(argv[1]);
    std::filesystem::create_directories(racine / "asset" / "img");
    std::filesystem::create_directories(racine / "asset" / "icons");
    initPolices();

    const Image images[] = {
        {"icone.png", 32, 32, [](cairo_t* cr) { embleme(cr, 32); }},
        {"asset/img/menu.png", largeurScene, hauteurScene, dessinerMenu},
        {"asset/img/focus.png", 405, 45, dessinerFocus},
        {"asset/img/aide.png", largeurScene, hauteurScene, dessinerAide},
        {"asset/img/indisponible.png", largeurScene, hauteurScene, dessinerIndisponible},
        {"asset/img/map.png", largeurFond, hauteurScene, dessinerPlateau},
        {"asset/img/caisse.png", tailleCase, tailleCase, caisse},
        {"asset/img/mine.png", tailleCase, tailleCase, mine},
        {"asset/img/clef.png", tailleCase, tailleCase, clef},
        {"asset/img/diamant.png", tailleCase, tailleCase, [](cairo_t* cr) { diamant(cr); }},
        {"asset/img/P1.png", tailleCase, tailleCase, [](cairo_t* cr) { pion(cr, 1); }},
        {"asset/img/P2.png", tailleCase, tailleCase, [](cairo_t* cr) { pion(cr, 2); }},
        {"asset/img/dialog_victoire.png", 351, 264, dessinerVictoire},
        {"asset/img/dialog_nul.png", 351, 264, dessinerNul},
    };
    for (const Image& image : images) {
        cairo_t* cr = nouvelleImage(image.largeur, image.hauteur);
        image.dessiner(cr);
        enregistrer(cr, (racine / image.chemin).string());
    }
    for (const int taille : {16, 32, 48, 64, 128, 256}) {
        cairo_t* cr = nouvelleImage(taille, taille);
        embleme(cr, taille);
        const std::string nom = "tarvelin-" + std::to_string(taille) + ".png";
        enregistrer(cr, (racine / "asset" / "icons" / nom).string());
    }
    return 0;
}
