/*
 * Shows a short message in a window of its own and waits until the player dismisses it.
 * montrerAvis checks for a display and loads the font, has couper break the text into lines that
 * fit between the margins, sizes the window to their number, then redraws them until a key, a
 * mouse button or the close box ends the loop. Its result tells the caller whether the message was
 * shown.
 */
#include "lanceur/Avis.hpp"

#include "Chargement.hpp"
#include "plateforme/Affichage.hpp"

#include <SFML/Graphics.hpp>

#include <sstream>
#include <vector>

namespace lanceur {

namespace {

// The words of `texte` in lines no wider than `largeur` pixels.
std::vector<sf::String> couper(const std::string& texte, const sf::Font& police, unsigned taille,
                               float largeur) {
    // Greedy filling: a word joins the current line while the result still fits. Splitting on
    // white space also drops the line feeds of the text.
    std::vector<sf::String> lignes;
    std::istringstream mots(texte);
    std::string mot;
    sf::String ligne;
    sf::Text mesure("", police, taille);
    while (mots >> mot) {
        const sf::String essai = ligne.isEmpty()
                                     ? sf::String::fromUtf8(mot.begin(), mot.end())
                                     : ligne + " " + sf::String::fromUtf8(mot.begin(), mot.end());
        mesure.setString(essai);
        // A word too wide by itself still gets a line and runs past the limit; the test for an
        // empty line keeps a blank one from being pushed ahead of it.
        if (!ligne.isEmpty() && mesure.getLocalBounds().width > largeur) {
            lignes.push_back(ligne);
            ligne = sf::String::fromUtf8(mot.begin(), mot.end());
        } else {
            ligne = essai;
        }
    }
    if (!ligne.isEmpty()) {
        lignes.push_back(ligne);
    }
    return lignes;
}

} // namespace

bool montrerAvis(const std::string& fichierPolice, const std::string& texte) {
    // Asked first: SFML ends the whole program when it finds no display.
    const plateforme::Affichage affichage;
    sf::Font police;
    if (!affichage.disponible() || !Chargement::lirePolice(fichierPolice, police)) {
        return false;
    }
    constexpr unsigned taille = 24;
    constexpr float marge = 30.f;
    constexpr float largeur = 720.f;
    std::vector<sf::String> lignes = couper(texte, police, taille, largeur - 2 * marge);
    lignes.push_back("");
    lignes.push_back("Appuyez sur une touche pour fermer.");
    const float interligne = police.getLineSpacing(taille);
    // The two lines just added count too: three lines of message at a spacing of 28 give 2 * 30 +
    // 28 * 5 = 200 pixels.
    const auto hauteur =
        static_cast<unsigned>(2 * marge + interligne * static_cast<float>(lignes.size()));
    sf::RenderWindow fenetre(sf::VideoMode(static_cast<unsigned>(largeur), hauteur), "Tarvelin",
                             sf::Style::Titlebar | sf::Style::Close);
    fenetre.setFramerateLimit(30);
    while (fenetre.isOpen()) {
        sf::Event evenement;
        while (fenetre.pollEvent(evenement)) {
            if (evenement.type == sf::Event::Closed || evenement.type == sf::Event::KeyPressed ||
                evenement.type == sf::Event::MouseButtonPressed) {
                fenetre.close();
            }
        }
        if (!fenetre.isOpen()) {
            break;
        }
        fenetre.clear(sf::Color(30, 30, 40));
        float y = marge;
        for (const sf::String& ligne : lignes) {
            sf::Text t(ligne, police, taille);
            t.setFillColor(sf::Color::White);
            t.setPosition(marge, y);
            fenetre.draw(t);
            y += interligne;
        }
        fenetre.display();
    }
    return true;
}

} // namespace lanceur
