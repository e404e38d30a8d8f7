#include "Fenetre.hpp"

#include "Carte.hpp"
#include "Chargement.hpp"
#include "Menu.hpp"
#include "enums.hpp"

namespace {
const sf::Vector2f tailleScene(950.f, 600.f);
const sf::Color noir(0, 0, 0, 255);
} // namespace

Fenetre::Fenetre() : pleinEcran(false) {}

Fenetre::Fenetre(sf::VideoMode modeVideo, sf::String titreFenetre)
    : sf::RenderWindow(modeVideo, titreFenetre, sf::Style::Default), pleinEcran(false) {
    setKeyRepeatEnabled(false);
    togglePleinEcran();
}

void Fenetre::togglePleinEcran() {
    close();
    if (pleinEcran) {
        create(sf::VideoMode(950, 600, 32), "Tarvelin", sf::Style::Default);
    } else {
        create(sf::VideoMode::getDesktopMode(), "Tarvelin", sf::Style::Fullscreen);
        setView(sf::View(sf::FloatRect(0.f, 0.f, tailleScene.x, tailleScene.y)));
    }
    setKeyRepeatEnabled(false);

    sf::Image icone;
    if (charger(icone, "icone.png", "Erreur lors du chargement de l'icone")) {
        // The picture's own size: a larger or smaller icon must not be read as 32 by 32.
        setIcon(icone.getSize().x, icone.getSize().y, icone.getPixelsPtr());
    }
    pleinEcran = !pleinEcran;
}

void Fenetre::gestionToucheMenu(Menu& menu, sf::Keyboard::Key& keyCode) {
    switch (keyCode) {
    case sf::Keyboard::Down:
    case sf::Keyboard::S:
        menu.suivant();
        break;
    case sf::Keyboard::Up:
    case sf::Keyboard::Z:
    case sf::Keyboard::W:
        menu.precedant();
        break;
    case sf::Keyboard::Return:
    case sf::Keyboard::Space:
        switch (menu.getElemSelect()) {
        case UN_JOUEUR:
        case DEUX_JOUEURS_ONLINE:
            afficherInterfaceIndisponible();
            break;
        case AIDE:
            afficherAide();
            break;
        case QUITTER:
            close();
            break;
        default:
            break;
        }
        break;
    case sf::Keyboard::Escape:
        close();
        break;
    case sf::Keyboard::Tab:
        togglePleinEcran();
        break;
    default:
        break;
    }
}

void Fenetre::afficher(sf::Sprite& sprite) {
    draw(sprite);
}

void Fenetre::afficher(Menu& menu) {
    draw(menu.getBackground());
    draw(menu.getFocus());
}

void Fenetre::afficher(Carte& carte) {
    draw(carte.getFondEcran());
    for (auto& ligne : carte.matriceSprite) {
        for (sf::Sprite* piece : ligne) {
            if (piece != nullptr) {
                draw(*piece);
            }
        }
    }
}

void Fenetre::afficherAide() {
    afficherImage("asset/img/aide.png", "Erreur lors du chargement de l'aide");
}

void Fenetre::afficherInterfaceIndisponible() {
    afficherImage("asset/img/indisponible.png", "Erreur lors du chargement de l'image");
}

void Fenetre::deuxJoueursOnlineMenu() {}

void Fenetre::hebergerPartie() {}

void Fenetre::afficherImage(const std::string& fichier, const char* messageErreur) {
    bool retour = false;
    sf::RectangleShape forme(tailleScene);
    sf::Texture texture;
    charger(texture, fichier, messageErreur);
    forme.setTexture(&texture);

    while (isOpen() && !retour) {
        sf::Event event;
        while (pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                close();
            } else if (event.type == sf::Event::KeyPressed) {
                switch (event.key.code) {
                case sf::Keyboard::Escape:
                case sf::Keyboard::Return:
                case sf::Keyboard::Space:
                    retour = true;
                    break;
                case sf::Keyboard::Tab:
                    togglePleinEcran();
                    break;
                default:
                    break;
                }
            }
        }
        clear(noir);
        draw(forme);
        display();
    }
}
