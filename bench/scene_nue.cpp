/*
 * Rebuilds the game's window, board and score panel from plain SFML objects. A board line is read
 * cell by cell: its code picks a picture, and its index gives the position. The match scene loads
 * everything when constructed, so drawing only replays ready sprites, shapes and texts. Sprites,
 * shapes and texts point to their textures and font, which must therefore outlive them and stay at
 * the same address.
 */
#include "scene_nue.hpp"

namespace {

constexpr int nbCases = 140;
constexpr int nbColonnes = 14;

// Cell k of a board line stands at the top-left corner of its 50-pixel square.
void placer(sf::Sprite& sprite, int k) {
    // The board has a 50-pixel margin: cell 17 is column 3, row 1, so it goes to (200, 100).
    sprite.setPosition(static_cast<float>(50 * (k % nbColonnes) + 50),
                       static_cast<float>(50 * (k / nbColonnes) + 50));
}

void charger(PieceNue& piece, const char* image, int k) {
    piece.texture.loadFromFile(image);
    // The sprite keeps only a pointer to this texture, so a piece must not be moved once loaded;
    // the lists hold pieces by unique_ptr, which lets the vector grow without moving them.
    piece.sprite.setTexture(piece.texture);
    placer(piece.sprite, k);
}

void preparer(sf::Text& texte, const sf::Font& police, const char* chaine, unsigned taille,
              sf::Color couleur, sf::Uint32 style, float x, float y) {
    texte.setString(chaine);
    texte.setFont(police);
    texte.setCharacterSize(taille);
    texte.setFillColor(couleur);
    texte.setStyle(style);
    texte.setPosition(x, y);
}

} // namespace

void ouvrirFenetreNue(sf::RenderWindow& fenetre, bool icone) {
    fenetre.create(sf::VideoMode(950, 600, 32), "Tarvelin", sf::Style::Default);
    fenetre.setKeyRepeatEnabled(false);
    fenetre.close();
    fenetre.create(sf::VideoMode::getDesktopMode(), "Tarvelin", sf::Style::Fullscreen);
    // Creating the window again resets its view and key repeat, so both are set after the last
    // create. The view keeps scene coordinates at 950 by 600 whatever the desktop size.
    fenetre.setView(sf::View(sf::FloatRect(0.f, 0.f, 950.f, 600.f)));
    fenetre.setKeyRepeatEnabled(false);
    sf::Image image;
    if (icone && image.loadFromFile("icone.png")) {
        fenetre.setIcon(image.getSize().x, image.getSize().y, image.getPixelsPtr());
    }
}

const char* imagePiece(char code) {
    switch (code) {
    case '0':
    case '1':
    case '2':
        return nullptr;
    case '3':
        return "asset/img/caisse.png";
    case '4':
        return "asset/img/mine.png";
    case '5':
        return "asset/img/clef.png";
    // Any code not listed above gives a diamond, not just '9'.
    default:
        return "asset/img/diamant.png";
    }
}

std::vector<std::unique_ptr<PieceNue>> chargerPiecesNues(const std::string& ligne) {
    std::vector<std::unique_ptr<PieceNue>> pieces;
    for (int k = 0; k < nbCases; ++k) {
        // at() throws if the line has fewer than 140 characters; anything beyond them is ignored.
        if (const char* image = imagePiece(ligne.at(static_cast<std::size_t>(k)))) {
            auto piece = std::make_unique<PieceNue>();
            charger(*piece, image, k);
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

ScenePartieNue::ScenePartieNue(const std::string& ligne) : fond(sf::Vector2f(800.f, 600.f)) {
    textureFond.loadFromFile("asset/img/map.png");
    fond.setTexture(&textureFond);
    for (int k = 0; k < nbCases; ++k) {
        // A cell without a picture still gets an entry, so the index in cases equals the cell
        // number.
        auto piece = std::make_unique<PieceNue>();
        if (const char* image = imagePiece(ligne.at(static_cast<std::size_t>(k)))) {
            charger(*piece, image, k);
        }
        cases.push_back(std::move(piece));
    }
    // The line must contain both '1' and '2', because the index found is used directly as the
    // pawn's cell.
    charger(pion1, "asset/img/P1.png", static_cast<int>(ligne.find('1')));
    charger(pion2, "asset/img/P2.png", static_cast<int>(ligne.find('2')));
}

PanneauNu::PanneauNu() : fond(sf::Vector2f(150.f, 600.f)) {
    fond.setFillColor(sf::Color(192, 192, 192));
    // The strip begins where the 800-pixel board background ends and fills the scene to 950.
    fond.setPosition(800.f, 0.f);
    police.loadFromFile("asset/font/police.ttf");
    const sf::Uint32 titre = sf::Text::Bold | sf::Text::Underlined;
    preparer(textes[0], police, "SCORE :", 24, sf::Color::Black, titre, 840.f, 20.f);
    preparer(textes[1], police, "Joueur 1:  0", 16, sf::Color::Blue, sf::Text::Bold, 820.f, 75.f);
    preparer(textes[2], police, "Joueur 2:  0", 16, sf::Color::Red, sf::Text::Bold, 820.f, 100.f);
    preparer(textes[3], police, "Temps restant:", 20, sf::Color::Black, titre, 830.f, 160.f);
    preparer(textes[4], police, "60s", 30, sf::Color::Magenta, sf::Text::Bold, 865.f, 185.f);
}

void PanneauNu::dessiner(sf::RenderWindow& fenetre) const {
    fenetre.draw(fond);
    for (const sf::Text& texte : textes) {
        fenetre.draw(texte);
    }
}

void ScenePartieNue::dessiner(sf::RenderWindow& fenetre) {
    fenetre.clear(sf::Color::Black);
    fenetre.draw(fond);
    for (const auto& piece : cases) {
        fenetre.draw(piece->sprite);
    }
    // Pawns are drawn after the cells so that they appear on top of them.
    fenetre.draw(pion1.sprite);
    fenetre.draw(pion2.sprite);
    panneau.dessiner(fenetre);
    fenetre.display();
}
