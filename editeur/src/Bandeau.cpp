#include "Bandeau.hpp"

#include "Bibliotheque.hpp"
#include "Chargement.hpp"
#include "enums.hpp"

#include <algorithm>

#include <sstream>

namespace {

constexpr float gauche = 808.f;
constexpr float largeurUtile = 134.f;
constexpr float cote = 40.f;
constexpr float pas = 46.f;
constexpr unsigned tailleTexte = 15;
constexpr unsigned tailleMessage = 14;
constexpr float hauteurMessage = 17.f;
constexpr float hautMessage = 356.f;
constexpr std::size_t lignesMessage = 7;

const sf::Color gris(192, 192, 192);
const sf::Color fondCase(224, 224, 224);
const sf::Color marque(255, 190, 0);
const sf::Color sombre(60, 60, 60);
const sf::Color vert(0, 110, 0);
const sf::Color rouge(170, 0, 0);

// The pictures of the pieces, as the board draws them; the floor shows the board's background.
const char* const fichiers[] = {"map.png",  "P1.png",   "P2.png",     "caisse.png",
                                "mine.png", "clef.png", "diamant.png"};
const char* const noms[] = {"floor", "start 1", "start 2", "crate", "mine", "key", "diamond"};

void preparer(sf::Text& texte, const sf::Font& font, unsigned taille, sf::Color couleur,
              sf::Uint32 style, float x, float y) {
    texte.setFont(font);
    texte.setCharacterSize(taille);
    texte.setFillColor(couleur);
    texte.setStyle(style);
    texte.setPosition(x, y);
}

std::string pressions(int n) {
    return std::to_string(n) + (n == 1 ? " press" : " presses");
}

// One player's line of the strip.
std::string resultat(const analyse::Grille& grille, const analyse::Rapport& rapport, int j) {
    const std::string nom = "P" + std::to_string(j + 1) + ": ";
    const auto departs = std::count(grille.begin(), grille.end(), j + 1);
    if (departs == 0) {
        return nom + "no start";
    }
    if (departs > 1) {
        return nom + std::to_string(departs) + " starts";
    }
    if (!rapport.cherche[j]) {
        return nom + "no diamond";
    }
    switch (rapport.recherches[j].issue) {
    case analyse::Issue::Atteint:
        return nom + pressions(rapport.recherches[j].coups);
    case analyse::Issue::Impossible:
        return nom + "cannot score";
    default:
        return nom + "not checked";
    }
}

std::string nomDeSymetrie(analyse::Symetrie s) {
    switch (s) {
    case analyse::Symetrie::Miroir:
        return "mirror";
    case analyse::Symetrie::Retournement:
        return "flip";
    default:
        return "half-turn";
    }
}

std::string lignesIgnorees(const Bibliotheque& bibliotheque) {
    std::vector<int> lignes;
    for (int i = 0; i < bibliotheque.nbLignes(); ++i) {
        if (!Bibliotheque::estPlateau(bibliotheque.lignes()[static_cast<std::size_t>(i)])) {
            lignes.push_back(i + 1);
        }
    }
    if (lignes.empty()) {
        return "No line skipped";
    }
    if (lignes.size() == 1) {
        return "Skipped: line " + std::to_string(lignes[0]);
    }
    if (lignes.size() == 2) {
        return "Skipped: lines " + std::to_string(lignes[0]) + ", " + std::to_string(lignes[1]);
    }
    return "Skipped: " + std::to_string(lignes.size()) + " lines";
}

} // namespace

