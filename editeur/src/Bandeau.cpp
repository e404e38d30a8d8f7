#include "Bandeau.hpp"

#include "Bibliotheque.hpp"
#include "Chargement.hpp"
#include "Recherche.hpp"
#include "Texte.hpp"
#include "enums.hpp"

#include <algorithm>
#include <sstream>

namespace {

constexpr float gauche = 808.f;
constexpr float largeurUtile = 134.f;
constexpr float cote = 40.f;
constexpr float pas = 46.f;
constexpr float cellule = 50.f;

const sf::Color gris(192, 192, 192);
const sf::Color fondCase(224, 224, 224);
const sf::Color marque(255, 190, 0);
const sf::Color sombre(60, 60, 60);
const sf::Color vert(0, 110, 0);
const sf::Color rouge(170, 0, 0);
const sf::Color orange(230, 120, 0);

// The pictures of the pieces, as the board draws them; the floor shows the board's background.
const char* const fichiers[] = {"map.png",  "P1.png",   "P2.png",     "caisse.png",
                                "mine.png", "clef.png", "diamant.png"};
const char* const noms[] = {"sol", "départ 1", "départ 2", "caisse", "mine", "clef", "diamant"};

void preparer(sf::Text& texte, const sf::Font& font, unsigned taille, sf::Color couleur,
              sf::Uint32 style, float x, float y) {
    texte.setFont(font);
    texte.setCharacterSize(taille);
    texte.setFillColor(couleur);
    texte.setStyle(style);
    texte.setPosition(x, y);
}

// One player's line of the strip.
// Without a report, the search is still running.
std::string resultat(const analyse::Grille& grille, const analyse::Rapport* rapport, int j) {
    const std::string nom = "J" + std::to_string(j + 1) + " : ";
    const auto departs = std::count(grille.begin(), grille.end(), j + 1);
    if (departs == 0) {
        return nom + "aucun départ";
    }
    if (departs > 1) {
        return nom + std::to_string(departs) + " départs";
    }
    if (rapport == nullptr) {
        return nom + "calcul…";
    }
    if (!rapport->cherche[j]) {
        return nom + "aucun diamant";
    }
    switch (rapport->recherches[j].issue) {
    case analyse::Issue::Atteint:
        return nom + analyse::coups(rapport->recherches[j].coups);
    case analyse::Issue::Impossible:
        return nom + "ne peut pas marquer";
    default:
        return nom + "pas de chiffre";
    }
}

// Why a player has no figure, when the search could not give one.
std::string sansChiffre(const analyse::Rapport& rapport) {
    for (int j = 0; j < 2; ++j) {
        if (!rapport.cherche[j]) {
            continue;
        }
        switch (rapport.recherches[j].issue) {
        case analyse::Issue::TropDObjets:
            return "Plus de " + std::to_string(analyse::nbObjetsMax) +
                   " clefs et mines : pas de recherche.";
        case analyse::Issue::TropDEtats:
            return "Recherche abandonnée : trop de chemins.";
        default:
            break;
        }
    }
    return "";
}

std::string lignesIgnorees(const Bibliotheque& bibliotheque) {
    std::vector<int> lignes;
    for (int i = 0; i < bibliotheque.nbLignes(); ++i) {
        if (!Bibliotheque::estPlateau(bibliotheque.lignes()[static_cast<std::size_t>(i)])) {
            lignes.push_back(i + 1);
        }
    }
    if (lignes.empty()) {
        return "Aucune ligne ignorée";
    }
    if (lignes.size() == 1) {
        return "Ignorée : ligne " + std::to_string(lignes[0]);
    }
    if (lignes.size() == 2) {
        return "Ignorées : lignes " + std::to_string(lignes[0]) + ", " + std::to_string(lignes[1]);
    }
    return "Ignorées : " + std::to_string(lignes.size()) + " lignes";
}

} // namespace

