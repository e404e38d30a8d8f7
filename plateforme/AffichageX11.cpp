// The display on Linux: a connection to the X server named by DISPLAY.
#include "Affichage.hpp"

#include <X11/Xlib.h>

namespace plateforme {

Affichage::Affichage() : connexion(XOpenDisplay(nullptr)) {}

Affichage::~Affichage() {
    if (connexion != nullptr) {
        XCloseDisplay(static_cast<Display*>(connexion));
    }
}

} // namespace plateforme
