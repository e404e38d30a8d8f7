// The main menu of the real game: its window, the focus frame, the keys, and the ways out.
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;

class MenuE2E : public testing::Test {
protected:
    void SetUp() override { writeMenuPictures(dir, palette); }

    WorkDir dir;
    Palette palette;
};

TEST_F(MenuE2E, OpensFullScreenAndKeepsTheSelectionAcrossWindowModes) {
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    EXPECT_EQ(game.window().width, game.screen().width());
    EXPECT_EQ(game.window().height, game.screen().height());
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));

    game.press(XK_Down);
    game.press(XK_Down);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kOnline)));

    ASSERT_TRUE(game.toggleFullScreen());
    EXPECT_FALSE(game.isFullScreen());
    EXPECT_EQ(game.window().width, kSceneWidth);
    EXPECT_EQ(game.window().height, kSceneHeight);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kOnline)));
    // The new window takes keys too.
    game.press(XK_Down);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kHelp)));

    ASSERT_TRUE(game.toggleFullScreen());
    EXPECT_TRUE(game.isFullScreen());
    ASSERT_TRUE(game.waitScene(menuWithSelected(kHelp)));

    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
    // Every file is there, so nothing to complain about.
    EXPECT_EQ(game.process().out(), "");
}

TEST_F(MenuE2E, KeysMoveTheFrameAndWrapAround) {
    // Each step starts where the previous one left the frame. Keys that must do nothing are
    // followed by one that moves the frame: it is handled after them, so once its effect shows,
    // theirs would have too.
    struct Step {
        const char* what;
        std::vector<Key> keys;
        bool clicks;
        int expected;
    };
    const Step steps[] = {
        {"Up on the first entry wraps to the last", {XK_Up}, false, kQuit},
        {"Down on the last entry wraps to the first", {XK_Down}, false, kSolo},
        {"S moves down", {XK_s}, false, kLocal},
        {"Down twice", {XK_Down, XK_Down}, false, kHelp},
        {"S twice wraps", {XK_s, XK_s}, false, kSolo},
        {"Z on the first entry wraps", {XK_z}, false, kQuit},
        {"W moves up", {XK_w}, false, kHelp},
        {"Up moves up", {XK_Up}, false, kOnline},
        {"Left, Right, Q, D, A, X then Down",
         {XK_Left, XK_Right, XK_q, XK_d, XK_a, XK_x, XK_Down},
         false,
         kHelp},
        {"clicks on other entries then Up", {XK_Up}, true, kOnline},
    };
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.clicks) {
            for (int e : {kSolo, kQuit}) {
                game.click(kFrameLeft + kFrameWidth / 2.0, kFrameTop[e] + kFrameHeight / 2.0);
            }
            game.click(10, 10, 3);
        }
        for (Key k : step.keys) {
            game.press(k);
        }
        ASSERT_TRUE(game.waitScene(menuWithSelected(step.expected)));
    }
    ASSERT_TRUE(game.process().running());
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
}

// With key repeat off, a key held long enough for the server to repeat it acts once: on the
// menu the frame moves by one entry, and on the help screen Escape leads back to the menu
// without going on to quit the game.
TEST_F(MenuE2E, HeldKeysActOnce) {
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));

    // Watched while held: leaked repeats would walk the frame round the menu, and after the
    // right number of them it could even stop on the expected entry.
    std::set<int> vues;
    game.keyDown(XK_Down);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < fin) {
        vues.insert(framedEntry(game, palette));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    game.keyUp(XK_Down);
    // -1 (no single entry framed) is a read that caught a frame being drawn, not a move.
    for (int attendue : {int{kSolo}, int{kLocal}, -1}) {
        vues.erase(attendue);
    }
    EXPECT_TRUE(vues.empty()) << "while Down was held the frame was also seen on entry "
                              << *vues.begin();
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Down);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kOnline)));

    game.press(XK_Down);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kHelp)));
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(sceneFilledWith(palette.help)));
    game.hold(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kHelp)));
    game.press(XK_Down);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kQuit)))
        << "the game must still run after Escape was held on the help screen";
    game.press(XK_Escape);
    ASSERT_TRUE(game.exitsWith(0));
}

// Every way out ends the game with code 0, one run per way.
TEST_F(MenuE2E, EveryWayOutEndsWithCodeZero) {
    struct WayOut {
        const char* what;
        std::vector<Key> keys;    // pressed first
        std::vector<Probe> shown; // awaited before the last action
        bool closeButton;         // the last action, otherwise `lastKey`
        Key lastKey;
    };
    const WayOut ways[] = {
        {"Escape on the menu", {}, menuWithSelected(kSolo), false, XK_Escape},
        {"Return on Quitter", {XK_Up}, menuWithSelected(kQuit), false, XK_Return},
        {"Space on Quitter", {XK_Up}, menuWithSelected(kQuit), false, XK_space},
        {"close button on the menu", {XK_Down}, menuWithSelected(kLocal), true, 0},
        {"close button on the help screen",
         {XK_Up, XK_Up, XK_Return},
         sceneFilledWith(palette.help),
         true,
         0},
        {"close button on the unavailable screen",
         {XK_Return},
         sceneFilledWith(palette.unavailable),
         true,
         0},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.what);
        Game game(dir);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
        for (Key k : way.keys) {
            game.press(k);
        }
        ASSERT_TRUE(game.waitScene(way.shown));
        if (way.closeButton) {
            game.requestClose();
        } else {
            game.press(way.lastKey);
        }
        ASSERT_TRUE(game.exitsWith(0));
    }
}

} // namespace