Bandeau::Bandeau() : fond(sf::Vector2f(150.f, 600.f)) {
    fond.setPosition(800.f, 0.f);
    fond.setFillColor(gris);
    charger(font, "asset/font/police.ttf", "Erreur de chargement de la police");
    const float hauteurs[] = {150.f, 318.f, 480.f};
    for (std::size_t i = 0; i < separateurs.size(); ++i) {
        separateurs[i].setSize(sf::Vector2f(largeurUtile, 1.f));
        separateurs[i].setPosition(gauche, hauteurs[i]);
        separateurs[i].setFillColor(sf::Color(150, 150, 150));
    }

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The board's own pieces report a missing picture; the palette only shows it.
        sf::Image image;
        if (Chargement::lireImage(std::string("asset/img/") + fichiers[i],
                                  i == 0 ? UsageImage::Ecran : UsageImage::Piece, image)) {
            images[i].loadFromImage(image);
        }
        const float x = gauche + 1.f + pas * static_cast<float>(i % 3);
        const float y = 10.f + pas * static_cast<float>(i / 3);
        Case& c = cases[i];
        c.cadre.setSize(sf::Vector2f(cote, cote));
        c.cadre.setPosition(x, y);
        c.cadre.setFillColor(fondCase);
        c.cadre.setOutlineColor(marque);
        c.image.setTexture(images[i], true);
        const sf::Vector2u taille = images[i].getSize();
        if (taille.x > 0 && taille.y > 0) {
            // The floor shows a cell of the background, the pieces their whole picture.
            if (i == 0 && taille.x >= 100 && taille.y >= 100) {
                c.image.setTextureRect(sf::IntRect(50, 50, 50, 50));
            }
            const sf::FloatRect rect = c.image.getLocalBounds();
            c.image.setScale((cote - 8.f) / rect.width, (cote - 8.f) / rect.height);
        }
        c.image.setPosition(x + 4.f, y + 4.f);
        preparer(c.chiffre, font, 12, sf::Color::Black, sf::Text::Bold, x + 2.f, y + 1.f);
        c.chiffre.setString(std::to_string(pieces[i]));
        c.chiffre.setOutlineColor(sf::Color::White);
        c.chiffre.setOutlineThickness(1.5f);
    }
    preparer(nomChoix, font, tailleTexte, sf::Color::Black, sf::Text::Bold, gauche + 50.f, 112.f);

    preparer(numero, font, 20, sf::Color::Black, sf::Text::Bold, gauche, 156.f);
    preparer(joueur1, font, tailleTexte, sf::Color::Blue, sf::Text::Bold, gauche, 190.f);
    preparer(joueur2, font, tailleTexte, sf::Color::Red, sf::Text::Bold, gauche, 210.f);
    preparer(equite, font, tailleTexte, vert, sf::Text::Bold, gauche, 236.f);
    preparer(symetrie, font, tailleTexte, sf::Color::Black, sf::Text::Regular, gauche, 260.f);
    preparer(ignorees, font, tailleTexte, sombre, sf::Text::Regular, gauche, 286.f);
    preparer(etat, font, tailleTexte, sombre, sf::Text::Bold, gauche, 326.f);

    const char* const touches[] = {"PgUp PgDn  browse",        "Ctrl+N new  Ctrl+D copy",
                                   "Ctrl+Del  delete board",   "M  mirror left half",
                                   "Ctrl+Z undo  Ctrl+Y redo", "Ctrl+S save  Esc quit"};
    float y = 488.f;
    for (const char* touche : touches) {
        aide.emplace_back();
        preparer(aide.back(), font, 13, sombre, sf::Text::Regular, gauche, y);
        ecrire(aide.back(), touche, 13);
        y += 17.f;
    }
    setChoix(0);
    setModifiee(false);
}

int Bandeau::pieceSous(sf::Vector2f point) const {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (cases[i].cadre.getGlobalBounds().contains(point)) {
            return pieces[i];
        }
    }
    return -1;
}

void Bandeau::setChoix(int piece) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool choisie = pieces[i] == piece;
        cases[i].cadre.setOutlineThickness(choisie ? 3.f : 0.f);
        if (choisie) {
            ecrire(nomChoix, noms[i]);
        }
    }
}

void Bandeau::setPlateau(int plateau, int nbPlateaux) {
    ecrire(numero, "board " + std::to_string(plateau + 1) + " / " + std::to_string(nbPlateaux), 20);
}

