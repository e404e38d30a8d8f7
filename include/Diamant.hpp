// A diamond: one point for the pawn that reaches it.
#pragma once

#include "Piece.hpp"

class Diamant : public Piece {
public:
    Diamant() = default;
    Diamant(int rowInd, int colInd);
};
