// The pictures of the pieces of one board set-up: each file decoded once, its texture shared by
// every piece that shows it.
#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ImagesPieces {
public:
    // A picture as its file gave it: loaded, or an empty texture that draws nothing.
    struct Image {
        sf::Texture texture;
        bool chargee = false;
    };
    // "asset/img/<nom>", decoded at its first request; every later request of this set gets the
    // same picture, loaded or not, without reading the file again.
    std::shared_ptr<const Image> image(const std::string& nom);

private:
    // A board shows four pictures at most: a list is all the lookup needs.
    std::vector<std::pair<std::string, std::shared_ptr<const Image>>> images;
};
