/*
 * Draws rounded shapes, gradients and text with cairo on in-memory images, then writes them out as
 * PNG files. The fonts must be loaded once by initPolices before police selects one. An image
 * starts with nouvelleImage, whose context carries the current font and colour from call to call,
 * and ends with enregistrer, which also frees it. Measuring and drawing text use whatever font was
 * last set, so police comes first. A failure to load a font or save an image ends the program.
 */
#include "art/pinceau.hpp"

#include <cairo/cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
const char* const cheminsPolices[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

FT_Library bibliotheque = nullptr;
// Same order as cheminsPolices: index 1 is the bold face, which police relies on.
cairo_font_face_t* faces[2] = {nullptr, nullptr};

[[noreturn]] void echec(const std::string& message) {
    std::fprintf(stderr, "tarvelin_art : %s\n", message.c_str());
    std::exit(1);
}
} // namespace

void source(cairo_t* cr, Couleur c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Only builds the path; the caller fills or strokes it. The radius should not exceed half the
// shorter side, or the corner arcs overlap.
void rectArrondi(cairo_t* cr, double x, double y, double l, double h, double rayon) {
    const double pi = M_PI;
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + l - rayon, y + rayon, rayon, -pi / 2, 0);
    cairo_arc(cr, x + l - rayon, y + h - rayon, rayon, 0, pi / 2);
    cairo_arc(cr, x + rayon, y + h - rayon, rayon, pi / 2, pi);
    cairo_arc(cr, x + rayon, y + rayon, rayon, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void degrade(cairo_t* cr, double x0, double y0, double x1, double y1,
             std::initializer_list<Arret> arrets) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Arret& a : arrets) {
        const Couleur& c = a.couleur;
        cairo_pattern_add_color_stop_rgba(p, a.position, c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(p);
}

void degradeVertical(cairo_t* cr, double y0, Couleur haut, double y1, Couleur bas) {
    degrade(cr, 0, y0, 0, y1, {{0, haut}, {1, bas}});
}

void initPolices() {
    if (FT_Init_FreeType(&bibliotheque) != 0) {
        echec("FreeType ne démarre pas");
    }
    for (int i = 0; i < 2; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(bibliotheque, cheminsPolices[i], 0, &face) != 0) {
            echec(std::string("police introuvable : ") + cheminsPolices[i]);
        }
        // The faces live as long as the program, so they are never released.
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
}

void police(cairo_t* cr, Graisse g, double taille) {
    cairo_set_font_face(cr, faces[g == Graisse::Grasse ? 1 : 0]);
    cairo_set_font_size(cr, taille);
    // Fixed options: the same bytes whatever the machine's font settings say.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unrounded advances keep measured widths in proportion to the font size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double largeur(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The advance, unlike the ink width, counts trailing spaces, so pieces laid end to end by
    // ligne keep their gaps.
    return e.x_advance;
}

double ligneDeBase(cairo_t* cr, double centreY) {
    // Halfway between the cap height and the x-height, so mixed-case words look centred.
    cairo_text_extents_t capitale;
    cairo_text_extents_t minuscule;
    cairo_text_extents(cr, "H", &capitale);
    cairo_text_extents(cr, "x", &minuscule);
    // Bearings are negative above the baseline: with -14 for "H" and -10 for "x", the mean height
    // is 12, and the baseline goes half of that, 6, below centreY.
    return centreY - (capitale.y_bearing + minuscule.y_bearing) / 4;
}

void texte(cairo_t* cr, const std::string& s, double x, double y, Aligne a) {
    const double l = largeur(cr, s);
    if (a == Aligne::Centre) {
        x -= l / 2;
    } else if (a == Aligne::Droite) {
        x -= l;
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

void texteOmbre(cairo_t* cr, const std::string& s, double x, double y, Aligne a, Couleur c,
                double decalage) {
    source(cr, palette::ombre);
    texte(cr, s, x + decalage, y + decalage, a);
    source(cr, c);
    texte(cr, s, x, y, a);
}

void ligne(cairo_t* cr, const std::vector<Morceau>& morceaux, double taille, double x, double y,
           Aligne a) {
    // The full width must be known before the first piece is placed, hence two passes, each
    // setting the piece's own weight before measuring.
    double total = 0;
    for (const Morceau& m : morceaux) {
        police(cr, m.graisse, taille);
        total += largeur(cr, m.texte);
    }
    if (a == Aligne::Centre) {
        x -= total / 2;
    } else if (a == Aligne::Droite) {
        x -= total;
    }
    for (const Morceau& m : morceaux) {
        police(cr, m.graisse, taille);
        source(cr, m.couleur);
        texte(cr, m.texte, x, y);
        x += largeur(cr, m.texte);
    }
}

std::vector<std::string> couper(cairo_t* cr, const std::string& paragraphe, double l) {
    // French puts a space before ":", ";", "!" and "?": such a sign stays with the word before.
    std::vector<std::string> mots;
    std::istringstream flux(paragraphe);
    std::string mot;
    while (flux >> mot) {
        const bool signe = mot == ":" || mot == ";" || mot == "!" || mot == "?";
        // A sign that opens the paragraph has no word to join and stands alone.
        if (signe && !mots.empty()) {
            mots.back() += " " + mot;
        } else {
            mots.push_back(mot);
        }
    }
    std::vector<std::string> lignes;
    std::string courante;
    for (const std::string& m : mots) {
        const std::string essai = courante.empty() ? m : courante + " " + m;
        // A word wider than the limit still gets a line of its own, overflowing it; without the
        // empty test, an empty line would be pushed first.
        if (courante.empty() || largeur(cr, essai) <= l) {
            courante = essai;
        } else {
            lignes.push_back(courante);
            courante = m;
        }
    }
    if (!courante.empty()) {
        lignes.push_back(courante);
    }
    return lignes;
}

cairo_t* nouvelleImage(int l, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l, h);
    cairo_t* cr = cairo_create(s);
    // The context keeps the surface alive, so destroying the context later frees both.
    cairo_surface_destroy(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    return cr;
}

void enregistrer(cairo_t* cr, const std::string& chemin) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    // Cairo errors stick to the context, so this one check catches a failure in any earlier
    // drawing call.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        echec(chemin + " : " + cairo_status_to_string(cairo_status(cr)));
    }
    const cairo_status_t etat = cairo_surface_write_to_png(s, chemin.c_str());
    if (etat != CAIRO_STATUS_SUCCESS) {
        echec(chemin + " : " + cairo_status_to_string(etat));
    }
    // The caller must not use the context after this.
    cairo_destroy(cr);
}
