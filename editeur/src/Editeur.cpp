#include "Editeur.hpp"

#include "Fichiers.hpp"
#include "enums.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>

namespace {

constexpr const char* titre = "Tarvelin board editor";

std::optional<int> chiffre(sf::Keyboard::Key code) {
    if (code >= sf::Keyboard::Num0 && code <= sf::Keyboard::Num9) {
        return code - sf::Keyboard::Num0;
    }
    if (code >= sf::Keyboard::Numpad0 && code <= sf::Keyboard::Numpad9) {
        return code - sf::Keyboard::Numpad0;
    }
    return std::nullopt;
}

// The cell under a scene point, in reading order, or -1 off the grid.
int caseSous(sf::Vector2f point) {
    if (point.x < 50.f || point.y < 50.f) {
        return -1;
    }
    const int colonne = static_cast<int>((point.x - 50.f) / 50.f);
    const int ligne = static_cast<int>((point.y - 50.f) / 50.f);
    if (colonne >= analyse::nbColonnes || ligne >= analyse::nbLignes) {
        return -1;
    }
    return ligne * analyse::nbColonnes + colonne;
}

// Painting a start moves that player's start: the old one becomes floor.
bool peindreCase(analyse::Grille& grille, int k, int piece) {
    if (grille[static_cast<std::size_t>(k)] == piece) {
        return false;
    }
    if (piece == JOUEUR1 || piece == JOUEUR2) {
        std::replace(grille.begin(), grille.end(), piece, static_cast<int>(VIDE));
    }
    grille[static_cast<std::size_t>(k)] = piece;
    return true;
}

} // namespace

Editeur::Editeur(std::string chemin, Bibliotheque bibliotheque, const std::string& message)
    : chemin(std::move(chemin)), bibliotheque(std::move(bibliotheque)), pion1(0, 0, JOUEUR1),
      pion2(0, 0, JOUEUR2) {
    fenetre.create(sf::VideoMode(950, 600, 32), titre, sf::Style::Default);
    fenetre.centrer();
    fenetre.setKeyRepeatEnabled(false);
    // A drawing program waits for the player: no need to draw faster than the screen shows.
    fenetre.setFramerateLimit(30);
    bandeau.setChoix(choix);
    bandeau.setMessage(message);
    montrer(0);
}

void Editeur::executer() {
    while (fenetre.isOpen()) {
        sf::Event evenement;
        while (fenetre.pollEvent(evenement)) {
            traiter(evenement);
        }
        fenetre.clear(sf::Color(0, 0, 0, 255));
        fenetre.afficher(carte);
        for (const int j : {0, 1}) {
            const int joueur = j + 1;
            if (std::count(grille.begin(), grille.end(), joueur) > 0 && courant >= 0) {
                fenetre.afficher(j == 0 ? static_cast<sf::Sprite&>(pion1) : pion2);
            }
        }
        fenetre.draw(bandeau);
        fenetre.display();
    }
}

void Editeur::traiter(const sf::Event& evenement) {
    switch (evenement.type) {
    case sf::Event::Closed:
        quitter();
        break;
    case sf::Event::KeyPressed:
        finirTrait();
        touche(evenement.key);
        break;
    case sf::Event::MouseButtonPressed:
        commencerTrait(evenement.mouseButton.button,
                       scene(evenement.mouseButton.x, evenement.mouseButton.y));
        break;
    case sf::Event::MouseMoved:
        if (trait) {
            peindre(scene(evenement.mouseMove.x, evenement.mouseMove.y));
        }
        break;
    case sf::Event::MouseButtonReleased:
        if (trait && evenement.mouseButton.button == boutonTrait) {
            finirTrait();
        }
        break;
    case sf::Event::LostFocus:
        finirTrait();
        break;
    default:
        break;
    }
}

void Editeur::touche(const sf::Event::KeyEvent& touche) {
    if (const auto n = chiffre(touche.code)) {
        if (std::find(Bandeau::pieces.begin(), Bandeau::pieces.end(), *n) !=
            Bandeau::pieces.end()) {
            choix = *n;
            bandeau.setChoix(choix);
        }
        return;
    }
    switch (touche.code) {
    case sf::Keyboard::PageDown:
        montrer(courant + 1);
        break;
    case sf::Keyboard::PageUp:
        montrer(courant - 1);
        break;
    case sf::Keyboard::M:
        symetriser();
        break;
    case sf::Keyboard::Escape:
        quitter();
        break;
    default:
        break;
    }
    if (!touche.control) {
        return;
    }
    switch (touche.code) {
    case sf::Keyboard::N:
        nouveau(false);
        break;
    case sf::Keyboard::D:
        nouveau(true);
        break;
    case sf::Keyboard::Delete:
        supprimer();
        break;
    case sf::Keyboard::Z:
        annuler(false);
        break;
    case sf::Keyboard::Y:
        annuler(true);
        break;
    case sf::Keyboard::S:
        enregistrer();
        break;
    default:
        break;
    }
}

void Editeur::commencerTrait(sf::Mouse::Button bouton, sf::Vector2f point) {
    if (trait || (bouton != sf::Mouse::Left && bouton != sf::Mouse::Right)) {
        return;
    }
    if (const int piece = bandeau.pieceSous(point); piece >= 0 && bouton == sf::Mouse::Left) {
        choix = piece;
        bandeau.setChoix(choix);
        return;
    }
    if (courant < 0) {
        return;
    }
    trait = true;
    boutonTrait = bouton;
    peindre(point);
}

