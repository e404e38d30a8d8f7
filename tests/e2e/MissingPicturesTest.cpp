// A game started in an empty folder: each picture it fails to load is reported on standard
// output, one line per attempt, and it goes on running without them. A screen picture that fails
// draws nothing in its place.
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    // Leaving a picture is always followed by a window switch. The switch may be made by the
    // picture screen itself, when Tab comes in the same pass over the events as the key that
    // leaves: that pass goes on taking keys on the new window. Its line, the new window and the
    // first frame drawn on it show that the menu has taken over before the next keys are typed.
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

// One picture missing in a folder of plain colours: what it covered shows what lies under it,
// the game's black or the menu, never a white area. Each case waits for a frame that shows the
// pictures still there, so the missing one's place is read on a drawn frame.
TEST(MissingPicturesE2E, AScreenPictureThatFailsDrawsNothingInItsPlace) {
    const Palette palette;
    const Rgb noir{0, 0, 0};
    Palette sansMenu = palette;
    sansMenu.menu = noir;
    const struct {
        const char* image;
        std::vector<Key> keys; // from the menu, once it shows
        std::vector<Probe> shown;
    } cas[] = {
        // The frame alone on black.
        {"menu.png", {}, menuWithSelected(kSolo, sansMenu)},
        // The menu's picture inside the frame too.
        {"focus.png", {}, sceneFilledWith(palette.menu)},
        // Black as soon as the menu's colour is gone: only the help screen draws after it.
        {"aide.png", {XK_Up, XK_Up, XK_Return}, sceneFilledWith(noir)},
        {"indisponible.png", {XK_Return}, sceneFilledWith(noir)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.image) + " missing");
        WorkDir dir;
        writeMenuPictures(dir, palette);
        std::filesystem::remove(dir.path() / "asset/img" / c.image);
        Game game(dir);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        if (!c.keys.empty()) {
            ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
        }
        for (Key k : c.keys) {
            game.press(k);
        }
        EXPECT_TRUE(game.waitScene(c.shown));
    }
}

} // namespace
