#include "Piece.hpp"

#include "Chargement.hpp"
#include "Scene.hpp"

#include <utility>

Piece::Piece(int rowInd, int colInd, const std::string& image)
    : Piece(rowInd, colInd, image, ImagesPieces().image(image)) {}

Piece::Piece(int rowInd, int colInd, const std::string& image, ImagesPieces& images)
    : Piece(rowInd, colInd, image, images.image(image)) {}

Piece::Piece(int rowInd, int colInd, const std::string& nom,
             std::shared_ptr<const ImagesPieces::Image> chargee)
    : image(std::move(chargee)) {
    signaler(image->chargee, "Erreur lors du chargement de l'image " + nom);
    setTexture(image->texture);
    setPosition(coinCase(rowInd, colInd));
}
