// The harness itself: if it captured output badly or held keys never repeated, the game's
// end-to-end tests would pass or fail for the wrong reasons.
#include "Game.hpp"
#include "Process.hpp"
#include "WorkDir.hpp"
#include "XScreen.hpp"

#include <gtest/gtest.h>

// After gtest, whose templates use names that Xlib defines as macros (None).
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A shell script in the work folder, run through the same launcher as the game.
std::string script(const e2e::WorkDir& dir, const std::string& body) {
    dir.writeFile("run.sh", "#!/bin/sh\n" + body);
    std::filesystem::permissions(dir.path() / "run.sh", std::filesystem::perms::owner_all);
    return (dir.path() / "run.sh").string();
}

TEST(HarnessProcess, RunsInTheFolderAndCapturesEverythingItWrites) {
    e2e::WorkDir dir;
    // More than a pipe holds (64 KiB): the program would block forever if nobody kept reading.
    e2e::Process p(script(dir, "pwd\nhead -c 300000 /dev/zero | tr '\\0' x\necho\n"
                               "echo oops >&2\nexit 3\n"),
                   dir.path());
    ASSERT_EQ(p.waitExit(10s), 3) << p.describe();
    const std::string attendu =
        std::filesystem::canonical(dir.path()).string() + "\n" + std::string(300000, 'x') + "\n";
    EXPECT_EQ(p.out(), attendu);
    EXPECT_EQ(p.err(), "oops\n");
}

TEST(HarnessProcess, TimesOutThenKillsAndReportsTheSignal) {
    e2e::WorkDir dir;
    e2e::Process p(script(dir, "echo started\nexec sleep 60\n"), dir.path());
    // Past the echo, the program can only be sleeping: the wait below must time out. A shell
    // may take seconds to print on a loaded machine, so the line is awaited first.
    ASSERT_TRUE(p.waitOutput("started\n", 60s)) << p.describe();
    EXPECT_FALSE(p.waitExit(300ms).has_value());
    EXPECT_TRUE(p.running());
    p.kill();
    EXPECT_EQ(p.waitExit(0ms), 128 + 9);
    EXPECT_EQ(p.out(), "started\n");
}

TEST(HarnessWorkDir, IsRemovedWithItsContent) {
    std::filesystem::path chemin;
    {
        e2e::WorkDir dir;
        chemin = dir.path();
        dir.writePicture("asset/img/menu.png", {1, 2, 3});
        dir.copyFont();
        EXPECT_TRUE(std::filesystem::is_regular_file(chemin / "asset/img/menu.png"));
        EXPECT_GT(std::filesystem::file_size(chemin / "asset/font/police.ttf"), 10000u);
    }
    EXPECT_FALSE(std::filesystem::exists(chemin));
}

TEST(HarnessXScreen, RefusesToStartWithoutDisplay) {
    const char* avant = std::getenv("DISPLAY");
    const std::string sauve = avant ? avant : "";
    unsetenv("DISPLAY");
    try {
        e2e::XScreen ecran;
        ADD_FAILURE() << "an X connection was opened without DISPLAY";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("DISPLAY is not set"), std::string::npos) << e.what();
    }
    if (avant) {
        setenv("DISPLAY", sauve.c_str(), 1);
    }
}

// The held-key tests of the game are only worth something if the server really repeats a key
// that stays down: a client window of our own counts the presses it receives.
TEST(HarnessXScreen, HeldKeyIsRepeatedByTheServer) {
    e2e::XScreen ecran;
    Display* client = XOpenDisplay(nullptr);
    ASSERT_NE(client, nullptr);
    Window w = XCreateSimpleWindow(client, DefaultRootWindow(client), 10, 10, 100, 100, 0, 0, 0);
    XSelectInput(client, w, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(client, w);
    XFlush(client);

    auto limite = std::chrono::steady_clock::now() + 10s;
    bool visible = false;
    while (!visible && std::chrono::steady_clock::now() < limite) {
        while (XPending(client) > 0) {
            XEvent ev;
            XNextEvent(client, &ev);
            visible = visible || ev.type == MapNotify;
        }
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(visible) << "the test window was never mapped";

    ecran.focus(w);
    // Held until the server has repeated it twice, however long a loaded machine makes that
    // take; a server that does not repeat leaves the key down until the ceiling.
    int appuis = 0, relachements = 0;
    const auto lireEvenements = [&] {
        while (XPending(client) > 0) {
            XEvent ev;
            XNextEvent(client, &ev);
            appuis += ev.type == KeyPress;
            relachements += ev.type == KeyRelease;
        }
    };
    ecran.keyDown(XK_Down);
    limite = std::chrono::steady_clock::now() + 30s;
    while (appuis < 3 && std::chrono::steady_clock::now() < limite) {
        lireEvenements();
        std::this_thread::sleep_for(20ms);
    }
    ecran.keyUp(XK_Down);
    const auto [delai, intervalle] = ecran.autoRepeat();
    EXPECT_GE(appuis, 3) << "a 30 s hold gave " << appuis << " key presses (repeat delay " << delai
                         << " ms, interval " << intervalle << " ms)";
    // Each repeat is a release and a press: once the key is up, the two counts meet.
    limite = std::chrono::steady_clock::now() + 30s;
    while (appuis != relachements && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(20ms);
        lireEvenements();
    }
    EXPECT_EQ(appuis, relachements);
    XDestroyWindow(client, w);
    XCloseDisplay(client);
}

// A frame is told from the mark only if the mark really lands on the window: a game that is
// stopped draws nothing, so the mark must stay until it runs again.
TEST(HarnessGame, WaitFrameWaitsForTheGameToDrawOverItsMark) {
    e2e::WorkDir dir;
    e2e::Game game(dir);
    ASSERT_TRUE(game.waitWindow(e2e::Game::Mode::FullScreen));
    ASSERT_EQ(kill(game.process().pid(), SIGSTOP), 0);
    EXPECT_FALSE(game.waitFrame(1s));
    ASSERT_EQ(kill(game.process().pid(), SIGCONT), 0);
    EXPECT_TRUE(game.waitFrame());
}

} // namespace
