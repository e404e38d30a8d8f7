// The editor's strip at the right of the board: the palette with the chosen piece marked, the
// board's number, its fewest presses, fairness and symmetry, the lines skipped, whether there is
// anything unsaved, the last message, and the keys.
#pragma once

#include "Diagnostic.hpp"
#include "Plateau.hpp"

#include <SFML/Graphics.hpp>

#include <array>
#include <string>
#include <vector>

class Bibliotheque;

class Bandeau : public sf::Drawable {
public:
    // The pieces of the palette, in the file's digits.
    static constexpr std::array<int, 7> pieces{0, 1, 2, 3, 4, 5, 9};

    Bandeau();
    // The texts refer to the strip's own font and the slots to its own pictures.
    Bandeau(const Bandeau&) = delete;
    Bandeau& operator=(const Bandeau&) = delete;

    // The piece whose palette slot holds this scene point, or -1.
    int pieceSous(sf::Vector2f point) const;

    void setChoix(int piece);
    // `plateau` counts from 0, -1 when the library holds no board.
    void setPlateau(int plateau, int nbPlateaux);
    // What the analysis says of the board shown; null when the library holds no board.
    void setFigures(const analyse::Grille* grille, const analyse::Rapport* rapport, bool jouable);
    // The lines that are not boards.
    void setIgnorees(const Bibliotheque& bibliotheque);
    void setModifiee(bool modifiee);
    void setMessage(const std::string& message);

private:
    struct Case {
        sf::RectangleShape cadre;
        sf::Sprite image;
        sf::Text chiffre;
    };

    void draw(sf::RenderTarget& cible, sf::RenderStates etats) const override;
    // A text on the strip, shrunk until it fits its width.
    void ecrire(sf::Text& texte, const std::string& chaine, unsigned taille = 15);

    sf::RectangleShape fond;
    // Thin lines between the palette, the board's figures, the file's state and the keys.
    std::array<sf::RectangleShape, 3> separateurs;
    sf::Font font;
    std::array<sf::Texture, pieces.size()> images;
    std::array<Case, pieces.size()> cases;
    sf::Text nomChoix;
    sf::Text numero;
    sf::Text joueur1;
    sf::Text joueur2;
    sf::Text equite;
    sf::Text symetrie;
    sf::Text ignorees;
    sf::Text etat;
    std::vector<sf::Text> message;
    std::vector<sf::Text> aide;
};
