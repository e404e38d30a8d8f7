// The scene every screen draws in, in SFML's units: its size and where a board cell stands.
#pragma once

#include "plateau/Plateau.hpp"

#include <SFML/System/Vector2.hpp>

inline const sf::Vector2f tailleScene(static_cast<float>(plateau::largeurScene),
                                      static_cast<float>(plateau::hauteurScene));

// The board's background, at the scene's left, and the strip right of it, from `coinBande`.
inline const sf::Vector2f tailleFond(static_cast<float>(plateau::largeurFond),
                                     static_cast<float>(plateau::hauteurScene));
inline const sf::Vector2f tailleBande(static_cast<float>(plateau::largeurScene -
                                                         plateau::largeurFond),
                                      static_cast<float>(plateau::hauteurScene));
inline const sf::Vector2f coinBande(static_cast<float>(plateau::largeurFond), 0.f);

// The top-left corner of cell (ligne, colonne).
inline sf::Vector2f coinCase(int ligne, int colonne) {
    return {static_cast<float>(plateau::coinCase(colonne)),
            static_cast<float>(plateau::coinCase(ligne))};
}
