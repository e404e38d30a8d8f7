// A mine: sends a pawn without a key back to its start.
#pragma once

#include "Piece.hpp"

class Mine : public Piece {
public:
    Mine() = default;
    Mine(int rowInd, int colInd);
};
