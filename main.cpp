// Tarvelin: two players, one keyboard, the first diamond wins.
#include "Fenetre.hpp"
#include "Menu.hpp"
#include "plateforme/Affichage.hpp"

#include <iostream>

int main() {
    // Asked before SFML, which aborts without a display, and kept open while the game runs: on a
    // server with no other client, closing it would reset the server under the window opening.
    const plateforme::Affichage affichage;
    if (!affichage.disponible()) {
        std::cerr << plateforme::messageSansAffichage("tarvelin") << std::endl;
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
