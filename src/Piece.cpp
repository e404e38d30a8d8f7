/*
 * Loads a piece's picture and places it by cell: row 2, column 3 gives pixel (200, 150).
 */
#include "Piece.hpp"

#include "Chargement.hpp"

Piece::Piece(int rowInd, int colInd, const std::string& image) {
    charger(texture, "asset/img/" + image, "Erreur lors du chargement de l'image " + image,
            UsageImage::Piece);
    setTexture(texture);
    setPosition(static_cast<float>(50 * colInd + 50), static_cast<float>(50 * rowInd + 50));
}
