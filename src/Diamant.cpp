#include "Diamant.hpp"

Diamant::Diamant(int rowInd, int colInd) : Piece(rowInd, colInd, "diamant.png") {}

Diamant::Diamant(int rowInd, int colInd, ImagesPieces& images)
    : Piece(rowInd, colInd, "diamant.png", images) {}
