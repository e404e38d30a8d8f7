// What the screens and dialogs share: pieces set at any scale, the backdrop, panels, the title,
// keyboard keys and the line that leads back to the menu.
#pragma once

#include "art/pinceau.hpp"

#include <cairo/cairo.h>

#include <functional>
#include <string>

using Piece = std::function<void(cairo_t*)>;

// The colour every key name is written in.
inline constexpr Couleur touche = palette::orClair;

// Draws a 50 by 50 piece with its top-left corner at (x, y), scaled to a cell of size taille.
void poser(cairo_t* cr, const Piece& piece, double x, double y, double taille = 50);
// A small board of nbLignes rows of nbColonnes cells, each row a string of cells: c a crate, m a
// mine, k a key, d a diamond, 1 and 2 the pawns, anything else floor.
void plateauMiniature(cairo_t* cr, double x, double y, double taille, const char* lignes[],
                      int nbLignes, int nbColonnes);
// The backdrop shared by the menu, the help and the notice: night blue with a faint lattice of
// diamonds, the game's emblem, and a darker rim that keeps the eye in the middle.
void fond(cairo_t* cr, double l, double h);
// A rounded panel with its shadow, for text over the backdrop.
void panneau(cairo_t* cr, double x, double y, double l, double h);
// The game's name in gold letters with a dark outline and a drop shadow.
void titre(cairo_t* cr, const std::string& s, double cx, double y, double taille);
// "Échap, Entrée ou Espace : retour au menu", centred on the scene at baseline y.
void retourAuMenu(cairo_t* cr, double y);
// A keyboard key with its label, raised by a darker lower edge.
void toucheClavier(cairo_t* cr, double x, double y, double l, const std::string& etiquette);
// Four keys as they lie under the fingers: one on top, three below.
void croix(cairo_t* cr, double x, double y, const char* haut, const char* gauche, const char* bas,
           const char* droite);
