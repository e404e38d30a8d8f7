// The game window on a real X display: its modes, its title and icon, and key repeat.
#include "Fenetre.hpp"
#include "Capture.hpp"
#include "Clavier.hpp"
#include "DossierJeu.hpp"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Opens real game windows on an X display and checks what other X clients and the player would
// notice: size, title, icon, view, drawn pixels and key repeat. The fixture writes an icon to the
// game folder before each test body, since the window loads it while being constructed. Clavier
// supplies a second X connection, through which the helpers send keys and read the window's
// properties. They ask for the system handle on each call, so they keep working after
// togglePleinEcran().
class FenetreTest : public testing::Test {
protected:
    void SetUp() override { dossier.image("icone.png", sf::Color::Yellow, 32, 32); }

    // The window's properties travel on the game's own X connection: poll until they arrive.
    template <typename Lecture> static auto attendreNonVide(Lecture lire) {
        // An empty value counts as "not there yet". After five seconds the empty value is returned
        // and the caller's comparison fails, so this suits only values that are expected to
        // appear.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        auto valeur = lire();
        while (valeur == decltype(valeur){} && std::chrono::steady_clock::now() < fin) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            valeur = lire();
        }
        return valeur;
    }

    std::string titre(Fenetre& fenetre) {
        return attendreNonVide([&] {
            char* nom = nullptr;
            XFetchName(clavier.display(), fenetre.getSystemHandle(), &nom);
            // XFetchName leaves a null name when the title is not set, which becomes the empty
            // string the poll retries on. The text is copied before XFree releases Xlib's buffer.
            std::string resultat = nom != nullptr ? nom : "";
            XFree(nom);
            return resultat;
        });
    }

    sf::Vector2u icone(Fenetre& fenetre) {
        return attendreNonVide([&] { return iconeAnnoncee(fenetre); });
    }

    // Width and height announced in the window's _NET_WM_ICON property, or {0, 0}.
    sf::Vector2u iconeAnnoncee(Fenetre& fenetre) {
        const Atom propriete = XInternAtom(clavier.display(), "_NET_WM_ICON", False);
        Atom type = None;
        int format = 0;
        unsigned long n = 0, reste = 0;
        unsigned char* donnees = nullptr;
        // Offset 0 and length 2 fetch just the first two 32-bit items, the width and height that
        // come before the pixels.
        XGetWindowProperty(clavier.display(), fenetre.getSystemHandle(), propriete, 0, 2, False,
                           XA_CARDINAL, &type, &format, &n, &reste, &donnees);
        sf::Vector2u taille;
        if (donnees != nullptr && n == 2) {
            // Xlib hands back format 32 items as an array of long, even where long is 64 bits
            // wide, so reading them as 32-bit integers would give wrong sizes.
            const auto* v = reinterpret_cast<unsigned long*>(donnees);
            taille = sf::Vector2u(static_cast<unsigned>(v[0]), static_cast<unsigned>(v[1]));
        }
        XFree(donnees);
        return taille;
    }

    // Holds a key down until the X server has repeated it on the window (this test's own
    // connection sees the server's presses there too), then counts the presses the window gave.
    // The count is read once the release has come through, after every press before it.
    int pressionsMaintenues(Fenetre& fenetre) {
        // Empties the window's queue first, so that presses left from earlier are not counted.
        for (sf::Event e; fenetre.pollEvent(e);) {
        }
        Display* d = clavier.display();
        const Window fenetreX = fenetre.getSystemHandle();
        // Event masks belong to each client: selecting presses here leaves the window's own
        // selection as it was.
        XSelectInput(d, fenetreX, KeyPressMask);
        clavier.donnerFocus(fenetre);
        clavier.appuyer(XK_Down);
        int pressions = 0;
        bool relachee = false;
        const auto compter = [&] {
            // Run during both waits below. The release flag stays set once seen, while presses
            // keep adding up.
            for (sf::Event e; fenetre.pollEvent(e);) {
                pressions += e.type == sf::Event::KeyPressed ? 1 : 0;
                relachee = relachee || e.type == sf::Event::KeyReleased;
            }
        };
        int envoyees = 0; // the server's presses: the first, then its repeats
        auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Two presses seen by the server mean the first plus one repeat. Without that proof, a
        // count of 1 could just mean the key was let go too early.
        while (envoyees < 2 && std::chrono::steady_clock::now() < fin) {
            for (XEvent evenement; XPending(d) > 0;) {
                XNextEvent(d, &evenement);
                envoyees += evenement.type == KeyPress ? 1 : 0;
            }
            compter();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        clavier.relacher(XK_Down);
        fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!relachee && std::chrono::steady_clock::now() < fin) {
            compter();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        XSelectInput(d, fenetreX, NoEventMask);
        // Discards the presses still queued on this connection, after the mask is cleared so that
        // no more are added. Otherwise the next call would count them as its own and release the
        // key too soon.
        XSync(d, True);
        EXPECT_GE(envoyees, 2) << "the server never repeated the key";
        EXPECT_TRUE(relachee) << "the release never reached the window";
        return pressions;
    }

    // The X screen's size in pixels, which a full-screen window is expected to fill.
    sf::Vector2u ecran() {
        return {static_cast<unsigned>(
                    DisplayWidth(clavier.display(), DefaultScreen(clavier.display()))),
                static_cast<unsigned>(
                    DisplayHeight(clavier.display(), DefaultScreen(clavier.display())))};
    }

    DossierJeu dossier;
    Clavier clavier;
};

