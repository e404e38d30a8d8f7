// A panel drawn over the board: the help that lists every key, the questions asked before
// quitting and before writing over a file another program changed, the note shown while a board
// is tried in the game. Opaque, so the board under it
// never distracts, with its lines at a size read without effort.
#pragma once

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

class Panneau : public sf::Drawable {
public:
    // The panel's colour, which the tests look for too.
    static const sf::Color couleurFond;

    explicit Panneau(const sf::Font& police);

    // Every key and mouse action; Tab too with shipped boards beside the player's.
    void aide(bool livres);
    // Save, quit without saving, or go back: asked before quitting with unsaved changes.
    void question();
    // Write over, read again, or go back: asked when a save finds the file changed on disk.
    void change();
    // What the window shows while a board is tried in the game.
    void essai();

private:
    // A title, then one line per entry; a line "touche\taction" is laid out in two columns.
    void remplir(const std::string& titre, const std::vector<std::string>& lignes);

    void draw(sf::RenderTarget& cible, sf::RenderStates etats) const override;

    const sf::Font& police;
    sf::RectangleShape fond;
    std::vector<sf::Text> textes;
};
