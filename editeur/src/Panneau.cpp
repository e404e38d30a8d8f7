#include "Panneau.hpp"

#include "Texte.hpp"

const sf::Color Panneau::couleurFond(24, 32, 56);

namespace {

// Over the board only: the strip beside it goes on showing the board's figures.
const sf::Vector2f coin(20.f, 20.f);
const sf::Vector2f taille(760.f, 560.f);
constexpr float marge = 24.f;
constexpr float colonneAction = 250.f;

const std::vector<std::string> lignesAide = {
    "0 à 5, 9\tchoisir la pièce (rangée du haut ou pavé)",
    "\tsol, départ 1, départ 2, caisse, mine, clef, diamant",
    "Clic dans la palette\tchoisir la pièce",
    "Clic gauche, glisser\tpeindre la pièce choisie",
    "Clic droit, glisser\tremettre du sol",
    "Page suiv. / préc.\tplateau suivant / précédent",
    "Ctrl+N\tnouveau plateau vide après celui-ci",
    "Ctrl+D\tcopie de ce plateau après lui",
    "Ctrl+Suppr\tsupprimer ce plateau (Ctrl+Z le rend)",
    "M\tmiroir : la moitié gauche sur la droite",
    "R\tretournement : la moitié haute sur le bas",
    "T\tdemi-tour : la moitié haute tournée sur le bas",
    "Ctrl+Z / Ctrl+Y\tannuler / refaire",
    "Ctrl+S\tenregistrer",
    "F5\tessayer ce plateau dans le jeu",
    "F1\tcette aide",
    "Échap, fermeture\tquitter",
    "\tUne touche pour revenir au plateau.",
};

} // namespace

Panneau::Panneau(const sf::Font& police) : police(police), fond(taille) {
    fond.setPosition(coin);
    fond.setFillColor(couleurFond);
    fond.setOutlineColor(sf::Color(255, 190, 0));
    fond.setOutlineThickness(3.f);
}

void Panneau::aide(bool livres) {
    std::vector<std::string> lignes = lignesAide;
    if (livres) {
        lignes.insert(lignes.end() - 3, "Tab\tplateaux livrés (lecture seule) / les vôtres");
    }
    remplir("Touches et souris", lignes);
}

void Panneau::question() {
    remplir("Quitter sans enregistrer ?",
            {"Des changements ne sont pas enregistrés.", "",
             "Entrée\tles enregistrer, puis quitter", "N\tquitter sans enregistrer",
             "Échap\tannuler : revenir au plateau"});
}

void Panneau::change() {
    remplir("Fichier modifié par un autre programme",
            {"Le fichier a changé sur le disque depuis que l'éditeur", "l'a lu ou enregistré.", "",
             "Entrée\tl'écraser (sa version reste à côté, en copie ~)",
             "R\tle relire : vos changements sont perdus",
             "Échap\tannuler : revenir au plateau, rien n'est écrit"});
}

void Panneau::essai() {
    remplir("Essai dans le jeu", {"Le plateau se joue dans la fenêtre du jeu.",
                                  "Quittez le jeu (Échap au menu) pour revenir ici :",
                                  "rien de ce qui est modifié ne se perd."});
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