TEST_F(FenetreTest, DefaultWindowOpensNothing) {
    Fenetre fenetre;
    EXPECT_FALSE(fenetre.isOpen());
    EXPECT_FALSE(fenetre.estPleinEcran());
}

TEST_F(FenetreTest, OpensFullScreenAndSwitchesBackAndForth) {
    CaptureStdout();
    // Neither the 640 by 480 mode nor this title shows up in the expectations below: the window
    // starts full-screen and is named Tarvelin whatever it is given.
    Fenetre fenetre(sf::VideoMode(640, 480, 32), "autre titre");
    EXPECT_EQ(GetCapturedStdout(), "");
    const struct {
        bool pleinEcran;
        sf::Vector2u taille;
    } etats[] = {{true, ecran()}, {false, {950, 600}}, {true, ecran()}, {false, {950, 600}}};
    for (const auto& etat : etats) {
        SCOPED_TRACE(etat.pleinEcran ? "full-screen" : "windowed");
        ASSERT_TRUE(fenetre.isOpen());
        EXPECT_EQ(fenetre.estPleinEcran(), etat.pleinEcran);
        EXPECT_EQ(fenetre.getSize(), etat.taille);
        EXPECT_EQ(titre(fenetre), "Tarvelin");
        EXPECT_EQ(icone(fenetre), sf::Vector2u(32, 32));
        // Whatever the mode, the view is the 950 by 600 scene.
        EXPECT_EQ(fenetre.getView().getSize(), sf::Vector2f(950.f, 600.f));
        EXPECT_EQ(fenetre.getView().getCenter(), sf::Vector2f(475.f, 300.f));
        // Measured again in each of the four states, so a switch that brought repeat back would
        // fail here.
        EXPECT_EQ(pressionsMaintenues(fenetre), 1) << "key repeat must be off";
        fenetre.togglePleinEcran();
    }
}

// The control for the test above: with repeat turned on, the same helper must count more than one
// press, which shows that a count of 1 is not simply all it can see.
TEST_F(FenetreTest, HeldKeyRepeatsWhenRepeatIsOnSoTheCountMeansSomething) {
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    fenetre.setKeyRepeatEnabled(true);
    EXPECT_GT(pressionsMaintenues(fenetre), 1);
}

TEST_F(FenetreTest, IconIsSetWithItsOwnSizeUpTo256AndShrunkAbove) {
    const struct {
        sf::Vector2u image, icone;
    } cas[] = {{{16, 16}, {16, 16}},    {{48, 20}, {48, 20}},       {{256, 256}, {256, 256}},
               {{257, 100}, {129, 50}}, {{2048, 2048}, {256, 256}}, {{4096, 30}, {256, 2}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.image.x << "x" << c.image.y);
        dossier.image("icone.png", sf::Color::Cyan, c.image.x, c.image.y);
        CaptureStdout();
        Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
        EXPECT_EQ(icone(fenetre), c.icone);
        EXPECT_EQ(GetCapturedStdout(), "");
    }
}

TEST_F(FenetreTest, IconTooLargeToDecodeIsReported) {
    // One pixel wider than the 4096 accepted in the test above, which pins the limit from both
    // sides.
    dossier.image("icone.png", sf::Color::Cyan, 4097, 8);
    CaptureStdout();
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    EXPECT_TRUE(fenetre.isOpen());
    EXPECT_EQ(GetCapturedStdout(), "Erreur lors du chargement de l'icone\n");
    // Read once, without polling: the property is meant to stay absent, and attendreNonVide would
    // wait its full five seconds for it.
    EXPECT_EQ(iconeAnnoncee(fenetre), sf::Vector2u(0, 0));
}

TEST_F(FenetreTest, MissingIconIsReportedAtEverySwitch) {
    // A new game folder with no icon in it, which replaces the fixture's as the place the window
    // loads from.
    DossierJeu vide;
    CaptureStdout();
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    fenetre.togglePleinEcran();
    EXPECT_TRUE(fenetre.isOpen());
    // One message comes from the constructor and one from the switch, so the icon is loaded again
    // each time.
    EXPECT_EQ(GetCapturedStdout(), "Erreur lors du chargement de l'icone\n"
                                   "Erreur lors du chargement de l'icone\n");
}

TEST_F(FenetreTest, SpriteIsDrawnAtItsOwnPositionOverTheScene) {
    dossier.image("rouge.png", sf::Color::Red, 50, 50);
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromFile("rouge.png"));
    sf::Sprite sprite(texture);
    // The 50 by 50 sprite fills the scene's bottom right corner, up to (950, 600). The points read
    // below are its centre and one 5 units outside its top left corner.
    sprite.setPosition(900.f, 550.f);
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    // One pass full-screen, one windowed: scene coordinates must give the same colours in both.
    for (int basculement = 0; basculement < 2; ++basculement) {
        fenetre.clear(sf::Color::Black);
        fenetre.afficher(sprite);
        EXPECT_EQ(pixelScene(fenetre, 925.f, 575.f), sf::Color::Red);
        EXPECT_EQ(pixelScene(fenetre, 895.f, 545.f), sf::Color::Black);
        fenetre.display();
        fenetre.togglePleinEcran();
    }
}

} // namespace
