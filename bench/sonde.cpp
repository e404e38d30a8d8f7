// Times a program's frames as they reach the X screen: starts the program, looks at a few pixels
// each time the screen changes until they show the expected scene, and prints the milliseconds
// it took.
//
//   tarvelin_sonde --menu POINTS -- PROGRAM [ARGS...]
//       from the start of the process to its first menu frame;
//   tarvelin_sonde --menu POINTS --entree2 POINTS --partie POINTS -- PROGRAM [ARGS...]
//       waits for the menu, types Down and waits for the focus on the second entry, types Return
//       just after a menu frame reaches the screen, then times from the last menu frame on the
//       screen to the first match frame.
//
// POINTS is "x,y=COLOUR;x,y=COLOUR..." in scene coordinates (the 950 x 600 scene stretched over
// the whole screen); COLOUR is RRGGBB, or FILE@u,v for the pixel (u, v) of a picture.
#include <SFML/Graphics/Image.hpp>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr double largeurScene = 950.;
constexpr double hauteurScene = 600.;
// Per channel: the frame is drawn without smoothing, so only rounding may differ.
constexpr int tolerance = 8;

struct Point {
    int x;
    int y;
    int r;
    int g;
    int b;
};

int hex(const std::string& texte) {
    std::size_t lus = 0;
    const int valeur = std::stoi(texte, &lus, 16);
    if (lus != texte.size()) {
        throw std::invalid_argument("bad colour: " + texte);
    }
    return valeur;
}

// "x,y=RRGGBB" or "x,y=FILE@u,v", turned into screen coordinates and an expected colour.
Point lirePoint(const std::string& texte, int largeurEcran, int hauteurEcran) {
    const std::size_t egal = texte.find('=');
    const std::size_t virgule = texte.find(',');
    if (egal == std::string::npos || virgule == std::string::npos || virgule > egal) {
        throw std::invalid_argument("bad point: " + texte);
    }
    const int x = std::stoi(texte.substr(0, virgule));
    const int y = std::stoi(texte.substr(virgule + 1, egal - virgule - 1));
    const std::string couleur = texte.substr(egal + 1);

    Point point{};
    // The screen pixel whose centre falls in the middle of scene pixel (x, y).
    point.x = static_cast<int>((x + 0.5) * largeurEcran / largeurScene);
    point.y = static_cast<int>((y + 0.5) * hauteurEcran / hauteurScene);
    const std::size_t arobase = couleur.find('@');
    if (arobase == std::string::npos) {
        const int rgb = hex(couleur);
        point.r = (rgb >> 16) & 0xff;
        point.g = (rgb >> 8) & 0xff;
        point.b = rgb & 0xff;
        return point;
    }
    sf::Image image;
    if (!image.loadFromFile(couleur.substr(0, arobase))) {
        throw std::invalid_argument("cannot read " + couleur.substr(0, arobase));
    }
    const std::string texel = couleur.substr(arobase + 1);
    const std::size_t v = texel.find(',');
    const auto u = static_cast<unsigned>(std::stoi(texel.substr(0, v)));
    const auto w = static_cast<unsigned>(std::stoi(texel.substr(v + 1)));
    if (v == std::string::npos || u >= image.getSize().x || w >= image.getSize().y) {
        throw std::invalid_argument("bad picture pixel: " + texte);
    }
    const sf::Color c = image.getPixel(u, w);
    // A see-through pixel shows what lies under it: no colour to expect.
    if (c.a != 255) {
        throw std::invalid_argument("not an opaque pixel: " + texte);
    }
    point.r = c.r;
    point.g = c.g;
    point.b = c.b;
    return point;
}

std::vector<Point> lirePoints(const std::string& liste, int largeurEcran, int hauteurEcran) {
    std::vector<Point> points;
    std::istringstream flux(liste);
    std::string element;
    while (std::getline(flux, element, ';')) {
        if (!element.empty()) {
            points.push_back(lirePoint(element, largeurEcran, hauteurEcran));
        }
    }
    if (points.empty()) {
        throw std::invalid_argument("no point in: " + liste);
    }
    return points;
}

