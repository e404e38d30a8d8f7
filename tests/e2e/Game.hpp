// The game binary running on the test's X server, driven with key presses and watched through
// its 950x600 scene, which it stretches over its whole window.
#pragma once

#include "Process.hpp"
#include "Rgb.hpp"
#include "WorkDir.hpp"
#include "XScreen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

inline constexpr int kSceneWidth = 950;
inline constexpr int kSceneHeight = 600;

// Generous: the machine may be slow and shared, and the sanitizer pass runs the game several
// times slower; waits return as soon as the condition holds, so only a failure takes this long.
inline constexpr std::chrono::milliseconds kTimeout{30000};

// A point of the scene and the colour expected there.
struct Probe {
    double x = 0, y = 0;
    Rgb colour;
};

class Game {
public:
    enum class Mode { Any, FullScreen, Windowed };

    // Starts the game built with the tests in `dir`; call waitWindow() before typing.
    explicit Game(const WorkDir& dir);
    Game(const WorkDir& dir, const std::string& binary);
    // Another program of the game's: its arguments and the title of the window it opens.
    Game(const WorkDir& dir, const std::string& binary, const std::vector<std::string>& arguments,
         std::string title);
    // Kills the game if it is still running.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Waits for a viewable "Tarvelin" window in `mode` other than the current one (the game
    // re-creates its window on every full-screen switch), makes it the one typed into and read
    // from, and gives it the keyboard focus. A windowed window partly off the screen is moved
    // onto it first, as a window manager would place it.
    testing::AssertionResult waitWindow(Mode mode, std::chrono::milliseconds timeout = kTimeout);
    // Presses Tab and waits for the new window in the other mode, then for a frame of the game's
    // on it (see waitFrame()).
    testing::AssertionResult toggleFullScreen(std::chrono::milliseconds timeout = kTimeout);
    // Marks a pixel of the current window with a colour no screen of the game's shows and waits
    // for a frame drawn over it. The game draws only between two passes over its events, so once
    // the mark is gone the pass that was running when this was called is over, and keys typed
    // next go to the loop that draws. Needed where screens look alike: a window switch made
    // while a picture screen is being left happens inside that screen's last pass, which goes
    // on taking keys on the new window until it ends.
    testing::AssertionResult waitFrame(std::chrono::milliseconds timeout = kTimeout);
    // Whether the current window covers the whole root window, as the server sees it now.
    bool isFullScreen();
    const WindowInfo& window() const { return fenetre; }

    // Typing goes to the current window; the focus is given back to it first if it was lost.
    void press(Key key);
    void hold(Key key, std::chrono::milliseconds duration = std::chrono::milliseconds(600));
    void keyDown(Key key);
    void keyUp(Key key);
    void click(double sceneX, double sceneY, unsigned button = 1);
    // Moves the pointer over a scene point, no button down.
    void hover(double sceneX, double sceneY);
    // Presses `button` at the first point, moves through the others, releases at the last.
    void drag(const std::vector<std::pair<double, double>>& scenePoints, unsigned button = 1);
    // The close button of a window manager.
    void requestClose();

    Rgb pixel(double sceneX, double sceneY);
    // Several scene points read from one drawn frame (one read of the rectangle around them).
    std::vector<Rgb> pixels(const std::vector<std::pair<double, double>>& scenePoints);
    // Polls (every 20 ms) until every probe shows its colour.
    testing::AssertionResult waitScene(const std::vector<Probe>& probes,
                                       std::chrono::milliseconds timeout = kTimeout,
                                       int tolerance = 8);
    testing::AssertionResult waitPixel(double sceneX, double sceneY, Rgb colour,
                                       std::chrono::milliseconds timeout = kTimeout);
    // Probes that do not show their colour right now, as "(x, y) expected C, seen D" lines.
    std::string mismatches(const std::vector<Probe>& probes, int tolerance = 8);

    // Polls until the game's standard output is exactly `expected` so far.
    testing::AssertionResult waitOutput(const std::string& expected,
                                        std::chrono::milliseconds timeout = kTimeout);
    testing::AssertionResult exitsWith(int code, std::chrono::milliseconds timeout = kTimeout);
    // The game's standard error so far, less SFML's note that the virtual display cannot set
    // vertical sync: what is left is about the game's own files and windows.
    std::string errors() const;

    Process& process() { return *processus; }
    XScreen& screen() { return ecran; }

    // The windows seen, the process state and its output, for failure messages.
    std::string describe();

private:
    void placerSurEcran();
    void donnerFocus();
    std::pair<int, int> versRacine(double sceneX, double sceneY) const;

    std::string titre = "Tarvelin";
    XScreen ecran;
    std::unique_ptr<Process> processus;
    WindowInfo fenetre;
};

} // namespace e2e
