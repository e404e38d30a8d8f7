// Real key presses for a window of this process, through the X server's test extension.
#pragma once

#include <SFML/Window.hpp>

#include <memory>

// Xlib's own header defines macros (None, Bool...) that clash with other libraries' names.
using Display = struct _XDisplay;
using KeySym = unsigned long;

class Clavier {
public:
    Clavier();
    Display* display() const { return x11.get(); }
    // Gives the keyboard to the window; a window created again after a switch needs it anew.
    void donnerFocus(const sf::Window& fenetre) const;
    void appuyer(KeySym touche) const;
    void relacher(KeySym touche) const;
    // Press and release.
    void taper(KeySym touche) const;

private:
    struct Fermer {
        void operator()(Display* d) const;
    };
    std::unique_ptr<Display, Fermer> x11;
};
