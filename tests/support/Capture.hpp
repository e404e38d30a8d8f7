// Reading back what a test drew on a real window, at scene coordinates.
#pragma once

#include <SFML/Graphics.hpp>

// What has been drawn since the last clear; take it before display(), while the frame is still
// in the back buffer.
class CaptureScene {
public:
    explicit CaptureScene(sf::RenderWindow& fenetre) : fenetre(fenetre) {
        sf::Texture texture;
        texture.create(fenetre.getSize().x, fenetre.getSize().y);
        texture.update(fenetre);
        image = texture.copyToImage();
    }
    sf::Color pixel(float x, float y) const {
        const sf::Vector2i point = fenetre.mapCoordsToPixel(sf::Vector2f(x, y));
        return image.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y));
    }

private:
    sf::RenderWindow& fenetre;
    sf::Image image;
};

inline sf::Color pixelScene(sf::RenderWindow& fenetre, float x, float y) {
    return CaptureScene(fenetre).pixel(x, y);
}