void Editeur::peindre(sf::Vector2f point) {
    const int k = caseSous(point);
    const int piece = boutonTrait == sf::Mouse::Left ? choix : static_cast<int>(VIDE);
    if (k >= 0 && peindreCase(grille, k, piece)) {
        actualiserPlateau();
    }
}

void Editeur::finirTrait() {
    if (!trait) {
        return;
    }
    trait = false;
    if (bibliotheque.modifier(courant, grille)) {
        apresChangement(courant, "");
    }
}

void Editeur::nouveau(bool copie) {
    if (copie && courant < 0) {
        return;
    }
    if (bibliotheque.nbLignes() >= analyse::nbCartesMax) {
        dire("The library is full: the game reads " + std::to_string(analyse::nbCartesMax) +
             " lines.");
        return;
    }
    analyse::Grille nouvelle{};
    nouvelle.fill(VIDE);
    const int plateau = bibliotheque.inserer(courant, copie ? grille : nouvelle);
    apresChangement(plateau, copie ? "Board " + std::to_string(courant + 1) + " copied."
                                   : "New empty board.");
}

void Editeur::supprimer() {
    if (courant < 0) {
        return;
    }
    const int supprime = courant;
    apresChangement(bibliotheque.supprimer(courant),
                    "Board " + std::to_string(supprime + 1) + " deleted.");
}

void Editeur::symetriser() {
    if (courant < 0) {
        return;
    }
    if (bibliotheque.modifier(courant, analyse::miroirGaucheSurDroite(grille))) {
        apresChangement(courant, "Left half mirrored onto the right half.");
    } else {
        dire("Already left-right symmetric.");
    }
}

void Editeur::annuler(bool retablir) {
    if (retablir ? !bibliotheque.peutRetablir() : !bibliotheque.peutAnnuler()) {
        dire(retablir ? "Nothing to redo." : "Nothing to undo.");
        return;
    }
    const int plateau = retablir ? bibliotheque.retablir() : bibliotheque.annuler();
    apresChangement(plateau, retablir ? "Redone." : "Undone.");
}

void Editeur::enregistrer() {
    if (const std::string refus = controle.refus(bibliotheque); !refus.empty()) {
        dire("Not saved: " + refus + ".");
        return;
    }
    if (const std::string erreur = ::enregistrer(chemin, bibliotheque.octets()); !erreur.empty()) {
        dire("Not saved: " + erreur);
        return;
    }
    bibliotheque.marquerEnregistree();
    averti = false;
    std::string message = "Saved to " + std::filesystem::path(chemin).filename().string() + ".";
    int injustes = 0;
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        const analyse::Rapport& r = controle.rapport(bibliotheque.grille(n));
        injustes += r.recherches[0].coups != r.recherches[1].coups ? 1 : 0;
    }
    if (injustes > 0) {
        message += " Warning: " + std::to_string(injustes) +
                   (injustes == 1 ? " board is unfair." : " boards are unfair.");
    }
    dire(message);
    actualiserBandeau();
}

void Editeur::quitter() {
    if (bibliotheque.modifiee() && !averti) {
        averti = true;
        dire("Unsaved changes! Escape again to quit without saving.");
        return;
    }
    fenetre.close();
}

void Editeur::montrer(int plateau) {
    courant =
        std::clamp(plateau, bibliotheque.nbPlateaux() > 0 ? 0 : -1, bibliotheque.nbPlateaux() - 1);
    if (courant >= 0) {
        grille = bibliotheque.grille(courant);
    } else {
        grille.fill(VIDE);
    }
    actualiserPlateau();
    actualiserBandeau();
}

void Editeur::apresChangement(int plateau, const std::string& message) {
    averti = false;
    montrer(plateau);
    if (!message.empty()) {
        dire(message);
    }
}

void Editeur::actualiserPlateau() {
    for (int k = 0; k < analyse::nbCases; ++k) {
        const int i = k / analyse::nbColonnes;
        const int j = k % analyse::nbColonnes;
        const int code = grille[static_cast<std::size_t>(k)];
        // Only changed cells get a new piece: each piece reads its picture from disk.
        if (!vuePrete || carte.get(i, j) != code) {
            carte.set(i, j, code);
        }
        if (code == JOUEUR1) {
            pion1.setXY(i, j);
        } else if (code == JOUEUR2) {
            pion2.setXY(i, j);
        }
    }
    vuePrete = true;
}

void Editeur::actualiserBandeau() {
    bandeau.setPlateau(courant, bibliotheque.nbPlateaux());
    bandeau.setIgnorees(bibliotheque);
    bandeau.setModifiee(bibliotheque.modifiee());
    if (courant < 0) {
        bandeau.setFigures(nullptr, nullptr, false);
    } else {
        bandeau.setFigures(&grille, &controle.rapport(grille), controle.refus(grille).empty());
    }
}

void Editeur::dire(const std::string& message) {
    bandeau.setMessage(message);
    std::cout << message << std::endl;
}

sf::Vector2f Editeur::scene(int x, int y) const {
    return fenetre.mapPixelToCoords(sf::Vector2i(x, y));
}
