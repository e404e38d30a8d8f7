#include "Clef.hpp"

Clef::Clef(int rowInd, int colInd) : Piece(rowInd, colInd, "clef.png") {}

Clef::Clef(int rowInd, int colInd, ImagesPieces& images)
    : Piece(rowInd, colInd, "clef.png", images) {}
