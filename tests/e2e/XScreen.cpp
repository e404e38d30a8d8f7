/*
 * Drives an X server as a user would and reads back what it shows, over one connection held for
 * the object's life. The constructor connects, checks for XTest and fixes the keyboard's repeat
 * rate; the other methods depend on that. Input goes through XTest to whatever has the focus or
 * lies under the pointer, so a window must be focused before keys are sent. Methods that act on
 * the server end with XSync, which waits for the server to process the request, not for the
 * program to react.
 */
#include "XScreen.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// Windows come and go under our feet (the game re-creates its own on every full-screen switch):
// a request about a window that has just been destroyed must not end the test process, which is
// what Xlib's default handler does.
int ignorerErreur(Display*, XErrorEvent*) {
    // Xlib ignores this value. Callers learn of a lost window from the zero status or null image
    // their own call returns.
    return 0;
}

// Repeat settings that make a 0.6 s hold produce a few repeats (at 200, 350 and 500 ms). Each
// repeat is a release and a press that SFML pairs up to drop; on a loaded machine it misses about
// one pairing in a few hundred, so a dozen repeats per hold made the held-key tests flaky.
constexpr unsigned kDelaiRepetition = 200;
constexpr unsigned kIntervalleRepetition = 150;

constexpr std::chrono::milliseconds kEntreTouches{25};

// Titles are compared byte for byte, so the UTF-8 property is tried first; the older name is only
// a fallback. A window with neither gives an empty string.
std::string nomFenetre(Display* d, Window w) {
    Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    // The length is in 32-bit units: 256 reads at most 1024 bytes of title.
    if (XGetWindowProperty(d, w, netWmName, 0, 256, False, utf8, &type, &format, &n, &reste,
                           &donnees) == Success &&
        donnees != nullptr) {
        std::string nom(reinterpret_cast<char*>(donnees), n);
        XFree(donnees);
        if (!nom.empty()) {
            return nom;
        }
    }
    char* ancien = nullptr;
    if (XFetchName(d, w, &ancien) != 0 && ancien != nullptr) {
        std::string nom(ancien);
        XFree(ancien);
        return nom;
    }
    return {};
}

} // namespace

