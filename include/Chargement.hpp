// Loading a picture or a font from disk, with the game's one-line French report on failure.
#pragma once

#include <iostream>
#include <string>

// Works for sf::Texture, sf::Image and sf::Font. A failed load leaves the resource empty and the
// game goes on without it, so the caller needs the result only where it changes what it does.
template <typename Ressource>
bool charger(Ressource& ressource, const std::string& fichier, const std::string& message) {
    if (ressource.loadFromFile(fichier)) {
        return true;
    }
    std::cout << message << std::endl;
    return false;
}
