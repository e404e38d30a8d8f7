/*
 * Runs a game process for end-to-end tests and plays the user's part through the X display: it
 * finds the game's window by title, sends keys and mouse events, and reads colours back from the
 * screen. waitWindow() has to succeed first, because it stores the window in fenetre, and the
 * input, pixel and frame methods work from that id and geometry. Tests speak in scene coordinates,
 * which versRacine() turns into screen positions. The polling waits retry until success, a
 * deadline or the end of the process, and their failures carry describe()'s report.
 */
#include "Game.hpp"

#include <cstdlib>

#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <thread>
#include <utility>

namespace e2e {

namespace {

// Pause between two polls. The waits look before they test the deadline, so even a zero timeout
// gets one try, and a wait may overrun its limit by about this much.
constexpr auto kPas = std::chrono::milliseconds(20);

// Found in no picture of the tests and never the game's black.
constexpr Rgb kMarque{0, 255, 128};

const char* nomMode(Game::Mode mode) {
    switch (mode) {
    case Game::Mode::FullScreen:
        return "full-screen";
    case Game::Mode::Windowed:
        return "windowed, 950x600 or larger in proportion";
    default:
        return "any";
    }
}

} // namespace

Game::Game(const WorkDir& dir) : Game(dir, TARVELIN_BIN) {}

// The X connection comes first, so a missing display fails before anything is launched.
Game::Game(const WorkDir& dir, const std::string& binary)
    : processus(std::make_unique<Process>(binary, dir.path())) {}

// Members are initialised in the order the class declares them, not in the order of this list, so
// connecting to X before the launch depends on that declaration order.
Game::Game(const WorkDir& dir, const std::string& binary, const std::vector<std::string>& arguments,
           std::string title)
    : titre(std::move(title)), processus(std::make_unique<Process>(binary, dir.path(), arguments)) {
}

Game::~Game() {
    processus->kill();
}

// Accepts only a window whose id differs from the one already held. That is how the replacement
// window is recognised after a mode change, and also why a second call times out if the game keeps
// its window.
testing::AssertionResult Game::waitWindow(Mode mode, std::chrono::milliseconds timeout) {
    const WindowId ancienne = fenetre.id;
    const auto limite = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto fenetres = ecran.topLevelWindows(titre);
        // Bottom to top: the last match is the one on top.
        for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it) {
            const bool plein = it->x == 0 && it->y == 0 && it->width == ecran.width() &&
                               it->height == ecran.height();
            // The game's window is the scene's size; the editor's may be larger, in proportion.
            const bool fenetre950 =
                it->width >= kSceneWidth &&
                std::abs(it->width * kSceneHeight - it->height * kSceneWidth) <= kSceneWidth;
            // A window that fills a screen of the scene's proportions, say 1520x960, passes both
            // size tests. Excluding plein from Windowed keeps the two modes apart.
            const bool bonMode = mode == Mode::Any || (mode == Mode::FullScreen && plein) ||
                                 (mode == Mode::Windowed && fenetre950 && !plein);
            if (it->viewable && bonMode && it->id != ancienne) {
                // Stored before the two calls below, since both act on fenetre.
                fenetre = *it;
                if (!plein) {
                    placerSurEcran();
                }
                donnerFocus();
                return testing::AssertionSuccess();
            }
        }
        if (!processus->running()) {
            return testing::AssertionFailure()
                   << "the game ended while a " << nomMode(mode) << " window was awaited\n"
                   << describe();
        }
        if (std::chrono::steady_clock::now() >= limite) {
            return testing::AssertionFailure()
                   << "no new viewable " << nomMode(mode) << " \"" << titre << "\" window within "
                   << timeout.count() << " ms\n"
                   << describe();
        }
        std::this_thread::sleep_for(kPas);
    }
}

