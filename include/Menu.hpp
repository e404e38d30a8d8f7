// The main menu: its picture, the focus frame over the selected entry, and the selection.
#pragma once

#include <SFML/Graphics.hpp>

// Top edge of the focus frame for each entry; the last step is shorter, so the frames of the
// last two entries overlap by 4 pixels.
extern const int posY[5];
// Left edge of the focus frame, the same for every entry.
extern const int posX;

class Menu : public sf::RectangleShape {
public:
    Menu();

    void suivant();
    void precedant();

    sf::RectangleShape getBackground();
    sf::RectangleShape getFocus();
    int getElemSelect();

private:
    void placerFocus();

    sf::RectangleShape background;
    sf::Texture texture;
    int elemSelect;
    sf::RectangleShape focus;
    sf::Texture textureFocus;
};
