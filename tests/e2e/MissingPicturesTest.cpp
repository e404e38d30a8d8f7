// A game started in an empty folder: each picture it fails to load is reported on standard
// output, one line per attempt, and it goes on running without them.
#include "Game.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const std::string kIcone = "Erreur lors du chargement de l'icone\n";
const std::string kMenu = "Erreur lors du chargement de la texture du menu\n";
const std::string kFocus = "Erreur lors du chargement de la texture du focus\n";
const std::string kAide = "Erreur lors du chargement de l'aide\n";
const std::string kImage = "Erreur lors du chargement de l'image\n";

TEST(MissingPicturesE2E, EachFailedLoadWritesItsLineAndTheGameGoesOn) {
    WorkDir dir;
    Game game(dir);
    // The icon is loaded when the window turns full-screen at start, before the menu exists.
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    std::string attendu = kIcone + kMenu + kFocus;
    ASSERT_TRUE(game.waitOutput(attendu));

    // Without pictures every screen looks the same, so the output tells when a step is done.
    // Leaving a picture is always followed by a window switch: its line and the new window show
    // that the menu has taken over before the next keys are typed.
    game.press(XK_Return);
    ASSERT_TRUE(game.waitOutput(attendu += kImage));
    game.press(XK_Escape);
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitOutput(attendu += kIcone));

    for (int i = 0; i < 3; ++i) {
        game.press(XK_Down);
    }
    game.press(XK_Return);
    ASSERT_TRUE(game.waitOutput(attendu += kAide));
    // A switch on the help screen reloads the icon too.
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitOutput(attendu += kIcone));
    game.press(XK_Escape);
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitOutput(attendu += kIcone));

    // Each opening loads its picture again.
    game.press(XK_space);
    ASSERT_TRUE(game.waitOutput(attendu += kAide));
    game.press(XK_Escape);
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitOutput(attendu += kIcone));

    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
    EXPECT_EQ(game.process().out(), attendu);
    // The game's loader refuses a missing file before SFML is asked: nothing on standard error.
    EXPECT_EQ(game.errors(), "");
}

} // namespace