// Relies on the game opening a new window for the other mode. The current mode must be read before
// the key goes out, as it decides which mode to wait for.
testing::AssertionResult Game::toggleFullScreen(std::chrono::milliseconds timeout) {
    const bool etaitPlein = isFullScreen();
    press(XK_Tab);
    const auto limite = std::chrono::steady_clock::now() + timeout;
    const auto nouvelle = waitWindow(etaitPlein ? Mode::Windowed : Mode::FullScreen, timeout);
    if (!nouvelle) {
        return nouvelle;
    }
    // Both waits share one budget: with 5000 ms, a window that took 1200 ms leaves about 3800 ms
    // for the first frame. The rest can be zero or negative, and waitFrame() still checks once.
    return waitFrame(std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now()));
}

// Having a window does not mean the game has drawn in it. A marker colour is painted on the
// window's top left pixel, and its disappearance shows that something was drawn over it.
testing::AssertionResult Game::waitFrame(std::chrono::milliseconds timeout) {
    if (fenetre.id == 0) {
        return testing::AssertionFailure() << "no game window yet: call waitWindow() first";
    }
    const auto limite = std::chrono::steady_clock::now() + timeout;
    ecran.paint(fenetre.id, 0, 0, kMarque);
    for (;;) {
        if (!near(ecran.pixelIn(fenetre.id, 0, 0), kMarque, 8)) {
            return testing::AssertionSuccess();
        }
        if (std::chrono::steady_clock::now() >= limite || !processus->running()) {
            return testing::AssertionFailure()
                   << "the game drew no frame over its window's corner within " << timeout.count()
                   << " ms\n"
                   << describe();
        }
        std::this_thread::sleep_for(kPas);
    }
}

// Asks the display again instead of trusting the geometry kept in fenetre, which is a snapshot. A
// window that is gone, or was never found, gives false.
bool Game::isFullScreen() {
    for (const auto& f : ecran.topLevelWindows(titre)) {
        if (f.id == fenetre.id) {
            return f.viewable && f.x == 0 && f.y == 0 && f.width == ecran.width() &&
                   f.height == ecran.height();
        }
    }
    return false;
}

// SFML 2.5 asks for the windowed window at y = (screen width - 600) / 2, which puts its bottom
// below a 1920x1080 screen. It gives no position hint, so a window manager would place the window
// itself; with none here, the harness does that part of its job and centres it.
void Game::placerSurEcran() {
    const bool dedans = fenetre.x >= 0 && fenetre.y >= 0 &&
                        fenetre.x + fenetre.width <= ecran.width() &&
                        fenetre.y + fenetre.height <= ecran.height();
    if (dedans) {
        return;
    }
    // On a 1920x1080 screen, a 950x600 window at y = 660 would end at 1260, so it moves to (485,
    // 240). A window larger than the screen gives a negative margin, raised to 0 so that its top
    // left corner stays visible.
    const int x = std::max(0, (ecran.width() - fenetre.width) / 2);
    const int y = std::max(0, (ecran.height() - fenetre.height) / 2);
    ecran.move(fenetre.id, x, y);
    // versRacine() adds the window's position to every point, so the geometry is read again after
    // the move. With the old one, clicks and pixel reads would miss the window.
    for (const auto& f : ecran.topLevelWindows(titre)) {
        if (f.id == fenetre.id) {
            fenetre = f;
        }
    }
}

void Game::donnerFocus() {
    if (fenetre.id != 0 && ecran.focused() != fenetre.id) {
        ecran.focus(fenetre.id);
    }
}

void Game::press(Key key) {
    donnerFocus();
    ecran.press(key);
}

void Game::hold(Key key, std::chrono::milliseconds duration) {
    donnerFocus();
    ecran.hold(key, duration);
}

void Game::keyDown(Key key) {
    donnerFocus();
    ecran.keyDown(key);
}

// Unlike keyDown(), leaves the focus where it is.
void Game::keyUp(Key key) {
    ecran.keyUp(key);
}

