/*
 * Draws the floor tile, the pieces and the emblem as Cairo vector shapes, so they can be rendered
 * at different sizes. A piece is laid out in a cell of 50 by 50 units from the current origin,
 * which the caller moves and scales beforehand; the tile takes its corner instead, and the emblem
 * scales its own grid of 64. Painting runs from back to front: shadow, outline, body, highlights.
 * Helpers either add to the current path or set the source, and the caller then fills or strokes.
 * Apart from the key and the emblem, pieces leave line and colour settings changed.
 */
#include "art/pieces.hpp"

#include "art/pinceau.hpp"

#include <algorithm>
#include <cmath>

namespace {
struct Point {
    double x, y;
};

// Only appends to the current path; the caller must fill or stroke it. The new sub-path drops the
// current point, so the first line_to acts as a move_to and no line joins this shape to an earlier
// one.
void polygone(cairo_t* cr, std::initializer_list<Point> points) {
    cairo_new_sub_path(cr);
    for (const Point& p : points) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// A soft contact shadow so standing pieces sit on the floor instead of floating over it.
void ombreAuSol(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The gradient is made for a unit circle and stretched into an ellipse by the scale. The
    // source is set after scaling because Cairo ties a pattern to the coordinates in force at that
    // moment. Neither radius may be zero, or the matrix cannot be inverted.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.38);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

// Light from the upper left: a horizontal gradient rounds cylinders like the pawn's body.
void degradeRond(cairo_t* cr, double x0, double x1, Couleur sombre, Couleur clair, Couleur base) {
    degrade(cr, x0, 0, x1, 0, {{0, base}, {0.3, clair}, {0.6, base}, {1, sombre}});
}

// Sets the source only; the path already built by the caller stays untouched. The bright centre is
// shifted up and left: for the pawn's head, with r = 7.5, by 3 and 3.375. The colours' opacity is
// ignored.
void degradeSphere(cairo_t* cr, double cx, double cy, double r, Couleur clair, Couleur base,
                   Couleur sombre) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, clair.r, clair.g, clair.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, sombre.r, sombre.g, sombre.b);
    cairo_set_source(cr, p);
    // The context holds its own reference after set_source, so ours can be released before
    // anything is painted.
    cairo_pattern_destroy(p);
}

// A four-pointed sparkle: the inner corners sit at 22% of the radius on both axes, 1.21 for a
// radius of 5.5.
void etoile(cairo_t* cr, double cx, double cy, double r) {
    const double c = r * 0.22;
    polygone(cr, {{cx, cy - r},
                  {cx + c, cy - c},
                  {cx + r, cy},
                  {cx + c, cy + c},
                  {cx, cy + r},
                  {cx - c, cy + c},
                  {cx - r, cy},
                  {cx - c, cy - c}});
}

// The cut stone, shared by the board's diamond and the icon; fines adds the facet lines that
// only make sense when the stone is big enough.
void gemme(cairo_t* cr, bool fines) {
    const Couleur tresClair = hex(0xd8fbff);
    const Couleur clair = hex(0x8eeefc);
    const Couleur moyen = hex(0x39c6e6);
    const Couleur sombre = hex(0x1689b5);
    const Couleur contour = hex(0x08425e);

    // The g points lie on the widest line, the t points on the flat top, and bas is the lower tip.
    // The whole is symmetric about x = 25, so moving one point means moving its mirror image.
    const Point g0{7, 21}, g1{18.5, 21}, g2{31.5, 21}, g3{43, 21};
    const Point t0{16, 11.5}, t1{34, 11.5}, m{25, 21}, bas{25, 43};

    struct Facette {
        Point a, b, c;
        Couleur couleur;
    };
    // Five facets above the widest line and three below. The dark ones are on the right, in
    // keeping with light from the left. They share their corners and so leave no gaps by design of
    // the points.
    const Facette facettes[] = {
        {g0, t0, g1, moyen},  {t0, m, g1, clair},   {t0, t1, m, tresClair}, {t1, g2, m, clair},
        {t1, g3, g2, sombre}, {g0, g1, bas, moyen}, {g1, g2, bas, clair},   {g2, g3, bas, sombre},
    };
    for (const Facette& f : facettes) {
        polygone(cr, {f.a, f.b, f.c});
        source(cr, f.couleur);
        cairo_fill(cr);
    }
    if (fines) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 1.2);
        source(cr, hex(0xffffff, 0.55));
        cairo_move_to(cr, g0.x, g0.y);
        cairo_line_to(cr, g3.x, g3.y);
        cairo_move_to(cr, g1.x, g1.y);
        cairo_line_to(cr, bas.x, bas.y);
        cairo_line_to(cr, g2.x, g2.y);
        cairo_move_to(cr, t0.x, t0.y);
        cairo_line_to(cr, m.x, m.y);
        cairo_line_to(cr, t1.x, t1.y);
        cairo_stroke(cr);
    }
    // The outline comes after the facets and their lines, so it covers the ends that reach the
    // edge.
    polygone(cr, {g0, t0, t1, g3, bas});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.2);
    source(cr, contour);
    cairo_stroke(cr);
    if (fines) {
        etoile(cr, 15.5, 16, 5.5);
        source(cr, hex(0xffffff));
        cairo_fill(cr);
    }
}
} // namespace

