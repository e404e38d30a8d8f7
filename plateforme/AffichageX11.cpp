// The display on Linux: a connection to the X server named by DISPLAY.
#include "Affichage.hpp"

#include <X11/Xlib.h>

namespace plateforme {

const char* const messageSansAffichage =
    "Impossible d'ouvrir l'affichage graphique : lancez Tarvelin depuis une session graphique.";

Affichage::Affichage() : connexion(XOpenDisplay(nullptr)) {}

Affichage::~Affichage() {
    if (connexion != nullptr) {
        XCloseDisplay(static_cast<Display*>(connexion));
    }
}

} // namespace plateforme
