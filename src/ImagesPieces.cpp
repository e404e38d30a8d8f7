/*
 * Loads each piece picture on the first request for its name and shares that image afterwards,
 * whatever result the load returned.
 */
#include "ImagesPieces.hpp"

#include "Chargement.hpp"

std::shared_ptr<const ImagesPieces::Image> ImagesPieces::image(const std::string& nom) {
    for (const auto& [connu, image] : images) {
        if (connu == nom) {
            return image;
        }
    }
    auto image = std::make_shared<Image>();
    image->chargee = Chargement::lireTexture("asset/img/" + nom, UsageImage::Piece, image->texture);
    images.emplace_back(nom, image);
    return image;
}
