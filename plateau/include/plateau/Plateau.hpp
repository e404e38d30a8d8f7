// What a board is, for every program: its size, the codes of its cells, the characters of a
// library line, and which lines the game loads and which are boards fit to play.
#pragma once

#include <cstdint>
#include <string_view>

namespace plateau {

// The board's size in cells: rows (the game's x) and columns (its y).
constexpr int nbLignes = 10;
constexpr int nbColonnes = 14;
constexpr int nbCases = nbLignes * nbColonnes;
// A game lasts this many seconds; a game nobody has won by then is a draw.
constexpr int dureePartie = 60;
// The game keeps this many library lines; later lines are never played.
constexpr int nbCartesMax = 500;
// Reading a library stops there: an endless or huge file costs no more time than this.
constexpr std::uint64_t octetsLusMax = std::uint64_t{64} << 20;

// Every screen draws one scene of this size, in pixels; a cell is a square of `tailleCase`.
constexpr int largeurScene = 950;
constexpr int hauteurScene = 600;
constexpr int tailleCase = 50;
// The board's background: the grid and a border of one cell around it, at the scene's left.
constexpr int largeurFond = (nbColonnes + 2) * tailleCase;
static_assert((nbLignes + 2) * tailleCase == hauteurScene);
// The scene pixel where row or column `indice` of the grid begins.
constexpr int coinCase(int indice) {
    return tailleCase * (indice + 1);
}

// What one board cell holds; any other value is drawn as a diamond and walked on like floor.
enum Code : int { VIDE = 0, JOUEUR1 = 1, JOUEUR2 = 2, CAISSE = 3, MINE = 4, CLEF = 5, DIAMANT = 9 };

// The code of one character of a map line: its byte as a signed number, minus '0'.
constexpr int codeCase(char c) {
    return static_cast<signed char>(c) - '0';
}
// A character the game gives a rule: floor, a start, a crate, a mine, a key or a diamond.
constexpr bool estCaractereDeCase(char c) {
    return (c >= '0' && c <= '5') || c == '9';
}

// A line the game loads: it holds the 140 cells; what follows them is ignored.
constexpr bool ligneChargeable(std::string_view ligne) {
    return ligne.size() >= static_cast<std::size_t>(nbCases);
}
// A board fit to play: a line the game loads whose every cell is one of the game's pieces.
constexpr bool plateauJouable(std::string_view ligne) {
    if (!ligneChargeable(ligne)) {
        return false;
    }
    for (int k = 0; k < nbCases; ++k) {
        if (!estCaractereDeCase(ligne[static_cast<std::size_t>(k)])) {
            return false;
        }
    }
    return true;
}

} // namespace plateau
