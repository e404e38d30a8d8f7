// The label of the cell under the mouse: the cell outlined, and above the board (below it over
// the top row, so that no cell is hidden) the piece a click paints, then the cell's row and
// column, counted from 1 as the checker counts.
#pragma once

#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <optional>

class Survol {
public:
    explicit Survol(const Typographie& typo) : typo(typo) {}

    // Cell k outlined and named; `apercu`, the chosen piece's picture over one 50-pixel cell,
    // when a click would paint it; `image`, the cell a symmetric brush paints too, outlined in
    // orange.
    void dessiner(sf::RenderTarget& cible, int k, std::optional<sf::Sprite> apercu,
                  std::optional<int> image = std::nullopt) const;

private:
    const Typographie& typo;
};