// The X screen, watched through the DAMAGE extension: every frame a program puts on the screen
// is reported as it lands, so the pixels are read once per frame instead of polled, which would
// take the CPU from the program being timed, and a frame's time is when the server drew it.
class Ecran {
public:
    Ecran() : affichage(XOpenDisplay(nullptr)) {
        if (affichage == nullptr) {
            throw std::runtime_error("cannot open the X display");
        }
        racine = DefaultRootWindow(affichage);
        int erreur = 0;
        if (!XDamageQueryExtension(affichage, &evenementDommage, &erreur)) {
            XCloseDisplay(affichage);
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        dommage = XDamageCreate(affichage, racine, XDamageReportNonEmpty);
        XSync(affichage, False);
    }
    ~Ecran() {
        XDamageDestroy(affichage, dommage);
        XCloseDisplay(affichage);
    }
    Ecran(const Ecran&) = delete;
    Ecran& operator=(const Ecran&) = delete;

    int largeur() const { return DisplayWidth(affichage, DefaultScreen(affichage)); }
    int hauteur() const { return DisplayHeight(affichage, DefaultScreen(affichage)); }

    bool montre(const std::vector<Point>& points) {
        for (const Point& p : points) {
            XImage* image = XGetImage(affichage, racine, p.x, p.y, 1, 1, AllPlanes, ZPixmap);
            if (image == nullptr) {
                return false;
            }
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            const int r = static_cast<int>((pixel >> 16) & 0xff);
            const int g = static_cast<int>((pixel >> 8) & 0xff);
            const int b = static_cast<int>(pixel & 0xff);
            if (std::abs(r - p.r) > tolerance || std::abs(g - p.g) > tolerance ||
                std::abs(b - p.b) > tolerance) {
                return false;
            }
        }
        return true;
    }

    // Waits for the next change of the screen and returns when it was seen, or nothing once
    // `limite` has passed. Changes already reported are taken first, each with its own time.
    std::optional<Horloge::time_point> changement(Horloge::time_point limite) {
        for (;;) {
            while (XPending(affichage) > 0) {
                XEvent evenement;
                XNextEvent(affichage, &evenement);
                if (evenement.type == evenementDommage + XDamageNotify) {
                    const auto vu = Horloge::now();
                    // The next frame is reported again only once this one is taken off.
                    XDamageSubtract(affichage, dommage, None, None);
                    return vu;
                }
            }
            const auto reste =
                std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now());
            if (reste.count() <= 0) {
                return std::nullopt;
            }
            pollfd attente{ConnectionNumber(affichage), POLLIN, 0};
            poll(&attente, 1, static_cast<int>(reste.count()) + 1);
        }
    }

    // Waits until every point shows its colour and returns when the frame that showed them, and
    // the one before it, reached the screen; nothing once `limite` has passed.
    struct Images {
        Horloge::time_point precedente;
        Horloge::time_point attendue;
    };
    std::optional<Images> attendre(const std::vector<Point>& points, Horloge::time_point limite,
                                   Horloge::time_point depuis) {
        Images images{depuis, depuis};
        while (!montre(points)) {
            const auto vu = changement(limite);
            if (!vu) {
                return std::nullopt;
            }
            images.precedente = images.attendue;
            images.attendue = *vu;
        }
        return images;
    }

    // Forgets the changes reported so far: what follows is timed from the next one.
    void oublier() {
        XSync(affichage, False);
        while (XPending(affichage) > 0) {
            XEvent evenement;
            XNextEvent(affichage, &evenement);
        }
        XDamageSubtract(affichage, dommage, None, None);
        XSync(affichage, False);
    }

    void taper(KeySym touche) {
        const KeyCode code = XKeysymToKeycode(affichage, touche);
        XTestFakeKeyEvent(affichage, code, True, CurrentTime);
        XTestFakeKeyEvent(affichage, code, False, CurrentTime);
        XFlush(affichage);
    }

private:
    Display* affichage;
    Window racine;
    int evenementDommage = 0;
    Damage dommage = 0;
};

pid_t lancer(char** commande) {
    const pid_t pid = fork();
    if (pid == 0) {
        // What the program reports (missing files, the driver's notes) is not this figure's
        // business: a program that fails shows no frame, and that is reported.
        const int vide = open("/dev/null", O_WRONLY);
        dup2(vide, STDOUT_FILENO);
        dup2(vide, STDERR_FILENO);
        execvp(commande[0], commande);
        _exit(127);
    }
    return pid;
}

