// Every picture the game shows, each drawn at the origin at its own size: the screens (950 by
// 600), the menu's focus frame (405 by 45), the board's background (800 by 600) and the result
// dialogs (351 by 264).
#pragma once

#include <cairo/cairo.h>

void dessinerMenu(cairo_t* cr);
void dessinerFocus(cairo_t* cr);
void dessinerAide(cairo_t* cr);
void dessinerIndisponible(cairo_t* cr);
void dessinerPlateau(cairo_t* cr);
void dessinerVictoire(cairo_t* cr);
void dessinerNul(cairo_t* cr);
