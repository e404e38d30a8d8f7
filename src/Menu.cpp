/*
 * Keeps the index of the selected menu entry, wrapping at both ends, and moves the focus frame to
 * the height listed for it.
 */
#include "Menu.hpp"

#include "Chargement.hpp"
#include "Scene.hpp"
#include "enums.hpp"

const int posY[5] = {350, 395, 440, 485, 526};
const int posX = 275;

namespace {
// Must match the length of posY, which elemSelect indexes.
constexpr int nbEntrees = 5;
}

Menu::Menu()
    : sf::RectangleShape(sf::Vector2f(0.f, 0.f)), background(sf::Vector2f(0.f, 0.f)),
      elemSelect(UN_JOUEUR), focus(sf::Vector2f(0.f, 0.f)) {
    background.setSize(tailleScene);
    charger(background, texture, "asset/img/menu.png",
            "Erreur lors du chargement de la texture du menu", UsageImage::Ecran);

    focus.setSize(sf::Vector2f(405.f, 45.f));
    charger(focus, textureFocus, "asset/img/focus.png",
            "Erreur lors du chargement de la texture du focus", UsageImage::Ecran);
    textureFocus.setRepeated(true);
    placerFocus();
}

void Menu::suivant() {
    elemSelect = (elemSelect + 1) % nbEntrees;
    placerFocus();
}

void Menu::precedant() {
    // Adding nbEntrees first avoids a negative remainder: from 0, (0 + 5 - 1) % 5 gives 4, whereas
    // -1 % 5 is -1.
    elemSelect = (elemSelect + nbEntrees - 1) % nbEntrees;
    placerFocus();
}

sf::RectangleShape Menu::getBackground() {
    return background;
}

sf::RectangleShape Menu::getFocus() {
    return focus;
}

int Menu::getElemSelect() {
    return elemSelect;
}

void Menu::placerFocus() {
    focus.setPosition(static_cast<float>(posX), static_cast<float>(posY[elemSelect]));
}
