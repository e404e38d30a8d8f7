#include "Mine.hpp"

Mine::Mine(int rowInd, int colInd) : Piece(rowInd, colInd, "mine.png") {}

Mine::Mine(int rowInd, int colInd, ImagesPieces& images)
    : Piece(rowInd, colInd, "mine.png", images) {}
