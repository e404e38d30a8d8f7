// A board piece: a picture of its own standing on one cell of the board.
#pragma once

#include <SFML/Graphics.hpp>

#include <string>

class Piece : public sf::Sprite {
public:
    // The sprite refers to this piece's own texture, so a copy would show someone else's.
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

protected:
    Piece() = default;
    // Loads "asset/img/<image>" and stands at the top-left corner of cell (rowInd, colInd).
    Piece(int rowInd, int colInd, const std::string& image);

private:
    sf::Texture texture;
};
