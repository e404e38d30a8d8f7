// The menu's selection and the frame it moves, without any window.
#include "Menu.hpp"
#include "enums.hpp"

#include <gtest/gtest.h>

namespace {

// Steps through the menu's five entries in both directions and checks that the selected index and
// the frame's position change together. Each test starts from a new menu on entry 0 and makes five
// steps, so the last one proves the wrap back to the start.
sf::Vector2f cadre(Menu& menu) {
    return menu.getFocus().getPosition();
}

TEST(Menu, StartsOnFirstEntryWithFrameAtItsRectangle) {
    Menu menu;
    EXPECT_EQ(menu.getElemSelect(), UN_JOUEUR);
    EXPECT_EQ(cadre(menu), sf::Vector2f(275.f, 350.f));
    EXPECT_EQ(menu.getFocus().getSize(), sf::Vector2f(405.f, 45.f));
    EXPECT_EQ(menu.getBackground().getSize(), sf::Vector2f(950.f, 600.f));
    EXPECT_EQ(menu.getBackground().getPosition(), sf::Vector2f(0.f, 0.f));
}

TEST(Menu, NextWalksTheFrameTableAndWraps) {
    // The steps are 45 pixels except the last, from 485 to 526, which is 41: the places cannot be
    // computed from the index with one constant.
    const struct {
        int entree;
        float y;
    } attendus[] = {{1, 395.f}, {2, 440.f}, {3, 485.f}, {4, 526.f}, {0, 350.f}};
    Menu menu;
    for (const auto& a : attendus) {
        menu.suivant();
        EXPECT_EQ(menu.getElemSelect(), a.entree);
        EXPECT_EQ(cadre(menu), sf::Vector2f(275.f, a.y));
    }
}

TEST(Menu, PreviousWalksTheFrameTableBackwardsAndWraps) {
    const struct {
        int entree;
        float y;
    } attendus[] = {{4, 526.f}, {3, 485.f}, {2, 440.f}, {1, 395.f}, {0, 350.f}};
    Menu menu;
    for (const auto& a : attendus) {
        menu.precedant();
        EXPECT_EQ(menu.getElemSelect(), a.entree);
        EXPECT_EQ(cadre(menu), sf::Vector2f(275.f, a.y));
    }
    // Moving the frame must leave the background's size alone.
    EXPECT_EQ(menu.getBackground().getSize(), sf::Vector2f(950.f, 600.f));
}

} // namespace
