// The help and "unavailable" screens: a still picture over the whole scene, left with Escape,
// Return or Space back to the menu entry that opened it.
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace e2e;

TEST(ImageScreensE2E, ShowTheirPictureIgnoreOtherInputAndLeadBackToTheirEntry) {
    const Palette palette;
    // One run goes through the visits in order. Each one switches the window mode once while
    // the picture is shown, so the screens are opened and left in both modes.
    struct Visit {
        const char* what;
        int entry;
        Key open;
        Rgb picture;
        Key back;
    };
    const Visit visits[] = {
        {"Un joueur: Return, back with Escape", kSolo, XK_Return, palette.unavailable, XK_Escape},
        {"online: Space, back with Return", kOnline, XK_space, palette.unavailable, XK_Return},
        {"help: Return, back with Space", kHelp, XK_Return, palette.help, XK_space},
        {"help again: Space, back with Escape", kHelp, XK_space, palette.help, XK_Escape},
    };
    // Menu keys, letters and clicks: none of them may leave the picture or move the menu's frame.
    const std::vector<Key> ignored = {XK_Up, XK_Down, XK_Left, XK_Right, XK_s,
                                      XK_z,  XK_w,    XK_q,    XK_d};

    WorkDir dir;
    writeMenuPictures(dir, palette);
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    int selected = kSolo;

    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        for (; selected != visit.entry; selected = (selected + 1) % kMenuEntries) {
            game.press(XK_Down);
        }
        ASSERT_TRUE(game.waitScene(menuWithSelected(selected)));

        game.press(visit.open);
        ASSERT_TRUE(game.waitScene(sceneFilledWith(visit.picture)));

        for (Key k : ignored) {
            game.press(k);
        }
        game.click(kFrameLeft + kFrameWidth / 2.0, kFrameTop[kQuit] + kFrameHeight / 2.0);
        game.click(900, 50, 3);

        // Handled after the keys above, so the picture still being there afterwards shows that
        // none of them left the screen.
        const bool wasFullScreen = game.isFullScreen();
        ASSERT_TRUE(game.toggleFullScreen());
        EXPECT_NE(game.isFullScreen(), wasFullScreen);
        ASSERT_TRUE(game.waitScene(sceneFilledWith(visit.picture)));

        game.press(visit.back);
        ASSERT_TRUE(game.waitScene(menuWithSelected(visit.entry)));
    }

    ASSERT_TRUE(game.process().running()) << "Escape on a picture must not end the game";
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
    EXPECT_EQ(game.process().out(), "");
}

} // namespace
