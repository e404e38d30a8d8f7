/*
 * Draws the two pawns' routes over the board, then a ring round each marked cell. For each pawn,
 * the cells become dots joined by bars, both shifted off the cell's centre. The rings come last,
 * so they lie over the routes.
 */
#include "editeur/Routes.hpp"

#include "Scene.hpp"

#include <SFML/Graphics.hpp>

#include <cmath>
#include <cstdlib>

namespace {

constexpr float cellule = plateau::tailleCase;
constexpr float decalage = 9.f;
constexpr float rayon = 5.f;
const sf::Color couleurs[2] = {sf::Color(40, 110, 255), sf::Color(255, 40, 40)};

// The legend written by Rejeu names these colours in words, so the two have to change together.
// Every other stake falls to the yellow default.
sf::Color couleurEnjeu(Routes::Enjeu enjeu) {
    switch (enjeu) {
    case Routes::Enjeu::MineDeminee:
        return {255, 120, 0};
    case Routes::Enjeu::RenvoiDepart:
        return {255, 0, 200};
    default:
        return {255, 215, 0};
    }
}

// The centre of cell k.
sf::Vector2f centre(int k) {
    return coinCase(k / analyse::nbColonnes, k % analyse::nbColonnes) +
           sf::Vector2f(cellule / 2.f, cellule / 2.f);
}

// Player 0 is shifted 9 pixels up and left, player 1 as far down and right, so that both lines
// stay visible where the routes share cells.
sf::Vector2f milieu(int k, int joueur) {
    const float d = joueur == 0 ? -decalage : decalage;
    return centre(k) + sf::Vector2f(d, d);
}

// Rows and columns are compared apart: the last cell of a row and the first of the next have
// consecutive numbers but do not touch. Exactly one step is wanted, so a repeated cell gives
// false.
bool voisines(int a, int b) {
    const int dl = std::abs(a / analyse::nbColonnes - b / analyse::nbColonnes);
    const int dc = std::abs(a % analyse::nbColonnes - b % analyse::nbColonnes);
    return dl + dc == 1;
}

} // namespace

void dessinerRoutes(sf::RenderTarget& cible, const Routes& routes) {
    for (int j = 0; j < 2; ++j) {
        const std::vector<int>& cases = routes.cases[static_cast<std::size_t>(j)];
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // A step between neighbours; a pawn sent home jumps, drawn without a line.
            if (i + 1 < cases.size() && voisines(cases[i], cases[i + 1])) {
                const sf::Vector2f de = milieu(cases[i], j);
                const sf::Vector2f a = milieu(cases[i + 1], j);
                sf::RectangleShape pas(sf::Vector2f(std::hypot(a.x - de.x, a.y - de.y), 3.f));
                // The origin is the middle of the bar's short side, half of its 3 pixels, so that
                // it turns about the centre of the first dot.
                pas.setOrigin(0.f, 1.5f);
                pas.setPosition(de);
                // SFML takes degrees. Its angles grow clockwise and y grows downwards, so the sign
                // holds: a step straight down gives 90.
                pas.setRotation(std::atan2(a.y - de.y, a.x - de.x) * 180.f / 3.14159265f);
                pas.setFillColor(couleurs[j]);
                cible.draw(pas);
            }
            sf::CircleShape point(rayon);
            point.setOrigin(rayon, rayon);
            point.setPosition(milieu(cases[i], j));
            point.setFillColor(couleurs[j]);
            point.setOutlineColor(sf::Color::White);
            point.setOutlineThickness(1.f);
            cible.draw(point);
        }
    }
    for (const Routes::Marque& m : routes.marques) {
        // The 3 pixel outline grows outwards from the radius, which leaves 1 pixel between the
        // ring and the cell's edge.
        sf::CircleShape anneau(cellule / 2.f - 4.f);
        anneau.setOrigin(anneau.getRadius(), anneau.getRadius());
        anneau.setPosition(centre(m.cas));
        anneau.setFillColor(sf::Color::Transparent);
        anneau.setOutlineColor(couleurEnjeu(m.enjeu));
        anneau.setOutlineThickness(3.f);
        cible.draw(anneau);
    }
}
