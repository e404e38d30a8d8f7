// Tarvelin: two players, one keyboard, the first diamond wins.
#include "Fenetre.hpp"
#include "Menu.hpp"

#include <iostream>

// Last: Xlib defines macros (None, Status) that SFML's headers use as names.
#include <X11/Xlib.h>

namespace {

// SFML aborts the whole program when it cannot reach the X server; asking first lets the game
// tell the player why it does not start.
bool affichageDisponible() {
    Display* affichage = XOpenDisplay(nullptr);
    if (affichage == nullptr) {
        return false;
    }
    XCloseDisplay(affichage);
    return true;
}

} // namespace

int main() {
    if (!affichageDisponible()) {
        std::cerr << "Impossible d'ouvrir l'affichage graphique : lancez Tarvelin depuis une "
                     "session graphique."
                  << std::endl;
        return 1;
    }
    sf::String titre("Tarvelin");
    sf::VideoMode modeVideo(950, 600, 32);
    Fenetre fenetre(modeVideo, titre);
    Menu menu;

    while (fenetre.isOpen()) {
        sf::Event event;
        while (fenetre.pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                fenetre.close();
            } else if (event.type == sf::Event::KeyPressed) {
                fenetre.gestionToucheMenu(menu, event.key.code);
            }
        }
        fenetre.clear(sf::Color(0, 0, 0, 255));
        fenetre.afficher(menu);
        fenetre.display();
    }
    return 0;
}
