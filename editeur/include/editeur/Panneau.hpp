// A panel drawn over the board: the help that lists every key, a question and its answers, the
// note shown while a board is tried in the game. Opaque, so the board under it never distracts,
// with its lines at a size read without effort.
#pragma once

#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

class Panneau : public sf::Drawable {
public:
    // The panel's colour, which the tests look for too.
    static const sf::Color couleurFond;

    explicit Panneau(const Typographie& typo);

    // A title, then one line per entry; a line "touche\taction" is laid out in two columns.
    void montrer(const std::string& titre, const std::vector<std::string>& lignes);
    // Lays the texts out again, at the window's new scale.
    void actualiserEchelle() { montrer(titre, lignes); }

private:
    void draw(sf::RenderTarget& cible, sf::RenderStates etats) const override;

    const Typographie& typo;
    std::string titre;
    std::vector<std::string> lignes;
    sf::RectangleShape fond;
    std::vector<sf::Text> textes;
};
