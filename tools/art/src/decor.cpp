/*
 * Builds the shared decoration by layering cairo fills and strokes, so later calls cover earlier
 * ones. Small boards go through poser, which scales the pieces' own drawing code, and croix
 * repeats toucheClavier for each key. The only state is the cairo context: path, source, line
 * width and font persist between calls, and only poser saves and restores the graphics state
 * around its work.
 */
#include "art/decor.hpp"

#include "art/pieces.hpp"

void poser(cairo_t* cr, const Piece& piece, double x, double y, double taille) {
    cairo_save(cr);
    // Translating before scaling keeps x and y in the caller's units. With taille 25 the scale is
    // 0.5, so the piece's corner (50, 50) lands at (x + 25, y + 25).
    cairo_translate(cr, x, y);
    cairo_scale(cr, taille / 50, taille / 50);
    piece(cr);
    cairo_restore(cr);
}

void plateauMiniature(cairo_t* cr, double x, double y, double taille, const char* lignes[],
                      int nbLignes, int nbColonnes) {
    const double cadre = 8;
    // The frame sticks out 8 units on each side of the cells: three columns of 40 give a width of
    // 136.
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
            // The floor goes down first because the piece is painted over it; cells whose row and
            // column add up to an odd number get the dark shade.
            poser(
                cr, [l, c](cairo_t* t) { solCase(t, 0, 0, (l + c) % 2 == 1); }, cx, cy, taille);
            // Each row must hold at least nbColonnes characters, since its length is not checked
            // here.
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
                // The lambda is needed because a Piece passes only the context, and diamant's
                // default argument is lost through a function pointer.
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

void fond(cairo_t* cr, double l, double h) {
    cairo_rectangle(cr, 0, 0, l, h);
    degradeVertical(cr, 0, hex(0x263254), h, palette::nuit);
    cairo_fill(cr);

    source(cr, hex(0xffffff, 0.035));
    const double pas = 50;
    for (double y = 0; y <= h + pas; y += pas) {
        for (double x = 0; x <= l + pas; x += pas) {
            // Odd rows shift by half a step, 25, which staggers the lattice.
            const double dx = (static_cast<int>(y / pas) % 2) * pas / 2;
            cairo_move_to(cr, x + dx, y - 9);
            cairo_line_to(cr, x + dx + 7, y);
            cairo_line_to(cr, x + dx, y + 9);
            cairo_line_to(cr, x + dx - 7, y);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);

    // For 950 by 600 the darkening starts 210 from the centre and would be full at 617.5, so the
    // corners, about 562 away, stay just short of it.
    cairo_pattern_t* vignette =
        cairo_pattern_create_radial(l / 2, h / 2, h * 0.35, l / 2, h / 2, l * 0.65);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.45);
    cairo_rectangle(cr, 0, 0, l, h);
    cairo_set_source(cr, vignette);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one created
    // here.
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

void titre(cairo_t* cr, const std::string& s, double cx, double y, double taille) {
    police(cr, Graisse::Grasse, taille);
    // The width is measured with the current font, so police has to come first.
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
    // Stroked before the fill, which then hides the inner half: at taille 70 the line is 8 wide
    // and 4 shows outside the letters.
    cairo_stroke_preserve(cr);
    degrade(cr, 0, y - taille * 0.75, 0, y,
            {{0, {1.0, 0.93, 0.62, 1}}, {0.5, {0.98, 0.76, 0.25, 1}}, {1, {0.85, 0.52, 0.08, 1}}});
    cairo_fill(cr);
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
    // The font must be set before ligneDeBase, which computes the baseline from it.
    police(cr, Graisse::Grasse, 17);
    source(cr, palette::texte);
    texte(cr, etiquette, x + l / 2, ligneDeBase(cr, y + h / 2), Aligne::Centre);
}

// Four keys as they lie under the fingers: one on top, three below.
void croix(cairo_t* cr, double x, double y, const char* haut, const char* gauche, const char* bas,
           const char* droite) {
    // Keys 46 wide every 50 leave gaps of 4; the lower row at 45 clears the top key, whose dark
    // edge ends at 41.
    const double l = 46, pas = 50;
    toucheClavier(cr, x + pas, y, l, haut);
    toucheClavier(cr, x, y + 45, l, gauche);
    toucheClavier(cr, x + pas, y + 45, l, bas);
    toucheClavier(cr, x + 2 * pas, y + 45, l, droite);
}
