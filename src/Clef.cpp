/*
 * Hands Piece the cell and picture when Carte places CLEF.
 */
#include "Clef.hpp"

Clef::Clef(int rowInd, int colInd) : Piece(rowInd, colInd, "clef.png") {}
