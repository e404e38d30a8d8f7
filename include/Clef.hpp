// A key: picked up by the pawn that walks onto it.
#pragma once

#include "Piece.hpp"

class Clef : public Piece {
public:
    Clef() = default;
    Clef(int rowInd, int colInd);
};
