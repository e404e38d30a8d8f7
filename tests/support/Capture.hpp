// Reading back what a test drew on a real window, at scene coordinates.
#pragma once

#include <SFML/Graphics.hpp>

// The colour at scene point (x, y) of what has been drawn since the last clear; call it before
// display(), while the frame is still in the back buffer.
inline sf::Color pixelScene(sf::RenderWindow& fenetre, float x, float y) {
    const sf::Vector2u taille = fenetre.getSize();
    sf::Texture texture;
    texture.create(taille.x, taille.y);
    texture.update(fenetre);
    const sf::Image image = texture.copyToImage();
    const sf::Vector2i point = fenetre.mapCoordsToPixel(sf::Vector2f(x, y));
    return image.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y));
}