void Bandeau::setFigures(const analyse::Grille* grille, const analyse::Rapport* rapport,
                         bool jouable) {
    if (grille == nullptr || rapport == nullptr) {
        ecrire(joueur1, "");
        ecrire(joueur2, "");
        equite.setFillColor(rouge);
        ecrire(equite, "No board: Ctrl+N");
        ecrire(symetrie, "");
        return;
    }
    const analyse::Rapport& r = *rapport;
    ecrire(joueur1, resultat(*grille, r, 0));
    ecrire(joueur2, resultat(*grille, r, 1));
    const bool egaux = r.recherches[0].issue == analyse::Issue::Atteint &&
                       r.recherches[1].issue == analyse::Issue::Atteint &&
                       r.recherches[0].coups == r.recherches[1].coups;
    equite.setFillColor(jouable && egaux ? vert : rouge);
    ecrire(equite, !jouable ? "Not playable" : egaux ? "Fair" : "Unfair");
    std::string symetries;
    for (const analyse::Symetrie s : analyse::lesSymetries) {
        if (r.symetries & analyse::bit(s)) {
            symetries += (symetries.empty() ? "Symmetry: " : ", ") + nomDeSymetrie(s);
        }
    }
    ecrire(symetrie, symetries.empty() ? "No symmetry" : symetries);
}

void Bandeau::setIgnorees(const Bibliotheque& bibliotheque) {
    ecrire(ignorees, lignesIgnorees(bibliotheque));
}

void Bandeau::setModifiee(bool modifiee) {
    etat.setFillColor(modifiee ? rouge : sombre);
    ecrire(etat, modifiee ? "Unsaved changes" : "Nothing unsaved");
}

void Bandeau::setMessage(const std::string& texte) {
    // Word by word onto as many lines as it takes; a word wider than the strip (a path) is cut.
    message.clear();
    sf::Text ligne;
    preparer(ligne, font, tailleMessage, sf::Color::Black, sf::Text::Regular, gauche, 0.f);
    auto tient = [&](const std::string& chaine) {
        ligne.setString(chaine);
        return ligne.getLocalBounds().width <= largeurUtile;
    };
    std::string courante;
    auto finirLigne = [&] {
        if (!courante.empty() && message.size() < lignesMessage) {
            ligne.setString(courante);
            ligne.setPosition(gauche,
                              hautMessage + hauteurMessage * static_cast<float>(message.size()));
            message.push_back(ligne);
        }
        courante.clear();
    };
    std::istringstream mots(texte);
    std::string mot;
    while (mots >> mot) {
        if (const std::string essai = courante.empty() ? mot : courante + " " + mot; tient(essai)) {
            courante = essai;
            continue;
        }
        finirLigne();
        for (const char c : mot) {
            if (!courante.empty() && !tient(courante + c)) {
                finirLigne();
            }
            courante += c;
        }
    }
    finirLigne();
}

void Bandeau::ecrire(sf::Text& texte, const std::string& chaine, unsigned taille) {
    texte.setString(chaine);
    texte.setCharacterSize(taille);
    while (taille > 8 && texte.getLocalBounds().width > largeurUtile) {
        texte.setCharacterSize(--taille);
    }
}

void Bandeau::draw(sf::RenderTarget& cible, sf::RenderStates etats) const {
    cible.draw(fond, etats);
    for (const sf::RectangleShape& separateur : separateurs) {
        cible.draw(separateur, etats);
    }
    for (const Case& c : cases) {
        cible.draw(c.cadre, etats);
        cible.draw(c.image, etats);
        cible.draw(c.chiffre, etats);
    }
    for (const sf::Text* texte :
         {&nomChoix, &numero, &joueur1, &joueur2, &equite, &symetrie, &ignorees, &etat}) {
        cible.draw(*texte, etats);
    }
    for (const sf::Text& ligne : message) {
        cible.draw(ligne, etats);
    }
    for (const sf::Text& ligne : aide) {
        cible.draw(ligne, etats);
    }
}