Bandeau::Bandeau(bool livres) : fond(sf::Vector2f(150.f, 600.f)) {
    fond.setPosition(800.f, 0.f);
    fond.setFillColor(gris);
    charger(font, "asset/font/police.ttf", "Erreur de chargement de la police");
    const float hauteurs[] = {150.f, 318.f, 390.f};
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
        c.image = apercu(pieces[i]);
        c.image.scale((cote - 8.f) / cellule, (cote - 8.f) / cellule);
        c.image.setPosition(x + 4.f, y + 4.f);
        preparer(c.chiffre, font, 12, sf::Color::Black, sf::Text::Bold, x + 2.f, y + 1.f);
        c.chiffre.setString(std::to_string(pieces[i]));
        c.chiffre.setOutlineColor(sf::Color::White);
        c.chiffre.setOutlineThickness(1.5f);
    }
    preparer(nomChoix, font, 15, sf::Color::Black, sf::Text::Bold, gauche + 50.f, 112.f);

    preparer(numero, font, 18, sf::Color::Black, sf::Text::Bold, gauche, 154.f);
    preparer(joueur1, font, 14, sf::Color::Blue, sf::Text::Bold, gauche, 178.f);
    preparer(joueur2, font, 14, sf::Color::Red, sf::Text::Bold, gauche, 195.f);
    preparer(equite, font, 14, vert, sf::Text::Bold, gauche, 213.f);
    voyant.setSize(sf::Vector2f(12.f, 12.f));
    voyant.setPosition(gauche + largeurUtile - 12.f, 216.f);
    preparer(symetrie, font, 13, sf::Color::Black, sf::Text::Regular, gauche, 232.f);
    preparer(ignorees, font, 13, sombre, sf::Text::Regular, gauche, 249.f);
    preparer(etat, font, 14, sombre, sf::Text::Bold, gauche, 266.f);

    const std::vector<std::string> touches = {"0 à 5, 9 : pièce à peindre",
                                              "Clic gauche : peindre",
                                              "Clic droit : remettre du sol",
                                              "Pg.Suiv / Pg.Préc : plateaux",
                                              "Ctrl+N : nouveau plateau",
                                              "Ctrl+D : copier le plateau",
                                              "Ctrl+Suppr : le supprimer",
                                              "M, R, T : symétries",
                                              "Ctrl+Z : annuler",
                                              "Ctrl+Y : refaire",
                                              "Ctrl+S : enregistrer",
                                              "F5 : essayer dans le jeu",
                                              "F1 : aide    Échap : quitter",
                                              livres ? "Tab : plateaux livrés" : ""};
    float y = 394.f;
    for (const std::string& touche : touches) {
        aide.emplace_back();
        preparer(aide.back(), font, 13, sombre, sf::Text::Bold, gauche, y);
        ecrire(aide.back(), touche, 13);
        y += 14.4f;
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

sf::Sprite Bandeau::apercu(int piece) const {
    const auto i =
        static_cast<std::size_t>(std::find(pieces.begin(), pieces.end(), piece) - pieces.begin());
    sf::Sprite sprite;
    if (i >= pieces.size()) {
        return sprite;
    }
    sprite.setTexture(images[i], true);
    const sf::Vector2u taille = images[i].getSize();
    if (taille.x == 0 || taille.y == 0) {
        return sprite;
    }
    // The floor is a cell of the background, a piece its whole picture.
    if (piece == VIDE && taille.x >= 100 && taille.y >= 100) {
        sprite.setTextureRect(sf::IntRect(50, 50, 50, 50));
    }
    const sf::FloatRect rect = sprite.getLocalBounds();
    sprite.setScale(cellule / rect.width, cellule / rect.height);
    return sprite;
}

void Bandeau::setChoix(int piece) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool choisie = pieces[i] == piece;
        cases[i].cadre.setOutlineThickness(choisie ? 3.f : 0.f);
        if (choisie) {
            ecrire(nomChoix, noms[i], 15);
        }
    }
}

void Bandeau::setPlateau(int plateau, int nbPlateaux, bool livre) {
    ecrire(numero,
           std::string(livre ? "Livré " : "Plateau ") + std::to_string(plateau + 1) + " / " +
               std::to_string(nbPlateaux),
           18);
}

void Bandeau::setAucunPlateau() {
    ecrire(numero, "Aucun plateau", 18);
    ecrire(joueur1, "", 14);
    ecrire(joueur2, "", 14);
    equite.setFillColor(rouge);
    ecrire(equite, "Ctrl+N : en créer un", 14);
    setVoyant(rouge);
    raison.clear();
    ecrire(symetrie, "", 13);
}

