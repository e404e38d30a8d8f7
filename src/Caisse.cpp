/*
 * Hands Piece the row, column and picture for CAISSE cells.
 */
#include "Caisse.hpp"

Caisse::Caisse(int rowInd, int colInd) : Piece(rowInd, colInd, "caisse.png") {}
