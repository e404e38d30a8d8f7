/*
 * Builds a board piece from its own loaded texture and places it at its cell's corner.
 */
#include "Piece.hpp"

#include "Chargement.hpp"
#include "Scene.hpp"

Piece::Piece(int rowInd, int colInd, const std::string& image) {
    charger(texture, "asset/img/" + image, "Erreur lors du chargement de l'image " + image,
            UsageImage::Piece);
    setTexture(texture);
    setPosition(coinCase(rowInd, colInd));
}
