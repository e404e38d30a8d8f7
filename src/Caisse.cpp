#include "Caisse.hpp"

Caisse::Caisse(int rowInd, int colInd) : Piece(rowInd, colInd, "caisse.png") {}

Caisse::Caisse(int rowInd, int colInd, ImagesPieces& images)
    : Piece(rowInd, colInd, "caisse.png", images) {}
