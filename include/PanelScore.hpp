// The grey strip at the right of a match: both scores and the seconds left in the game.
#pragma once

#include <SFML/Graphics.hpp>

class PanelScore {
public:
    PanelScore();
    // The texts refer to the panel's own font.
    PanelScore(const PanelScore&) = delete;
    PanelScore& operator=(const PanelScore&) = delete;

    void setScore(int scor1, int scor2);
    void resetScore();
    void setTempsRestant(int temps);

    sf::RectangleShape& getBackground();
    sf::Text& getScore1();
    sf::Text& getScore2();
    sf::Text& getMotScore();
    sf::Text& getTempsRestant();
    sf::Text& getMotTempsRestant();

private:
    sf::RectangleShape background;
    sf::Font font;
    sf::Text motScore;
    sf::Text score1;
    sf::Text score2;
    sf::Text motTempsRestant;
    sf::Text tempsRestant;
};
