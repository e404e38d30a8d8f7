// The display on Linux: a connection to the X server named by DISPLAY.
#include "plateforme/Affichage.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace plateforme {

// Holds one X connection for the object's whole life and measures on it the room open to a window:
// the default screen's full size, replaced by the desktop's work area where a usable one is
// published. With no server to reach, the connection stays null, the size comes back as a default
// Zone and there is nothing to close.
Affichage::Affichage() : connexion(XOpenDisplay(nullptr)) {}

Affichage::~Affichage() {
    if (connexion != nullptr) {
        XCloseDisplay(static_cast<Display*>(connexion));
    }
}

Affichage::Zone Affichage::zoneUtile() const {
    if (connexion == nullptr) {
        return {};
    }
    Display* d = static_cast<Display*>(connexion);
    const int ecran = DefaultScreen(d);
    Zone zone{DisplayWidth(d, ecran), DisplayHeight(d, ecran)};
    // The desktop's work area, first desktop's: x, y, width, height.
    Atom type = None;
    int format = 0;
    unsigned long nb = 0;
    unsigned long reste = 0;
    unsigned char* donnees = nullptr;
    const Atom zoneTravail = XInternAtom(d, "_NET_WORKAREA", True);
    if (zoneTravail != None &&
        XGetWindowProperty(d, RootWindow(d, ecran), zoneTravail, 0, 4, False, XA_CARDINAL, &type,
                           &format, &nb, &reste, &donnees) == Success &&
        donnees != nullptr && format == 32 && nb >= 4) {
        // Xlib returns 32-bit items as an array of long, 8 bytes each on 64-bit Linux, hence this
        // cast. Values 0, 27, 1920, 1053 give 1920 by 1053.
        const auto* valeurs = reinterpret_cast<const long*>(donnees);
        if (valeurs[2] > 0 && valeurs[3] > 0) {
            zone = {static_cast<int>(valeurs[2]), static_cast<int>(valeurs[3])};
        }
    }
    if (donnees != nullptr) {
        XFree(donnees);
    }
    return zone;
}

} // namespace plateforme