void Bandeau::setCalcul(const analyse::Grille& grille) {
    ecrire(joueur1, resultat(grille, nullptr, 0), 14);
    ecrire(joueur2, resultat(grille, nullptr, 1), 14);
    equite.setFillColor(orange);
    ecrire(equite, "calcul…", 14);
    setVoyant(orange);
    raison.clear();
    ecrire(symetrie, "", 13);
}

void Bandeau::setFigures(const analyse::Grille& grille, const analyse::Rapport& r, bool jouable) {
    ecrire(joueur1, resultat(grille, &r, 0), 14);
    ecrire(joueur2, resultat(grille, &r, 1), 14);
    const bool egaux = r.recherches[0].issue == analyse::Issue::Atteint &&
                       r.recherches[1].issue == analyse::Issue::Atteint &&
                       r.recherches[0].coups == r.recherches[1].coups;
    const bool juste = jouable && egaux;
    const std::string pourquoi = sansChiffre(r);
    equite.setFillColor(juste ? vert : rouge);
    ecrire(equite,
           !pourquoi.empty() ? "Non vérifiable"
           : !jouable        ? "Injouable"
           : egaux           ? "Équitable"
                             : "Inéquitable",
           14);
    setVoyant(juste ? vert : rouge);
    ecrireSurLignes(raison, pourquoi, 285.f, 2, 12, rouge);
    std::string symetries;
    for (const analyse::Symetrie s : analyse::lesSymetries) {
        if (r.symetries & analyse::bit(s)) {
            symetries +=
                (symetries.empty() ? "Symétrie : " : ", ") + std::string(analyse::nomSymetrie(s));
        }
    }
    ecrire(symetrie, symetries.empty() ? "Aucune symétrie" : symetries, 13);
}

void Bandeau::setIgnorees(const Bibliotheque& bibliotheque) {
    ecrire(ignorees, lignesIgnorees(bibliotheque), 13);
}

void Bandeau::setModifiee(bool modifiee) {
    etat.setFillColor(modifiee ? rouge : sombre);
    ecrire(etat, modifiee ? "Non enregistré" : "Tout est enregistré", 14);
}

void Bandeau::setMessage(const std::string& texte) {
    ecrireSurLignes(message, texte, 323.f, 4, 13, sf::Color::Black);
}

void Bandeau::setVoyant(sf::Color couleur) {
    voyant.setFillColor(couleur);
}

void Bandeau::ecrireSurLignes(std::vector<sf::Text>& lignes, const std::string& texte, float haut,
                              std::size_t nbLignes, unsigned taille, sf::Color couleur) {
    lignes.clear();
    sf::Text ligne;
    preparer(ligne, font, taille, couleur, sf::Text::Regular, gauche, 0.f);
    auto tient = [&](const std::string& chaine) {
        ligne.setString(texteUtf8(chaine));
        return ligne.getLocalBounds().width <= largeurUtile;
    };
    std::string courante;
    auto finirLigne = [&] {
        if (!courante.empty() && lignes.size() < nbLignes) {
            ligne.setString(texteUtf8(courante));
            ligne.setPosition(gauche, haut + (static_cast<float>(taille) + 3.f) *
                                                 static_cast<float>(lignes.size()));
            lignes.push_back(ligne);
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
        // Cut between characters, never inside one: a UTF-8 continuation byte stays with it.
        for (std::size_t i = 0; i < mot.size();) {
            std::size_t n = 1;
            while (i + n < mot.size() && (static_cast<unsigned char>(mot[i + n]) & 0xC0) == 0x80) {
                ++n;
            }
            const std::string caractere = mot.substr(i, n);
            if (!courante.empty() && !tient(courante + caractere)) {
                finirLigne();
            }
            courante += caractere;
            i += n;
        }
    }
    finirLigne();
}

void Bandeau::ecrire(sf::Text& texte, const std::string& chaine, unsigned taille) {
    texte.setString(texteUtf8(chaine));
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
    cible.draw(voyant, etats);
    for (const auto* lignes : {&raison, &message, &aide}) {
        for (const sf::Text& ligne : *lignes) {
            cible.draw(ligne, etats);
        }
    }
}