void arreter(pid_t pid) {
    kill(pid, SIGTERM);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The command line: the scenes to wait for, the time allowed, the program to start.
struct Options {
    std::string menu;
    std::string entree2;
    std::string partie;
    double delai = 30.;
    char** commande = nullptr;
};

std::optional<Options> lireOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) {
            std::cerr << "missing value after " << option << std::endl;
            return std::nullopt;
        }
        if (option == "--menu") {
            options.menu = argv[++i];
        } else if (option == "--entree2") {
            options.entree2 = argv[++i];
        } else if (option == "--partie") {
            options.partie = argv[++i];
        } else if (option == "--delai") {
            options.delai = std::stod(argv[++i]);
        } else {
            std::cerr << "unknown option " << option << std::endl;
            return std::nullopt;
        }
    }
    if (i >= argc || options.menu.empty() || options.partie.empty() != options.entree2.empty()) {
        std::cerr << "Utilisation : " << argv[0]
                  << " --menu POINTS [--entree2 POINTS --partie POINTS] [--delai S] -- PROGRAM"
                  << std::endl;
        return std::nullopt;
    }
    options.commande = argv + i;
    return options;
}

// From the menu on the screen to the first match frame, or nothing once said what failed; the
// program is stopped on a failure.
std::optional<Horloge::duration> mesurerPartie(Ecran& ecran, const Options& options, pid_t pid,
                                               Horloge::time_point limite) {
    const auto pointsEntree2 = lirePoints(options.entree2, ecran.largeur(), ecran.hauteur());
    const auto pointsPartie = lirePoints(options.partie, ecran.largeur(), ecran.hauteur());
    ecran.taper(XK_Down);
    if (!ecran.attendre(pointsEntree2, limite, Horloge::now())) {
        arreter(pid);
        std::cerr << "the focus did not reach the second entry" << std::endl;
        return std::nullopt;
    }
    // Lets the program settle into its menu loop, as a player's key comes long after.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Return goes just after a menu frame lands, so that every run types it at the same point of
    // the program's loop; typed at any moment, it would wait for a random part of a menu frame,
    // which is as long as the figure's difference between programs.
    ecran.oublier();
    const auto menuVu = ecran.changement(limite);
    if (!menuVu) {
        arreter(pid);
        std::cerr << "the menu is not drawn any more" << std::endl;
        return std::nullopt;
    }
    ecran.taper(XK_Return);
    // Timed from the last menu frame the program drew, once it had the key or just before: all
    // that lies between is the program's own work, from the key to the match frame.
    const auto imagesPartie = ecran.attendre(pointsPartie, limite, *menuVu);
    if (!imagesPartie) {
        arreter(pid);
        std::cerr << "no match frame" << std::endl;
        return std::nullopt;
    }
    return imagesPartie->attendue - imagesPartie->precedente;
}

// Starts the program and prints the figure asked for; the status of a failure otherwise.
int mesurer(const Options& options) {
    Ecran ecran;
    const auto pointsMenu = lirePoints(options.menu, ecran.largeur(), ecran.hauteur());
    // A screen that shows the scene before the program starts would time nothing.
    if (ecran.montre(pointsMenu)) {
        std::cerr << "the screen already shows the menu" << std::endl;
        return 1;
    }
    const auto limite = Horloge::now() + std::chrono::duration_cast<Horloge::duration>(
                                             std::chrono::duration<double>(options.delai));

    const auto depart = Horloge::now();
    const pid_t pid = lancer(options.commande);
    const auto imagesMenu = ecran.attendre(pointsMenu, limite, depart);
    if (!imagesMenu) {
        arreter(pid);
        std::cerr << "no menu frame" << std::endl;
        return 1;
    }
    auto mesure = imagesMenu->attendue - depart;
    if (!options.partie.empty()) {
        const auto partie = mesurerPartie(ecran, options, pid, limite);
        if (!partie) {
            return 1;
        }
        mesure = *partie;
    }
    arreter(pid);
    std::cout << std::chrono::duration<double, std::milli>(mesure).count() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = lireOptions(argc, argv);
    if (!options) {
        return 2;
    }
    try {
        return mesurer(*options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
}
