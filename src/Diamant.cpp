/*
 * Piece that creerPiece falls back to for codes without a case.
 */
#include "Diamant.hpp"

Diamant::Diamant(int rowInd, int colInd) : Piece(rowInd, colInd, "diamant.png") {}
