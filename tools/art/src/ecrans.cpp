// The menu, its focus frame, the help and the notice of a mode not yet there.
#include "art/ecrans.hpp"
#include "art/decor.hpp"
#include "art/pieces.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Paints back to front: backdrop, title, miniature board, panel, then the entries and the key
// hints over the panel.
void dessinerMenu(cairo_t* cr) {
    fond(cr, plateau::largeurScene, plateau::hauteurScene);
    titre(cr, "Tarvelin", 475, 118, 96);
    police(cr, Graisse::Normale, 19);
    source(cr, palette::texteDoux);
    texte(cr, "Deux pions, un clavier : le premier diamant l'emporte !", 475, 160, Aligne::Centre);

    // Every row must hold nine characters, because the call below passes 3 rows and 9 columns as
    // separate numbers. At 42 per cell the board spans x 286 to 664, centred on 475.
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
    // Paired with entrees by index, and the loop bound of 5 is written out, so a new entry needs
    // changes in all three places. The first centre is 350 + 45 / 2 = 372.5.
    const double centres[] = {372.5, 417.5, 462.5, 507.5, 550};
    police(cr, Graisse::Grasse, 25);
    for (int i = 0; i < 5; ++i) {
        const double y = ligneDeBase(cr, centres[i]);
        // The half-black copy goes first, two pixels right and down, so that the light text covers
        // it and leaves only a shadow.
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

// Works in a picture 405 wide and 45 high. With a stroke of 4 centred on the path, the frame
// reaches from 0.5 to 404.5 across and from 0.5 to 44.5 down, so nothing is cut off.
void dessinerFocus(cairo_t* cr) {
    // Stroked inside the picture's edges: the game stretches it over the entry's exact frame.
    rectArrondi(cr, 2.5, 2.5, 400, 40, 10);
    source(cr, hex(0xf5b536, 0.12));
    // Keeps the path, so the same rectangle is stroked below. The tint is only 12% opaque and lets
    // what lies under it show.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    source(cr, palette::orVif);
    cairo_stroke(cr);
    // Pointers at both ends say "this one" even to someone who does not notice the frame.
    for (const int sens : {1, -1}) {
        // The left tip lands at 16 + 11 = 27 and the right one at 389 - 11 = 378, both pointing
        // inwards at mid-height, 22.5. The two triangles gather in one path, filled once after the
        // loop.
        const double x = sens == 1 ? 16 : 405 - 16;
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x + sens * 11, 22.5);
        cairo_line_to(cr, x, 31);
        cairo_close_path(cr);
    }
    source(cr, palette::orClair);
    cairo_fill(cr);
}

namespace {

// One of the help's two panels, its heading in gold at its top left.
void panneauTitre(cairo_t* cr, double x, double largeur, const char* titre) {
    panneau(cr, x, 72, largeur, 484);
    police(cr, Graisse::Grasse, 22);
    source(cr, palette::orClair);
    texte(cr, titre, x + 20, 103);
}

// The rules on the left, each piece next to what it does; gives the height below them.
double reglesAide(cairo_t* cr) {
    panneauTitre(cr, 22, 548, "Règles");

    struct Regle {
        Piece dessin;
        const char* texte;
    };
    // The crate, key and mine functions fit the one-argument field directly. The diamond needs a
    // lambda because its default argument is lost when the function itself is passed.
    const Regle regles[] = {
        {[](cairo_t* t) {
             // The two pawns stand 28 apart to share one cell; whatever spills over its sides is
             // cut by the clip set in the loop.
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
        // Cairo clips can only shrink, so each row must restore its own. Otherwise the second
        // cell, from y = 180, would be intersected with the first, which ends at 168, and nothing
        // more would show.
        cairo_save(cr);
        cairo_rectangle(cr, 42, y, 50, 50);
        cairo_clip(cr);
        poser(
            cr, [](cairo_t* t) { solCase(t, 0, 0, false); }, 42, y);
        poser(cr, r.dessin, 42, y);
        cairo_restore(cr);
        // Drawn after the restore, since this stroke lies just outside the cell and the clip would
        // have removed it.
        rectArrondi(cr, 41, y - 1, 52, 52, 3);
        cairo_set_line_width(cr, 2);
        source(cr, palette::nuit);
        cairo_stroke(cr);

        police(cr, Graisse::Normale, 17);
        // The font is set before wrapping, so that lines are measured at the size they are drawn.
        // Text starts at 110, so 440 ends it 20 short of the panel's right edge.
        const auto lignes = couper(cr, r.texte, 440);
        const double hauteur = 22.0 * static_cast<double>(lignes.size());
        // Centres the block of lines on the cell's middle; 16 goes from a line's top to its
        // baseline. In the first row, one line gives 118 + 25 - 11 + 16 = 148.
        double b = y + 25 - hauteur / 2 + 16;
        source(cr, palette::texte);
        for (const std::string& l : lignes) {
            texte(cr, l, 110, b);
            b += 22;
        }
        // A cell of 50 and a gap of 12, however many lines the text took. Five rows end at 118 + 5
        // * 62 = 428, where the notes take over.
        y += 62;
    }
    return y;
}

// What happens around a game: the clock, the score and the keys between games.
void notesAide(cairo_t* cr, double y) {
    y += 6;
    const std::vector<std::vector<Morceau>> notes = {
        {{"Après ", Graisse::Normale, palette::texte},
         {std::to_string(plateau::dureePartie) + " secondes", Graisse::Grasse, palette::orClair},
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
        // From y = 428 the baselines fall at 434, 463, 492 and 515; the shorter last step holds
        // the split sentence together.
        y += i < 2 ? 29 : 23;
    }
}

// Keys on the right, one block per player in the player's colour.
void commandesAide(cairo_t* cr) {
    panneauTitre(cr, 588, 340, "Commandes");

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
            // The labels go up, left, down, right. Z and Q on AZERTY sit where W and A do on
            // QWERTY, so each double label is one physical key.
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
    // std::pair deduces const char* from the literals, so both elements have the same type
    // although the texts differ in length, as the braced list requires.
    for (const auto& [cle, effet] :
         {std::pair{"Tab", "plein écran / fenêtre"}, std::pair{"Échap", "quitter la partie"}}) {
        police(cr, Graisse::Grasse, 16);
        // Short names share a minimum width of 58 and longer ones widen the key. The font must be
        // set first, as the name is measured with it, and the description then starts 14 after the
        // key's edge.
        const double l = std::max(58.0, largeur(cr, cle) + 22);
        toucheClavier(cr, 610, b - 24, l, cle);
        police(cr, Graisse::Normale, 17);
        source(cr, palette::texte);
        texte(cr, effet, 610 + l + 14, b);
        b += 50;
    }
}

} // namespace

void dessinerAide(cairo_t* cr) {
    fond(cr, plateau::largeurScene, plateau::hauteurScene);
    titre(cr, "Comment jouer", 475, 52, 38);
    // The rules return the height where they end, and the notes start from it, so adding a rule
    // pushes the notes down.
    notesAide(cr, reglesAide(cr));
    commandesAide(cr);
    retourAuMenu(cr, 584);
}

void dessinerIndisponible(cairo_t* cr) {
    fond(cr, plateau::largeurScene, plateau::hauteurScene);
    titre(cr, "Tarvelin", 475, 92, 64);

    panneau(cr, 165, 150, 620, 320);
    // Roadworks tape across the top of the panel: this part of the game is being built.
    cairo_save(cr);
    // Clipping to the rounded outline keeps the square-ended tape and its stripes out of the
    // panel's corners.
    rectArrondi(cr, 165, 150, 620, 320, 14);
    cairo_clip(cr);
    cairo_rectangle(cr, 165, 150, 620, 28);
    source(cr, palette::orVif);
    cairo_fill(cr);
    source(cr, hex(0x1a1408));
    // Stripes 18 wide every 36 leave equal gold gaps, and a shift of 28 over a height of 28 slants
    // them at 45 degrees. They start left of the panel and run past its right edge, so the clip
    // trims both ends.
    for (double x = 150; x < 800; x += 36) {
        cairo_move_to(cr, x, 178);
        cairo_line_to(cr, x + 18, 178);
        cairo_line_to(cr, x + 46, 150);
        cairo_line_to(cr, x + 28, 150);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);

    // Both pawns stand 15 in from the panel's sides: 180 - 165 on the left, 785 - (698 + 72) on
    // the right.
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