XScreen::XScreen() {
    const char* nom = std::getenv("DISPLAY");
    if (nom == nullptr || *nom == '\0') {
        throw std::runtime_error(
            "DISPLAY is not set: the end-to-end tests drive the game on a real "
            "X server (start one, e.g. `Xvfb :57 -screen 0 1920x1080x24 &`, "
            "and export DISPLAY=:57)");
    }
    // On a loaded machine the server has been seen to turn a connection down now and then:
    // try again for a while before giving up.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int essais = 0;
    int erreurConnexion = 0;
    while ((affichage = XOpenDisplay(nom)) == nullptr) {
        // Saved at once, since later calls may change errno before the message is built.
        erreurConnexion = errno;
        ++essais;
        // Tested after a failed try, so at least one attempt is made.
        if (std::chrono::steady_clock::now() >= limite) {
            throw std::runtime_error(
                std::string("cannot open the X display ") + nom + " (" + std::to_string(essais) +
                " tries in 10 s, last error: " + std::strerror(erreurConnexion) + ")");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The handler applies to the whole process, not just to this connection.
    XSetErrorHandler(ignorerErreur);
    int evenement = 0, erreur = 0, majeure = 0, mineure = 0;
    if (!XTestQueryExtension(affichage, &evenement, &erreur, &majeure, &mineure)) {
        // The destructor does not run when a constructor throws, so the connection is closed by
        // hand.
        XCloseDisplay(affichage);
        throw std::runtime_error(std::string("the X server on ") + nom + " has no XTest extension");
    }
    racine = DefaultRootWindow(affichage);
    XWindowAttributes attributs;
    XGetWindowAttributes(affichage, racine, &attributs);
    // The screen size is read once and does not follow a later change of resolution.
    largeur = attributs.width;
    hauteur = attributs.height;

    XKeyboardControl controle;
    controle.auto_repeat_mode = AutoRepeatModeOn;
    XChangeKeyboardControl(affichage, KBAutoRepeatMode, &controle);
    // The rate belongs to the server's core keyboard, so other clients get it too.
    XkbSetAutoRepeatRate(affichage, XkbUseCoreKbd, kDelaiRepetition, kIntervalleRepetition);
    XSync(affichage, False);
}

XScreen::~XScreen() {
    if (affichage != nullptr) {
        XCloseDisplay(affichage);
    }
}

// Looks only at direct children of the root, with exactly this title. Hidden windows are listed
// too, with `viewable` false.
std::vector<WindowInfo> XScreen::topLevelWindows(const std::string& name) {
    std::vector<WindowInfo> trouvees;
    Window racineRetour = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned n = 0;
    if (XQueryTree(affichage, racine, &racineRetour, &parent, &enfants, &n) == 0) {
        return trouvees;
    }
    for (unsigned i = 0; i < n; ++i) {
        if (nomFenetre(affichage, enfants[i]) != name) {
            continue;
        }
        XWindowAttributes attributs;
        if (XGetWindowAttributes(affichage, enfants[i], &attributs) == 0) {
            continue; // destroyed meanwhile
        }
        WindowInfo info;
        info.id = enfants[i];
        info.width = attributs.width;
        info.height = attributs.height;
        info.viewable = attributs.map_state == IsViewable;
        Window inutile = 0;
        // Attribute positions are relative to the parent and count the border, so the window's
        // inner origin is translated to root coordinates instead.
        if (XTranslateCoordinates(affichage, enfants[i], racine, 0, 0, &info.x, &info.y,
                                  &inutile) == 0) {
            continue;
        }
        trouvees.push_back(info);
    }
    if (enfants != nullptr) {
        XFree(enfants);
    }
    return trouvees;
}

namespace {

// Where a TrueColor channel's mask starts; 0 for an empty mask.
int decalage(unsigned long masque) {
    int d = 0;
    // The zero test comes first, or an empty mask would loop without end. 0xFF0000 gives 16.
    while (masque != 0 && ((masque >> d) & 1UL) == 0) {
        ++d;
    }
    return d;
}

// Scales each channel by its mask, whatever the server's TrueColor layout.
Rgb couleur(const XImage& image, unsigned long valeur) {
    auto canal = [valeur](unsigned long masque) {
        if (masque == 0) {
            return std::uint8_t{0};
        }
        const int d = decalage(masque);
        // The shifted mask is the channel's highest value. With mask 0xF800 it is 31, so a stored
        // 16 becomes 16 * 255 / 31 = 131; an 8-bit channel comes through unchanged.
        return static_cast<std::uint8_t>(((valeur & masque) >> d) * 255UL / (masque >> d));
    };
    return {canal(image.red_mask), canal(image.green_mask), canal(image.blue_mask)};
}

// The pixel value of a colour for a TrueColor visual: each channel scaled into its mask.
unsigned long valeurPixel(const Visual& visuel, Rgb c) {
    auto canal = [](std::uint8_t v, unsigned long masque) {
        const int d = decalage(masque);
        // Division rounds down, so narrow channels lose precision: 128 in a 5-bit channel is
        // stored as 15 and read back as 123. Comparisons need a tolerance there.
        return ((v * (masque >> d)) / 255UL) << d;
    };
    return canal(c.r, visuel.red_mask) | canal(c.g, visuel.green_mask) |
           canal(c.b, visuel.blue_mask);
}

} // namespace

// Draws straight into the window, so the program's next redraw may cover the pixel.
void XScreen::paint(WindowId window, int x, int y, Rgb colour) {
    XWindowAttributes attributs;
    if (XGetWindowAttributes(affichage, window, &attributs) == 0) {
        return; // destroyed meanwhile
    }
    GC gc = XCreateGC(affichage, window, 0, nullptr);
    XSetForeground(affichage, gc, valeurPixel(*attributs.visual, colour));
    XFillRectangle(affichage, window, gc, x, y, 1, 1);
    XFreeGC(affichage, gc);
    XSync(affichage, False);
}

// Coordinates are relative to the window. A window that is gone or not viewable, or a point
// outside it, ends in the exception.
Rgb XScreen::pixelIn(WindowId window, int x, int y) {
    XImage* image = XGetImage(affichage, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed on window " + std::to_string(window) + " at (" +
                                 std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    const Rgb vu = couleur(*image, XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return vu;
}

Rgb XScreen::pixel(int x, int y) {
    return region(x, y, 1, 1).front();
}

// Rows come one after the other: pixel (i, j) is at j * width + i, so (1, 2) in a width of 4 is at
// index 9. One request fetches the whole rectangle, which must lie within the screen.
std::vector<Rgb> XScreen::region(int x, int y, int width, int height) {
    XImage* image = XGetImage(affichage, racine, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("XGetImage failed for " + std::to_string(width) + "x" +
                                 std::to_string(height) + " at (" + std::to_string(x) + ", " +
                                 std::to_string(y) + ")");
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            pixels.push_back(couleur(*image, XGetPixel(image, i, j)));
        }
    }
    XDestroyImage(image);
    return pixels;
}

// Finds the physical key only and presses no modifier: a capital letter's keysym gives the same
// key as the small one, so Shift must be held separately.
unsigned XScreen::keycode(Key key) {
    const KeyCode code = XKeysymToKeycode(affichage, key);
    if (code == 0) {
        throw std::runtime_error("no keycode for keysym " + std::to_string(key));
    }
    return code;
}

void XScreen::keyDown(Key key) {
    // XTest's last argument is a delay in milliseconds; CurrentTime is 0, meaning at once. The key
    // stays down until keyUp.
    XTestFakeKeyEvent(affichage, keycode(key), True, CurrentTime);
    XSync(affichage, False);
}

void XScreen::keyUp(Key key) {
    XTestFakeKeyEvent(affichage, keycode(key), False, CurrentTime);
    XSync(affichage, False);
    // SFML takes a press that follows the release of the same key within a few milliseconds
    // for an auto-repeat (that is what a repeat looks like) and drops it, so back-to-back
    // presses must be spaced as a person's would be.
    std::this_thread::sleep_for(kEntreTouches);
}

void XScreen::press(Key key) {
    keyDown(key);
    keyUp(key);
}

// With the constructor's settings, holding for less than 200 ms produces no repeat.
void XScreen::hold(Key key, std::chrono::milliseconds duration) {
    keyDown(key);
    std::this_thread::sleep_for(duration);
    keyUp(key);
}

void XScreen::click(int x, int y, unsigned button) {
    // Button events carry no position, so the pointer must be moved first.
    XTestFakeMotionEvent(affichage, DefaultScreen(affichage), x, y, CurrentTime);
    XTestFakeButtonEvent(affichage, button, True, CurrentTime);
    XTestFakeButtonEvent(affichage, button, False, CurrentTime);
    XSync(affichage, False);
}

// Starts a drag: follow with moveTo, then buttonUp with the same button, which otherwise stays
// pressed on the server.
void XScreen::buttonDown(int x, int y, unsigned button) {
    XTestFakeMotionEvent(affichage, DefaultScreen(affichage), x, y, CurrentTime);
    XTestFakeButtonEvent(affichage, button, True, CurrentTime);
    XSync(affichage, False);
}

void XScreen::moveTo(int x, int y) {
    XTestFakeMotionEvent(affichage, DefaultScreen(affichage), x, y, CurrentTime);
    XSync(affichage, False);
}

void XScreen::buttonUp(unsigned button) {
    XTestFakeButtonEvent(affichage, button, False, CurrentTime);
    XSync(affichage, False);
}

void XScreen::move(WindowId window, int x, int y) {
    XMoveWindow(affichage, window, x, y);
    XSync(affichage, False);
}

// Both sizes must be positive: X refuses zero, the error handler hides the refusal, and a negative
// value turns into a huge unsigned one.
void XScreen::resize(WindowId window, int width, int height) {
    XResizeWindow(affichage, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(affichage, False);
}

// Publishes a work area starting at (0, 0), or removes the property when `height` is 0, whatever
// the width.
void XScreen::setWorkArea(int width, int height) {
    const Atom zone = XInternAtom(affichage, "_NET_WORKAREA", False);
    if (height == 0) {
        XDeleteProperty(affichage, racine, zone);
    } else {
        // Xlib takes format 32 data as an array of long, even where long has 64 bits.
        const long valeurs[4] = {0, 0, width, height};
        XChangeProperty(affichage, racine, zone, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(valeurs), 4);
    }
    XSync(affichage, False);
}

// Gives the first icon's size, or {0, 0} when the window has none.
std::pair<int, int> XScreen::iconSize(WindowId window) {
    Atom icone = XInternAtom(affichage, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    std::pair<int, int> taille{0, 0};
    // Width and height come first, then the pixels.
    if (XGetWindowProperty(affichage, window, icone, 0, 2, False, XA_CARDINAL, &type, &format, &n,
                           &reste, &donnees) == Success &&
        donnees != nullptr) {
        if (format == 32 && n == 2) {
            // Format 32 items come back as unsigned long, whatever its width.
            const auto* valeurs = reinterpret_cast<unsigned long*>(donnees);
            taille = {static_cast<int>(valeurs[0]), static_cast<int>(valeurs[1])};
        }
        XFree(donnees);
    }
    return taille;
}

void XScreen::focus(WindowId window) {
    // X refuses a window that is not viewable, and the error handler hides it. If the focused
    // window later disappears, the focus follows the pointer.
    XSetInputFocus(affichage, window, RevertToPointerRoot, CurrentTime);
    XSync(affichage, False);
}

// May return None or PointerRoot, which are not real windows.
WindowId XScreen::focused() {
    Window fenetre = 0;
    int retour = 0;
    XGetInputFocus(affichage, &fenetre, &retour);
    return fenetre;
}

// Sends the message a window manager sends for its close button. The program decides what to do
// with it; nothing is killed here.
void XScreen::requestClose(WindowId window) {
    XEvent evenement{};
    evenement.xclient.type = ClientMessage;
    evenement.xclient.window = window;
    evenement.xclient.message_type = XInternAtom(affichage, "WM_PROTOCOLS", False);
    evenement.xclient.format = 32;
    evenement.xclient.data.l[0] =
        static_cast<long>(XInternAtom(affichage, "WM_DELETE_WINDOW", False));
    evenement.xclient.data.l[1] = CurrentTime;
    XSendEvent(affichage, window, False, NoEventMask, &evenement);
    XSync(affichage, False);
}

// Delay then interval, in milliseconds, as the server holds them now: {200, 150} if nothing
// changed them since construction.
std::pair<unsigned, unsigned> XScreen::autoRepeat() {
    unsigned delai = 0, intervalle = 0;
    XkbGetAutoRepeatRate(affichage, XkbUseCoreKbd, &delai, &intervalle);
    return {delai, intervalle};
}

} // namespace e2e
