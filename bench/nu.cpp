// A bare SFML program that goes from start-up to a first match frame the way the game does,
// without the game's classes: its windows opened as the game's start must open them, then the
// full-screen one showing the menu picture and its focus frame, Down moving the frame, Return
// reading the board library and showing the match scene. processes.sh measures the game's
// whole-process figures against this one's.
#include "scene_nue.hpp"

#include <SFML/Graphics.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

int main() {
    // Anything of SFML's that holds its X connection keeps it open across the desktop-mode query:
    // closed and at once reopened, the connection fails now and then under Xvfb. The game never
    // reopens it, its first window holding it; a cursor is the cheapest holder.
    sf::Cursor fleche;
    fleche.loadFromSystem(sf::Cursor::Arrow);
    sf::RenderWindow fenetre;
    ouvrirFenetreNue(fenetre, true);

    sf::Texture textureMenu;
    textureMenu.loadFromFile("asset/img/menu.png");
    sf::RectangleShape menu(sf::Vector2f(950.f, 600.f));
    menu.setTexture(&textureMenu);
    sf::Texture textureFocus;
    textureFocus.loadFromFile("asset/img/focus.png");
    textureFocus.setRepeated(true);
    sf::RectangleShape focus(sf::Vector2f(405.f, 45.f));
    focus.setTexture(&textureFocus);
    focus.setPosition(275.f, 350.f);

    std::unique_ptr<ScenePartieNue> partie;
    while (fenetre.isOpen()) {
        sf::Event event;
        while (fenetre.pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                fenetre.close();
            } else if (event.type == sf::Event::KeyPressed) {
                if (event.key.code == sf::Keyboard::Escape) {
                    fenetre.close();
                } else if (event.key.code == sf::Keyboard::Down) {
                    focus.setPosition(275.f, 395.f);
                } else if (event.key.code == sf::Keyboard::Return && !partie) {
                    auto lignes = std::make_unique<std::string[]>(500);
                    std::ifstream fichier("asset/data/map.tvl");
                    int lues = 0;
                    while (lues < 500 && std::getline(fichier, lignes[lues])) {
                        ++lues;
                    }
                    if (lues == 0) {
                        return 1;
                    }
                    partie = std::make_unique<ScenePartieNue>(lignes[std::rand() % lues]);
                }
            }
        }
        if (partie) {
            partie->dessiner(fenetre);
        } else {
            fenetre.clear(sf::Color::Black);
            fenetre.draw(menu);
            fenetre.draw(focus);
            fenetre.display();
        }
    }
    return 0;
}
