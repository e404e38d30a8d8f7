// A match scene made and drawn with bare SFML: the same pictures, shapes and texts as the game's,
// one texture per piece as the game has it, drawn in the same order. The yardstick that the
// game's own loading and drawing are measured against.
#pragma once

#include <SFML/Graphics.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

// The game's window as bare SFML opens it, doing what the game's start must: a first window in
// the 950 by 600 mode, closed, then the full-screen one with the scene's view, no key repeat and
// the icon. `icone`, when true, loads icone.png for it.
void ouvrirFenetreNue(sf::RenderWindow& fenetre, bool icone);

// The picture a board piece loads, by its cell code; floor and start cells have none.
const char* imagePiece(char code);

// A piece as bare SFML makes it: a texture of its own and a sprite on it.
struct PieceNue {
    sf::Texture texture;
    sf::Sprite sprite;
};

// One piece per picture-bearing cell of a 140-cell board line, each loading its own picture.
std::vector<std::unique_ptr<PieceNue>> chargerPiecesNues(const std::string& ligne);

// The score panel as bare SFML makes it: its grey strip, its font and its five texts, with the
// game's strings, sizes, colours, styles and places.
struct PanneauNu {
    PanneauNu();
    // The texts refer to this panel's own font.
    PanneauNu(const PanneauNu&) = delete;
    PanneauNu& operator=(const PanneauNu&) = delete;
    void dessiner(sf::RenderWindow& fenetre) const;

    sf::RectangleShape fond;
    sf::Font police;
    std::array<sf::Text, 5> textes;
};

class ScenePartieNue {
public:
    explicit ScenePartieNue(const std::string& ligne);
    // Clears, draws the whole scene and displays.
    void dessiner(sf::RenderWindow& fenetre);

private:
    sf::Texture textureFond;
    sf::RectangleShape fond;
    // Every cell has a sprite, an empty one on floor, as the game's board has.
    std::vector<std::unique_ptr<PieceNue>> cases;
    PieceNue pion1;
    PieceNue pion2;
    PanneauNu panneau;
};
