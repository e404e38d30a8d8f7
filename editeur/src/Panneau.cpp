#include "Panneau.hpp"

#include "Texte.hpp"

const sf::Color Panneau::couleurFond(24, 32, 56);

namespace {

// Over the board only: the strip beside it goes on showing the board's figures.
const sf::Vector2f coin(20.f, 20.f);
const sf::Vector2f taille(760.f, 560.f);
constexpr float marge = 24.f;
constexpr float colonneAction = 250.f;

} // namespace

Panneau::Panneau(const sf::Font& police) : police(police), fond(taille) {
    fond.setPosition(coin);
    fond.setFillColor(couleurFond);
    fond.setOutlineColor(sf::Color(255, 190, 0));
    fond.setOutlineThickness(3.f);
}

void Panneau::remplir(const std::string& titre, const std::vector<std::string>& lignes) {
    textes.clear();
    sf::Text entete(texteUtf8(titre), police, 26);
    entete.setStyle(sf::Text::Bold);
    entete.setFillColor(sf::Color(255, 190, 0));
    entete.setPosition(coin.x + marge, coin.y + 16.f);
    textes.push_back(entete);
    // As many lines as there are fit the panel, each as large as that allows, up to 21 pixels.
    const float place = taille.y - 80.f;
    const float pas =
        std::min(30.f, place / static_cast<float>(std::max<std::size_t>(lignes.size(), 1)));
    const auto tailleTexte = static_cast<unsigned>(pas * 0.7f);
    float y = coin.y + 66.f;
    for (const std::string& ligne : lignes) {
        const std::size_t tab = ligne.find('\t');
        sf::Text touche(texteUtf8(ligne.substr(0, tab)), police, tailleTexte);
        touche.setStyle(sf::Text::Bold);
        touche.setFillColor(sf::Color(255, 255, 255));
        touche.setPosition(coin.x + marge, y);
        textes.push_back(touche);
        if (tab != std::string::npos) {
            sf::Text action(texteUtf8(ligne.substr(tab + 1)), police, tailleTexte);
            action.setStyle(sf::Text::Bold);
            action.setFillColor(sf::Color(200, 210, 230));
            action.setPosition(coin.x + marge + colonneAction, y);
            textes.push_back(action);
        }
        y += pas;
    }
}

void Panneau::draw(sf::RenderTarget& cible, sf::RenderStates etats) const {
    cible.draw(fond, etats);
    for (const sf::Text& texte : textes) {
        cible.draw(texte, etats);
    }
}
