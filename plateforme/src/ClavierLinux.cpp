// The X11 side: the program's window is found by its class, which SFML names for the program's
// file (SFML sets no process number on a window), among the windows that were not up before; the
// keys are sent to it as events, which reach it whatever the pointer's place.
#include "plateforme/Clavier.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

namespace plateforme {

namespace {

Display* affichage(void* connexion) {
    return static_cast<Display*>(connexion);
}

// A window may go between two requests (the game closes its first window at once): the error
// that follows on this connection is ignored, where Xlib's own handler would end the editor. Any
// other connection's error goes to the handler there was.
Display* connexionIgnoree = nullptr;
XErrorHandler precedent = nullptr;

int ignorer(Display* d, XErrorEvent* erreur) {
    return d == connexionIgnoree || precedent == nullptr ? 0 : precedent(d, erreur);
}

// The viewable windows of class `nom` under `fenetre` that cover the screen: a window manager
// puts each program's window inside a frame of its own, so they are looked for a few levels down.
void chercher(Display* d, Window fenetre, const std::string& nom, int profondeur,
              std::vector<std::uintptr_t>& trouvees) {
    XClassHint classe;
    if (XGetClassHint(d, fenetre, &classe) != 0) {
        const bool sienne = classe.res_name != nullptr && nom == classe.res_name;
        XFree(classe.res_name);
        XFree(classe.res_class);
        XWindowAttributes attributs;
        if (sienne && XGetWindowAttributes(d, fenetre, &attributs) != 0 &&
            attributs.map_state == IsViewable &&
            attributs.width == WidthOfScreen(attributs.screen) &&
            attributs.height == HeightOfScreen(attributs.screen)) {
            trouvees.push_back(fenetre);
        }
        return;
    }
    Window racine = 0;
    Window parent = 0;
    Window* enfants = nullptr;
    unsigned nb = 0;
    if (profondeur == 0 || XQueryTree(d, fenetre, &racine, &parent, &enfants, &nb) == 0) {
        return;
    }
    for (unsigned i = 0; i < nb; ++i) {
        chercher(d, enfants[i], nom, profondeur - 1, trouvees);
    }
    XFree(enfants);
}

std::vector<std::uintptr_t> fenetres(Display* d, const std::string& nom) {
    std::vector<std::uintptr_t> trouvees;
    if (d != nullptr) {
        chercher(d, DefaultRootWindow(d), nom, 3, trouvees);
    }
    return trouvees;
}

} // namespace

Clavier::Clavier(long numeroProgramme, std::string nomProgramme)
    : numero(numeroProgramme), nom(std::move(nomProgramme)), connexion(XOpenDisplay(nullptr)) {
    if (connexion != nullptr) {
        connexionIgnoree = affichage(connexion);
        precedent = XSetErrorHandler(ignorer);
    }
    avant = fenetres(affichage(connexion), nom);
}

Clavier::~Clavier() {
    if (connexion != nullptr) {
        // The errors of requests still on their way are this connection's too.
        XSync(affichage(connexion), False);
        XSetErrorHandler(precedent);
        connexionIgnoree = nullptr;
        XCloseDisplay(affichage(connexion));
    }
}

bool Clavier::envoyer(const std::vector<Touche>& touches) {
    Display* d = affichage(connexion);
    if (d == nullptr) {
        return false;
    }
    const std::vector<std::uintptr_t> maintenant = fenetres(d, nom);
    const auto nouvelle = std::find_if(maintenant.begin(), maintenant.end(), [this](auto f) {
        return std::find(avant.begin(), avant.end(), f) == avant.end();
    });
    if (nouvelle == maintenant.end()) {
        return false;
    }
    const Window fenetre = static_cast<Window>(*nouvelle);
    XRaiseWindow(d, fenetre);
    XSetInputFocus(d, fenetre, RevertToParent, CurrentTime);
    for (const Touche touche : touches) {
        XKeyEvent evenement{};
        evenement.display = d;
        evenement.window = fenetre;
        evenement.root = DefaultRootWindow(d);
        evenement.same_screen = True;
        evenement.keycode = XKeysymToKeycode(d, touche == Touche::Bas ? XK_Down : XK_Return);
        for (const int type : {KeyPress, KeyRelease}) {
            evenement.type = type;
            XSendEvent(d, fenetre, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                       reinterpret_cast<XEvent*>(&evenement));
        }
    }
    XFlush(d);
    return true;
}

} // namespace plateforme
