/*
 * Builds the score band's background and its texts in the constructor, then rewrites just the
 * score and time strings when new values come in. The panel computes nothing itself: callers pass
 * the values and fetch the parts through getters.
 */
#include "PanelScore.hpp"

#include "Chargement.hpp"
#include "Scene.hpp"

#include <string>

namespace {

// The text keeps a pointer to the font rather than a copy, so the font must outlive it and stay at
// the same address.
void preparer(sf::Text& texte, const sf::Font& font, const char* chaine, unsigned taille,
              sf::Color couleur, sf::Uint32 style, float x, float y) {
    texte.setString(chaine);
    texte.setFont(font);
    texte.setCharacterSize(taille);
    texte.setFillColor(couleur);
    texte.setStyle(style);
    texte.setPosition(x, y);
}

} // namespace

PanelScore::PanelScore() {
    background.setSize(tailleBande);
    background.setFillColor(sf::Color(192, 192, 192, 255));
    background.setPosition(coinBande);
    charger(font, "asset/font/police.ttf", "Erreur de chargement de la police");

    const sf::Uint32 titre = sf::Text::Bold | sf::Text::Underlined;
    preparer(motScore, font, "SCORE :", 24, sf::Color::Black, titre, 840.f, 20.f);
    preparer(score1, font, "Joueur 1:  0", 16, sf::Color::Blue, sf::Text::Bold, 820.f, 75.f);
    preparer(score2, font, "Joueur 2:  0", 16, sf::Color::Red, sf::Text::Bold, 820.f, 100.f);
    preparer(motTempsRestant, font, "Temps restant:", 20, sf::Color::Black, titre, 830.f, 160.f);
    // Initial text only; it stays until the first call to setTempsRestant.
    preparer(tempsRestant, font, "90s", 30, sf::Color::Magenta, sf::Text::Bold, 865.f, 185.f);
}

void PanelScore::setScore(int scor1, int scor2) {
    score1.setString("Joueur 1: " + std::to_string(scor1));
    score2.setString("Joueur 2: " + std::to_string(scor2));
}

void PanelScore::resetScore() {
    setScore(0, 0);
}

// Shows the number as given, so 0 reads "0s" and a negative value keeps its sign.
void PanelScore::setTempsRestant(int temps) {
    tempsRestant.setString(std::to_string(temps) + "s");
}

// This getter and those below return references, so a caller's change alters the panel itself.
sf::RectangleShape& PanelScore::getBackground() {
    return background;
}

sf::Text& PanelScore::getScore1() {
    return score1;
}

sf::Text& PanelScore::getScore2() {
    return score2;
}

sf::Text& PanelScore::getMotScore() {
    return motScore;
}

sf::Text& PanelScore::getTempsRestant() {
    return tempsRestant;
}

sf::Text& PanelScore::getMotTempsRestant() {
    return motTempsRestant;
}