void Game::click(double sceneX, double sceneY, unsigned button) {
    donnerFocus();
    auto [x, y] = versRacine(sceneX, sceneY);
    ecran.click(x, y, button);
}

void Game::hover(double sceneX, double sceneY) {
    auto [x, y] = versRacine(sceneX, sceneY);
    ecran.moveTo(x, y);
}

// Presses at the first point, moves through the whole list, then releases at the last. The first
// move repeats the pressed position, so a single point amounts to a click. An empty list sends
// nothing.
void Game::drag(const std::vector<std::pair<double, double>>& scenePoints, unsigned button) {
    if (scenePoints.empty()) {
        return;
    }
    donnerFocus();
    auto [x, y] = versRacine(scenePoints.front().first, scenePoints.front().second);
    ecran.buttonDown(x, y, button);
    for (const auto& [sx, sy] : scenePoints) {
        auto [px, py] = versRacine(sx, sy);
        ecran.moveTo(px, py);
    }
    ecran.buttonUp(button);
}

void Game::requestClose() {
    ecran.requestClose(fenetre.id);
}

// Scales a scene point to the window's current size, then adds the window's position. In a
// 1425x900 window at (100, 50), with a 950x600 scene, point (10, 20) gives 10.5 * 1.5 = 15.75 and
// 20.5 * 1.5 = 30.75, cut to 15 and 30, hence (115, 80).
std::pair<int, int> Game::versRacine(double sceneX, double sceneY) const {
    // The middle of the scene pixel, so a stretched scene is never read on a rounding edge.
    const int x = static_cast<int>((sceneX + 0.5) * fenetre.width / kSceneWidth);
    const int y = static_cast<int>((sceneY + 0.5) * fenetre.height / kSceneHeight);
    // Points outside the scene are pulled to the nearest edge of the window. The inner max keeps
    // the upper bound from falling below 0 for an empty size, which std::clamp does not allow.
    return {fenetre.x + std::clamp(x, 0, std::max(fenetre.width - 1, 0)),
            fenetre.y + std::clamp(y, 0, std::max(fenetre.height - 1, 0))};
}

Rgb Game::pixel(double sceneX, double sceneY) {
    auto [x, y] = versRacine(sceneX, sceneY);
    return ecran.pixel(x, y);
}

// Reads one rectangle enclosing all the points instead of one pixel at a time. Colours come back
// in the order of the points, duplicates included.
std::vector<Rgb> Game::pixels(const std::vector<std::pair<double, double>>& scenePoints) {
    std::vector<std::pair<int, int>> points;
    for (const auto& [sx, sy] : scenePoints) {
        points.push_back(versRacine(sx, sy));
    }
    if (points.empty()) {
        return {};
    }
    int x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
    for (const auto& [x, y] : points) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // Both bounds are inclusive, hence the + 1: x from 10 to 12 is 3 pixels wide.
    const auto zone = ecran.region(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    std::vector<Rgb> couleurs;
    for (const auto& [x, y] : points) {
        // The zone is stored row by row from its top left corner. For points (10, 5) and (12, 6)
        // it is 3 wide, and the second point sits at 1 * 3 + 2 = 5.
        couleurs.push_back(zone[static_cast<std::size_t>((y - y0) * (x1 - x0 + 1) + (x - x0))]);
    }
    return couleurs;
}

// An empty result means that every probe matched, which is waitScene()'s test for success. A point
// off the screen is reported as a mismatch without being read.
std::string Game::mismatches(const std::vector<Probe>& probes, int tolerance) {
    std::ostringstream texte;
    for (const auto& p : probes) {
        auto [x, y] = versRacine(p.x, p.y);
        if (x < 0 || y < 0 || x >= ecran.width() || y >= ecran.height()) {
            texte << "  scene (" << p.x << ", " << p.y << "): at (" << x << ", " << y
                  << "), off the screen\n";
            continue;
        }
        const Rgb vu = ecran.pixel(x, y);
        if (!near(vu, p.colour, tolerance)) {
            texte << "  scene (" << p.x << ", " << p.y << "): expected " << toString(p.colour)
                  << ", seen " << toString(vu) << "\n";
        }
    }
    return texte.str();
}

// All the probes must match within the same pass; matches from earlier passes do not count. A
// failure lists the differences of the last pass, and an empty probe list succeeds at once.
testing::AssertionResult Game::waitScene(const std::vector<Probe>& probes,
                                         std::chrono::milliseconds timeout, int tolerance) {
    if (fenetre.id == 0) {
        return testing::AssertionFailure() << "no game window yet: call waitWindow() first";
    }
    const auto limite = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::string ecarts = mismatches(probes, tolerance);
        if (ecarts.empty()) {
            return testing::AssertionSuccess();
        }
        if (std::chrono::steady_clock::now() >= limite || !processus->running()) {
            return testing::AssertionFailure()
                   << "the scene did not show the expected colours within " << timeout.count()
                   << " ms:\n"
                   << ecarts << describe();
        }
        std::this_thread::sleep_for(kPas);
    }
}