void solCase(cairo_t* cr, double x, double y, bool sombre) {
    cairo_rectangle(cr, x, y, 50, 50);
    source(cr, sombre ? hex(0xc4bba6) : hex(0xd3cbb8));
    cairo_fill(cr);
    // A bevel of two pixels per side: thin enough to look like tiles, thick enough to survive
    // the stretch to a full-screen window.
    source(cr, hex(0xffffff, 0.32));
    // Both bevels are cut diagonally at the top right and bottom left corners, so the light and
    // dark strips meet there without overlapping.
    polygone(cr,
             {{x, y}, {x + 50, y}, {x + 48, y + 2}, {x + 2, y + 2}, {x + 2, y + 48}, {x, y + 50}});
    cairo_fill(cr);
    source(cr, hex(0x1d2640, 0.16));
    polygone(cr, {{x + 50, y + 50},
                  {x, y + 50},
                  {x + 2, y + 48},
                  {x + 48, y + 48},
                  {x + 48, y + 2},
                  {x + 50, y}});
    cairo_fill(cr);
}

void caisse(cairo_t* cr) {
    const Couleur contour = hex(0x4a290c);
    const Couleur planche = hex(0xb5773a);
    const Couleur cadre = hex(0xcf9250);
    const Couleur joint = hex(0x4a290c, 0.5);

    // The shadow reaches down to y = 50 and the crate's outline to 48.25, so only a thin band
    // shows beneath.
    ombreAuSol(cr, 26, 46, 23, 4);
    rectArrondi(cr, 3, 3, 44, 44, 3.5);
    source(cr, cadre);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    source(cr, contour);
    cairo_stroke(cr);

    // Planks inside the frame, then the brace that keeps them square.
    cairo_rectangle(cr, 11, 11, 28, 28);
    source(cr, planche);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    source(cr, contour);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    source(cr, joint);
    // The joints cut the 28-high square into thirds: 11 + 28 / 3 is about 20.3, and 11 + 56 / 3
    // about 29.7.
    for (double y : {20.3, 29.7}) {
        cairo_move_to(cr, 12, y);
        cairo_line_to(cr, 38, y);
    }
    cairo_stroke(cr);
    // A diagonal band whose ends fill two opposite corners of the square. It is painted after the
    // joints so that it hides them where it crosses.
    polygone(cr, {{11, 34}, {34, 11}, {39, 11}, {39, 16}, {16, 39}, {11, 39}});
    source(cr, cadre);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    source(cr, contour);
    cairo_stroke(cr);

    // Light catches the frame's top and left edges.
    cairo_set_line_width(cr, 1.6);
    source(cr, hex(0xffe2b0, 0.55));
    cairo_move_to(cr, 5.5, 44);
    cairo_line_to(cr, 5.5, 5.5);
    cairo_line_to(cr, 44, 5.5);
    cairo_stroke(cr);

    source(cr, contour);
    // Nails sit at 7, the middle of the frame's band from 3 to 11. Each is filled separately,
    // because arcs added to one path would be joined by lines.
    for (const Point& p : {Point{7, 7}, Point{43, 7}, Point{7, 43}, Point{43, 43}}) {
        cairo_arc(cr, p.x, p.y, 1.7, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void mine(cairo_t* cr) {
    const double cx = 25, cy = 25.5;
    const Couleur contour = hex(0x0c0e14);

    ombreAuSol(cr, 26, 42.5, 16, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide dark pass is finished for all eight spikes before the narrower grey one, which
    // leaves an edge of (6.5 - 3.8) / 2 = 1.35. Spikes start at radius 9, under the body of 11.5
    // painted next, so their inner ends are hidden.
    for (int passe = 0; passe < 2; ++passe) {
        cairo_set_line_width(cr, passe == 0 ? 6.5 : 3.8);
        source(cr, passe == 0 ? contour : hex(0x5a6275));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, cx + std::cos(a) * 9, cy + std::sin(a) * 9);
            cairo_line_to(cr, cx + std::cos(a) * 16.5, cy + std::sin(a) * 16.5);
        }
        cairo_stroke(cr);
    }

    cairo_arc(cr, cx, cy, 11.5, 0, 2 * M_PI);
    degradeSphere(cr, cx, cy, 11.5, hex(0x7b8496), hex(0x363c4a), hex(0x14171e));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    source(cr, contour);
    cairo_stroke(cr);

    // The armed light: a red glow with a bright core, the one thing that says "danger".
    cairo_pattern_t* lueur = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 7.5);
    cairo_pattern_add_color_stop_rgba(lueur, 0, 1, 0.25, 0.2, 0.9);
    cairo_pattern_add_color_stop_rgba(lueur, 1, 1, 0.1, 0.1, 0);
    cairo_arc(cr, cx, cy, 7.5, 0, 2 * M_PI);
    cairo_set_source(cr, lueur);
    cairo_fill(cr);
    cairo_pattern_destroy(lueur);
    cairo_arc(cr, cx, cy, 3.6, 0, 2 * M_PI);
    source(cr, hex(0xff3b2f));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    source(cr, hex(0x5a0505));
    cairo_stroke(cr);
    cairo_arc(cr, cx - 1.1, cy - 1.2, 1.2, 0, 2 * M_PI);
    source(cr, hex(0xffd0c8));
    cairo_fill(cr);

    cairo_set_line_width(cr, 2);
    source(cr, hex(0xffffff, 0.35));
    // Angles grow clockwise on screen as y points down, so this arc from 198 to 261 degrees lies
    // at the upper left. Its ends are rounded by the cap set for the spikes.
    cairo_arc(cr, cx, cy, 8, M_PI * 1.1, M_PI * 1.45);
    cairo_stroke(cr);
}

void clef(cairo_t* cr) {
    // Drawn lying along x, then turned so it reads as a key at a glance rather than a bar.
    auto forme = [cr] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 14, 25, 8.5, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // The hole turns against the outer circle, so under the winding rule the two cancel and it
        // stays open. The shaft and teeth turn the same way, so their overlaps stay solid; an
        // even-odd rule would punch holes there.
        cairo_arc_negative(cr, 14, 25, 3.8, 2 * M_PI, 0);
        cairo_rectangle(cr, 20, 22.3, 22, 5.4);
        cairo_rectangle(cr, 31, 25, 4.2, 8.5);
        cairo_rectangle(cr, 37.5, 25, 4.5, 10.5);
    };
    cairo_save(cr);
    // Applied to the key from the last call up: its point (25.5, 27) moves to the origin, the key
    // turns 36 degrees anticlockwise, then that point lands on (25, 24).
    cairo_translate(cr, 25, 24);
    cairo_rotate(cr, -M_PI / 5);
    cairo_translate(cr, -25.5, -27);

    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The key lies flat, so its shadow is its own shape, a little down and to the right.
    cairo_save(cr);
    // Undoes the tilt for the shift, then puts it back, so the shadow moves 1.5 right and 3 down
    // in the cell's axes rather than along the key. The restore resets the matrix but keeps the
    // path.
    cairo_rotate(cr, M_PI / 5);
    cairo_translate(cr, 1.5, 3);
    cairo_rotate(cr, -M_PI / 5);
    forme();
    cairo_restore(cr);
    cairo_set_line_width(cr, 3.6);
    source(cr, hex(0x000000, 0.25));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    forme();
    cairo_set_line_width(cr, 3.6);
    source(cr, hex(0x5c3d04));
    cairo_stroke(cr);
    // The fill covers the inner half of the 3.6 stroke, leaving a border of 1.8 outside the shape.
    // Its gradient follows the tilted axes, from the top of the ring to below the teeth.
    forme();
    degrade(cr, 0, 16, 0, 36,
            {{0, {1.0, 0.9, 0.5, 1}}, {0.45, {0.97, 0.76, 0.2, 1}}, {1, {0.8, 0.52, 0.07, 1}}});
    cairo_fill(cr);

    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    source(cr, hex(0xfff4c8, 0.85));
    cairo_move_to(cr, 22, 23.6);
    cairo_line_to(cr, 40.5, 23.6);
    cairo_stroke(cr);
    cairo_arc(cr, 14, 25, 6.2, M_PI * 1.05, M_PI * 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void diamant(cairo_t* cr, bool ombre) {
    if (ombre) {
        ombreAuSol(cr, 25, 44, 12, 3);
    }
    gemme(cr, true);
}

// Player 1 is blue; any other number gives the red pawn marked 2.
void pion(cairo_t* cr, int joueur) {
    const bool bleu = joueur == 1;
    const Couleur clair = bleu ? hex(0x8fa6ff) : hex(0xff8d80);
    const Couleur base = bleu ? palette::bleu : palette::rouge;
    const Couleur sombre = bleu ? hex(0x0c1a9a) : hex(0x9a0c0c);
    const Couleur contour = bleu ? hex(0x050c4a) : hex(0x4a0505);

    using Partie = void (*)(cairo_t*);
    const Partie socle = [](cairo_t* c) { rectArrondi(c, 11, 36, 28, 7.5, 3.5); };
    const Partie corps = [](cairo_t* c) {
        cairo_move_to(c, 13.5, 38);
        cairo_curve_to(c, 14.5, 31, 19, 28.5, 20.5, 22.5);
        cairo_line_to(c, 29.5, 22.5);
        cairo_curve_to(c, 31, 28.5, 35.5, 31, 36.5, 38);
        cairo_close_path(c);
    };
    const Partie col = [](cairo_t* c) { rectArrondi(c, 16.5, 19.5, 17, 5, 2.5); };
    const Partie tete = [](cairo_t* c) {
        // Without a new sub-path, a line would run from the previous part's current point to the
        // start of the head.
        cairo_new_sub_path(c);
        cairo_arc(c, 25, 13.5, 7.5, 0, 2 * M_PI);
    };

    ombreAuSol(cr, 25, 43, 15, 3.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A thick outline around the whole figure first, so it stands out on light and dark cells.
    for (Partie partie : {socle, corps, col, tete}) {
        partie(cr);
    }
    // All four parts are stroked as one path before any fill, so the lines inside the figure are
    // painted over and about 2 units remain around it.
    cairo_set_line_width(cr, 4);
    source(cr, contour);
    cairo_stroke(cr);

    cairo_set_line_width(cr, 1.3);
    for (Partie partie : {socle, corps, col}) {
        partie(cr);
        // The parts share the span from 11 to 39, not their own widths, so the highlight at 19.4
        // lines up from base to collar.
        degradeRond(cr, 11, 39, sombre, clair, base);
        cairo_fill_preserve(cr);
        source(cr, hex(0x000000, 0.45));
        cairo_stroke(cr);
    }
    tete(cr);
    degradeSphere(cr, 25, 13.5, 7.5, clair, base, sombre);
    cairo_fill(cr);
    cairo_arc(cr, 22.3, 10.8, 2.2, 0, 2 * M_PI);
    source(cr, hex(0xffffff, 0.8));
    cairo_fill(cr);

    // The player's number, for whoever does not tell the two colours apart.
    police(cr, Graisse::Grasse, 11);
    source(cr, hex(0xffffff, 0.95));
    texte(cr, bleu ? "1" : "2", 25, 35.5, Aligne::Centre);
}

// taille is the side in pixels and must be above zero, since the scale is divided into 1 below.
// The drawing itself uses a grid of 64 units.
void embleme(cairo_t* cr, int taille) {
    const double s = taille / 64.0;
    // Lines are kept at least one device pixel wide, or the small icons lose their border.
    const double bord = std::max(2.5, 1.0 / s);
    cairo_save(cr);
    cairo_scale(cr, s, s);
    // Half the border plus 0.5 keeps the whole stroke inside the tile, with half a unit to spare.
    const double m = bord / 2 + 0.5;
    rectArrondi(cr, m, m, 64 - 2 * m, 64 - 2 * m, 13);
    degradeVertical(cr, 0, palette::ardoiseClaire, 64, palette::nuit);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, bord);
    source(cr, palette::orVif);
    cairo_stroke(cr);

    // The stone fills most of the tile: at 16 pixels it is all that is left to recognise.
    cairo_translate(cr, 32, 33);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -25, -27);
    // Below 32 pixels the facet lines and the sparkle are left out: at 16 a line of 1.2 would be
    // about 0.39 pixels wide.
    gemme(cr, taille >= 32);
    cairo_restore(cr);
}
