#include "editeur/Panneau.hpp"

#include <algorithm>

const sf::Color Panneau::couleurFond(24, 32, 56);

namespace {

// Over the board only: the strip beside it goes on showing the board's figures.
const sf::Vector2f coin(20.f, 20.f);
const sf::Vector2f taille(760.f, 560.f);
constexpr float marge = 24.f;
const sf::Color jaune(255, 190, 0);

} // namespace

Panneau::Panneau(const Typographie& typo) : typo(typo), fond(taille) {
    fond.setPosition(coin);
    fond.setFillColor(couleurFond);
    fond.setOutlineColor(jaune);
    fond.setOutlineThickness(3.f);
}

void Panneau::montrer(const std::string& nouveauTitre,
                      const std::vector<std::string>& nouvellesLignes) {
    titre = nouveauTitre;
    lignes = nouvellesLignes;
    textes.clear();
    textes.push_back(typo.texte(titre, 24.f, jaune, coin.x + marge, coin.y + 14.f));
    // As many lines as there are fit the panel, each as large as that allows, up to 18 pixels.
    const float place = taille.y - 80.f;
    const float pas =
        std::min(27.f, place / static_cast<float>(std::max<std::size_t>(lignes.size(), 1)));
    const float corps = pas * 0.66f;
    // The actions start after the widest key.
    float colonne = 0.f;
    for (const std::string& ligne : lignes) {
        if (const std::size_t tab = ligne.find('\t'); tab != std::string::npos) {
            const sf::Text touche = typo.texte(ligne.substr(0, tab), corps, {}, 0.f, 0.f);
            colonne = std::max(colonne, touche.getGlobalBounds().width);
        }
    }
    float y = coin.y + 62.f;
    for (const std::string& ligne : lignes) {
        const std::size_t tab = ligne.find('\t');
        textes.push_back(
            typo.texte(ligne.substr(0, tab), corps, sf::Color::White, coin.x + marge, y));
        if (tab != std::string::npos) {
            textes.push_back(typo.texte(ligne.substr(tab + 1), corps, sf::Color(200, 210, 230),
                                        coin.x + marge + colonne + 24.f, y));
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
