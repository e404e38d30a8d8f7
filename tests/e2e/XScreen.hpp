// A connection to the X server named by $DISPLAY: finding windows, typing and clicking through
// XTest, closing a window as a window manager would, and reading pixels back from the screen.
// Xlib's own types stay out of this header, so tests are free of its macros.
#pragma once

#include "Rgb.hpp"

#include <chrono>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

// An X window id (Xlib's Window) and a key symbol (Xlib's KeySym, the XK_* values of
// <X11/keysym.h>).
using WindowId = unsigned long;
using Key = unsigned long;

struct WindowInfo {
    WindowId id = 0;
    // Position of the window's inside on the root window, and its size.
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool viewable = false;
};

class XScreen {
public:
    // Throws std::runtime_error when $DISPLAY is unset or the server or its XTest extension cannot
    // be reached. Makes sure held keys auto-repeat, with a delay short enough that a 0.6 s hold
    // repeats several times (Xvfb's default delay is longer than that).
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    int width() const { return largeur; }
    int height() const { return hauteur; }

    // The root's children whose WM_NAME or _NET_WM_NAME is `name`, bottom to top, mapped or not.
    std::vector<WindowInfo> topLevelWindows(const std::string& name);

    Rgb pixel(int x, int y);
    // A rectangle of the root window, row by row, read in one request so that it all comes from
    // the same drawn frame.
    std::vector<Rgb> region(int x, int y, int width, int height);

    void keyDown(Key key);
    // Returns 25 ms after the release, so that a press of the same key right after it is not
    // taken for an auto-repeat.
    void keyUp(Key key);
    void press(Key key);
    // Keeps the key down for `duration`, long enough for the server's auto-repeat to fire.
    void hold(Key key, std::chrono::milliseconds duration = std::chrono::milliseconds(600));

    // Moves the pointer to (x, y) on the root window, then presses and releases `button`.
    void click(int x, int y, unsigned button = 1);
    // The parts of a drag: press at (x, y), move the pointer, release.
    void buttonDown(int x, int y, unsigned button);
    void moveTo(int x, int y);
    void buttonUp(unsigned button);

    // Paints one pixel of a window's inside, as any client may, and reads one back from the
    // window itself (at window coordinates, wherever it stands on the root).
    void paint(WindowId window, int x, int y, Rgb colour);
    Rgb pixelIn(WindowId window, int x, int y);

    // Moves a top-level window so that its inside's top-left corner is at (x, y) on the root.
    void move(WindowId window, int x, int y);
    // Gives a top-level window's inside a new size, as a window manager's resizing would.
    void resize(WindowId window, int width, int height);
    // The size of the icon a window shows in a window manager's bar (_NET_WM_ICON's first
    // picture), or (0, 0) without one.
    std::pair<int, int> iconSize(WindowId window);

    // Gives the keyboard focus to the window, as a window manager would when it is clicked.
    void focus(WindowId window);
    WindowId focused();

    // WM_PROTOCOLS / WM_DELETE_WINDOW: what a window manager sends when its close button is used.
    void requestClose(WindowId window);

    // The desktop's work area on the root window, as a desktop with panels sets it; a height of
    // 0 removes it.
    void setWorkArea(int width, int height);

    // The server's auto-repeat delay and interval, in milliseconds.
    std::pair<unsigned, unsigned> autoRepeat();

    _XDisplay* display() const { return affichage; }

private:
    unsigned keycode(Key key);

    _XDisplay* affichage = nullptr;
    unsigned long racine = 0;
    int largeur = 0, hauteur = 0;
};

} // namespace e2e