testing::AssertionResult Game::waitPixel(double sceneX, double sceneY, Rgb colour,
                                         std::chrono::milliseconds timeout) {
    return waitScene({{sceneX, sceneY, colour}}, timeout);
}

testing::AssertionResult Game::waitOutput(const std::string& expected,
                                          std::chrono::milliseconds timeout) {
    const auto limite = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Read before the output: a game that prints its last line and exits between the two steps
        // then still gets its complete output compared.
        const bool fini = !processus->running();
        // The whole output must be equal at the moment of a poll. If "a" is expected and the game
        // has already gone on to print "b", the wait fails.
        if (processus->out() == expected) {
            return testing::AssertionSuccess();
        }
        if (fini || std::chrono::steady_clock::now() >= limite) {
            return testing::AssertionFailure()
                   << "expected the game's stdout to be exactly\n"
                   << expected << "--- but within " << timeout.count() << " ms it was not\n"
                   << describe();
        }
        std::this_thread::sleep_for(kPas);
    }
}

testing::AssertionResult Game::exitsWith(int code, std::chrono::milliseconds timeout) {
    const auto fin = processus->waitExit(timeout);
    // Tests whether there is an exit code at all, so an exit with code 0 is not taken for a
    // timeout.
    if (!fin) {
        return testing::AssertionFailure()
               << "the game was still running " << timeout.count() << " ms later\n"
               << describe();
    }
    if (*fin != code) {
        return testing::AssertionFailure()
               << "the game exited with code " << *fin << ", expected " << code << "\n"
               << describe();
    }
    return testing::AssertionSuccess();
}

// Returns the game's stderr without the vertical sync notice, which is dropped only when it makes
// up the whole line. Kept lines each end in a newline, even if the last one had none.
std::string Game::errors() const {
    std::istringstream lignes(processus->err());
    std::string reste;
    for (std::string ligne; std::getline(lignes, ligne);) {
        if (ligne != "Setting vertical sync not supported") {
            reste += ligne + "\n";
        }
    }
    return reste;
}

std::string Game::describe() {
    std::ostringstream texte;
    // std::hex stays in force on the stream, so std::dec has to follow each id; otherwise a width
    // of 950 would print as 3b6.
    texte << "root " << ecran.width() << "x" << ecran.height() << "; current window 0x" << std::hex
          << fenetre.id << std::dec << "; \"" << titre << "\" windows now:";
    const auto fenetres = ecran.topLevelWindows(titre);
    if (fenetres.empty()) {
        texte << " none";
    }
    for (const auto& f : fenetres) {
        texte << " [0x" << std::hex << f.id << std::dec << " " << f.width << "x" << f.height << "+"
              << f.x << "+" << f.y << (f.viewable ? " viewable" : " not viewable") << "]";
    }
    texte << "\n" << processus->describe() << "\n";
    return texte.str();
}

} // namespace e2e
