// A board piece: a picture standing on one cell of the board.
#pragma once

#include "ImagesPieces.hpp"

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>

class Piece : public sf::Sprite {
public:
    // The board owns its pieces through raw pointers and never copies one.
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

protected:
    Piece() = default;
    // Loads "asset/img/<image>" for itself and stands at the top-left corner of cell
    // (rowInd, colInd).
    Piece(int rowInd, int colInd, const std::string& image);
    // The same with the picture of a board's set-up, decoded once for all its pieces. A picture
    // that did not load is reported by each piece that should show it, as when each loads its own.
    Piece(int rowInd, int colInd, const std::string& image, ImagesPieces& images);

private:
    Piece(int rowInd, int colInd, const std::string& image,
          std::shared_ptr<const ImagesPieces::Image> chargee);

    // Held by the piece: the picture lives as long as a piece shows it.
    std::shared_ptr<const ImagesPieces::Image> image;
};
