/*
 * Sends synthetic key events to the X server over a connection of its own, which the constructor
 * opens and the smart pointer's deleter closes.
 */
#include "Clavier.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

Clavier::Clavier() : x11(XOpenDisplay(nullptr)) {
    if (!x11) {
        throw std::runtime_error("no X display: DISPLAY must name a running server");
    }
}

void Clavier::Fermer::operator()(Display* d) const {
    XCloseDisplay(d);
}

void Clavier::donnerFocus(const sf::Window& fenetre) const {
    XSetInputFocus(x11.get(), fenetre.getSystemHandle(), RevertToParent, CurrentTime);
    // XSync waits until the server has processed the request, so the focus change comes before any
    // key sent next.
    XSync(x11.get(), False);
}

void Clavier::appuyer(KeySym touche) const {
    XTestFakeKeyEvent(x11.get(), XKeysymToKeycode(x11.get(), touche), True, CurrentTime);
    XSync(x11.get(), False);
}

void Clavier::relacher(KeySym touche) const {
    XTestFakeKeyEvent(x11.get(), XKeysymToKeycode(x11.get(), touche), False, CurrentTime);
    XSync(x11.get(), False);
}

void Clavier::taper(KeySym touche) const {
    appuyer(touche);
    relacher(touche);
}
