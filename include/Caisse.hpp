// A crate: blocks every move into its cell.
#pragma once

#include "Piece.hpp"

class Caisse : public Piece {
public:
    Caisse() = default;
    Caisse(int rowInd, int colInd);
};
