// A board as 140 cell codes, and the geometry of its symmetries: mirror, flip, half-turn.
#pragma once

#include "plateau/Plateau.hpp"

#include <array>
#include <string>
#include <string_view>

namespace analyse {

// A board's size and characters, as the board library gives them.
using plateau::codeCase;
using plateau::estCaractereDeCase;
using plateau::nbCartesMax;
using plateau::nbCases;
using plateau::nbColonnes;
using plateau::nbLignes;

// Cell codes in reading order: cell k is row k / 14, column k % 14.
using Grille = std::array<int, nbCases>;

// Player 1's code becomes player 2's and back; every other code stays.
int echangerJoueurs(int code);

// The first 140 bytes of `cellules`, which must hold at least that many.
Grille grilleDe(std::string_view cellules);
// The 140 characters of a map line; codeCase(ligneDe(g)[k]) == g[k].
std::string ligneDe(const Grille& grille);

// The three ways a board can be its own image. Neither axis crosses a cell (10 rows and
// 14 columns are even), so no cell is its own image.
enum class Symetrie { Miroir, Retournement, DemiTour };
constexpr std::array<Symetrie, 3> lesSymetries{Symetrie::Miroir, Symetrie::Retournement,
                                               Symetrie::DemiTour};
// "miroir" (left-right), "retournement" (top-bottom), "demi-tour".
const char* nomSymetrie(Symetrie s);
constexpr unsigned bit(Symetrie s) {
    return 1u << static_cast<unsigned>(s);
}

// The cell that cell `k` goes to under `s`.
int image(int k, Symetrie s);
// Whether the board is its own image under `s` with the players swapped: every cell's image
// holds the same code, except that 1 and 2 trade places (so start 1 maps onto start 2).
bool estSymetrique(const Grille& grille, Symetrie s);
// bit(s) for every symmetry the board has; 0 when it has none.
unsigned symetries(const Grille& grille);

// Copies the first half of the board onto the second by `s`, players swapped, so the result is
// symmetric under `s`. The first half is the left seven columns for the mirror and the top five
// rows for the flip and the half-turn; the second half's old content is lost.
Grille completerSymetrie(const Grille& grille, Symetrie s);
// The left half mirrored onto the right half, starts swapped.
Grille miroirGaucheSurDroite(const Grille& grille);

// One representative for every board that is the same up to mirror, flip, half-turn and
// swapping the players: the smallest line of the eight images. Two boards are duplicates
// exactly when their canonical forms are equal.
std::string formeCanonique(const Grille& grille);

} // namespace analyse
