// The board's pieces, each drawn in a 50 by 50 cell at the current origin, so the same drawing
// serves the board, the menu and the help screen at any scale.
#pragma once

#include <cairo/cairo.h>

void solCase(cairo_t* cr, double x, double y, bool sombre);
void caisse(cairo_t* cr);
void mine(cairo_t* cr);
void clef(cairo_t* cr);
void diamant(cairo_t* cr, bool ombre = true);
void pion(cairo_t* cr, int joueur);

// The emblem of the game on a square of taille pixels, with fewer details when it is small.
void embleme(cairo_t* cr, int taille);
