#include "editeur/Survol.hpp"

#include "Scene.hpp"
#include "analyse/Plateau.hpp"
#include "editeur/Panneau.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr float largeurSurvol = 200.f;
const sf::Color couleurImage(255, 140, 0);

} // namespace

void Survol::dessiner(sf::RenderTarget& cible, int k, std::optional<sf::Sprite> apercu,
                      std::optional<int> image) const {
    const int rangee = k / analyse::nbColonnes;
    const int colonne = k % analyse::nbColonnes;
    const sf::Vector2f coin = coinCase(rangee, colonne);
    sf::RectangleShape contour(sf::Vector2f(44.f, 44.f));
    contour.setFillColor(sf::Color::Transparent);
    contour.setOutlineThickness(3.f);
    if (image) {
        contour.setPosition(coinCase(*image / analyse::nbColonnes, *image % analyse::nbColonnes) +
                            sf::Vector2f(3.f, 3.f));
        contour.setOutlineColor(couleurImage);
        cible.draw(contour);
    }
    contour.setPosition(coin + sf::Vector2f(3.f, 3.f));
    contour.setOutlineColor(sf::Color::White);
    cible.draw(contour);

    // Above the board, or below it over the top row, so that no cell is covered: the piece
    // that a click paints, then where. Rows and columns count from 1, as the checker counts.
    const float x = std::clamp(coin.x + 25.f - largeurSurvol / 2.f, 4.f, 796.f - largeurSurvol);
    const float y = rangee == 0 ? 565.f : 10.f;
    sf::RectangleShape fondSurvol(sf::Vector2f(largeurSurvol, 30.f));
    fondSurvol.setPosition(x, y);
    fondSurvol.setFillColor(Panneau::couleurFond);
    fondSurvol.setOutlineColor(sf::Color::White);
    fondSurvol.setOutlineThickness(1.f);
    cible.draw(fondSurvol);
    float texteX = x + 8.f;
    if (apercu) {
        // The piece's picture is one cell; shown at 22 pixels.
        const float echelle = 22.f / static_cast<float>(plateau::tailleCase);
        apercu->scale(echelle, echelle);
        apercu->setPosition(x + 4.f, y + 4.f);
        cible.draw(*apercu);
        texteX = x + 32.f;
    }
    cible.draw(typo.texte("rangée " + std::to_string(rangee + 1) + ", colonne " +
                              std::to_string(colonne + 1),
                          15.f, sf::Color::White, texteX, y + 5.f));
}
