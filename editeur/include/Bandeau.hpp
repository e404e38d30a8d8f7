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

    // `livres`: whether a library of shipped boards is shown beside the edited one.
    explicit Bandeau(bool livres = false);
    // The texts refer to the strip's own font and the slots to its own pictures.
    Bandeau(const Bandeau&) = delete;
    Bandeau& operator=(const Bandeau&) = delete;

    // The piece whose palette slot holds this scene point, or -1.
    int pieceSous(sf::Vector2f point) const;
    // A piece's picture over one 50-pixel cell whose top-left corner is (0, 0).
    sf::Sprite apercu(int piece) const;
    const sf::Font& police() const { return font; }

    void setChoix(int piece);
    // `plateau` counts from 0, -1 when the library holds no board; `livre`: a shipped board.
    void setPlateau(int plateau, int nbPlateaux, bool livre);
    void setAucunPlateau();
    // The board shown while its search runs.
    void setCalcul(const analyse::Grille& grille);
    void setFigures(const analyse::Grille& grille, const analyse::Rapport& rapport, bool jouable);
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
    void ecrire(sf::Text& texte, const std::string& chaine, unsigned taille);
    // A text cut word by word onto at most `nbLignes` lines from `haut` down; a word wider than
    // the strip (a path) is cut too.
    void ecrireSurLignes(std::vector<sf::Text>& lignes, const std::string& chaine, float haut,
                         std::size_t nbLignes, unsigned taille, sf::Color couleur);
    void setVoyant(sf::Color couleur);

    sf::RectangleShape fond;
    // Thin lines between the palette, the board's figures, the message and the keys.
    std::array<sf::RectangleShape, 3> separateurs;
    sf::Font font;
    std::array<sf::Texture, pieces.size()> images;
    std::array<Case, pieces.size()> cases;
    sf::Text nomChoix;
    sf::Text numero;
    sf::Text joueur1;
    sf::Text joueur2;
    sf::Text equite;
    // Beside the fairness: green fair, red not, orange while the search runs.
    sf::RectangleShape voyant;
    std::vector<sf::Text> raison;
    sf::Text symetrie;
    sf::Text ignorees;
    sf::Text etat;
    std::vector<sf::Text> message;
    std::vector<sf::Text> aide;
};
