/*
 * A board piece that is drawn with the picture mine.png.
 */
#include "Mine.hpp"

Mine::Mine(int rowInd, int colInd) : Piece(rowInd, colInd, "mine.png") {}
