// The editor's brush: one stroke over the board from a button's press to its release, by hand
// over every cell the mouse crosses, or a straight line or a rectangle's outline of one piece
// from the first cell to the one under the mouse; and the fill of a closed region. A symmetric
// brush paints every cell at its image too, starts swapped, as the symmetry tools do.
#pragma once

#include "analyse/Plateau.hpp"

#include <SFML/System/Vector2.hpp>

#include <optional>

class Pinceau {
public:
    enum class Forme { Main, Ligne, Rectangle };

    // The cell under a scene point, in reading order, or -1 off the grid.
    static int caseSous(sf::Vector2f point);
    // Paints cell k; painting a start moves that player's start, the old one becomes floor.
    // False when the cell already held the piece.
    static bool peindreCase(analyse::Grille& grille, int k, int piece);
    // Whether a piece is a start: a start goes to one cell in every tool, the last the stroke
    // reaches (or the cell a fill is asked on), the other cells keeping what they hold.
    static bool estDepart(int piece);

    // Every stroke and fill from now on also painted at its image by `s`; none without.
    void setSymetrie(std::optional<analyse::Symetrie> s) { symetrie = s; }
    std::optional<analyse::Symetrie> symetrieChoisie() const { return symetrie; }
    // The cells joined by their sides to cell k that hold what it holds, up to other pieces and
    // the board's edges, all painted with `piece`. False when nothing changed.
    bool remplir(analyse::Grille& grille, int k, int piece) const;

    // A stroke begins on cell k of `grille`, which it paints at once.
    void commencer(analyse::Grille& grille, int k, int piece, Forme forme);
    // The mouse over cell k, -1 off the grid: true when `grille` changed. A line or a rectangle
    // is drawn again over the board as the stroke found it, so it follows the mouse.
    bool etendre(analyse::Grille& grille, int k);
    bool actif() const { return enCours; }
    void finir() { enCours = false; }

private:
    // Cell k painted, and its image by the brush's symmetry.
    bool poser(analyse::Grille& grille, int k, int piece) const;
    static bool remplirZone(analyse::Grille& grille, int k, int piece);

    std::optional<analyse::Symetrie> symetrie;
    bool enCours = false;
    Forme forme = Forme::Main;
    int piece = 0;
    int origine = 0;
    int derniere = -1;
    analyse::Grille avant{};
};
