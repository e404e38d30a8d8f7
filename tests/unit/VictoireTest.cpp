// The result dialog's answers to real key presses, and the commands another thread hands it.
#include "Carte.hpp"
#include "Clavier.hpp"
#include "DossierJeu.hpp"
#include "Fenetre.hpp"
#include "Joueur.hpp"
#include "PanelScore.hpp"
#include "enums.hpp"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Runs the result dialog on a real window and checks its yes or no answer, the keys it leaves
// queued and what it prints. afficherVictoire() holds the calling thread until it has an answer,
// so a test either types its keys beforehand, through Clavier, or has a second thread store a
// command while the dialog is open. The constructor writes the pictures, font and board before
// building the objects that use them, and gives the window focus last, so that typed keys reach
// it.
class VictoireTest : public testing::Test {
protected:
    VictoireTest() {
        dossier.police();
        dossier.image("icone.png", sf::Color::White, 32, 32);
        dossier.fichier("asset/data/map.tvl", ligneCarte({{0, '1'}, {1, '2'}, {2, '9'}}) + "\n");
        for (const char* nom : {"P1", "P2", "diamant", "map", "dialog_victoire", "dialog_nul"}) {
            dossier.image(std::string("asset/img/") + nom + ".png", sf::Color::Green);
        }
        fenetre = std::make_unique<Fenetre>(sf::VideoMode(950, 600, 32), "Tarvelin");
        carte = std::make_unique<Carte>();
        carte->chargerCarte(0);
        joueur1 = std::make_unique<Joueur>(0, 0, 1);
        joueur2 = std::make_unique<Joueur>(0, 1, 2);
        panel = std::make_unique<PanelScore>();
        clavier.donnerFocus(*fenetre);
    }

    // Without a command pointer, only the keyboard or a closed window can end the dialog.
    bool dialogue(int gagnant, int* commande = nullptr) {
        return fenetre->afficherVictoire(gagnant, *carte, *joueur1, *joueur2, *panel, commande);
    }

    // The key presses the window still holds, waiting a little for late ones.
    std::vector<sf::Keyboard::Key> restantes(std::size_t attendues) {
        std::vector<sf::Keyboard::Key> touches;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (touches.size() < attendues && std::chrono::steady_clock::now() < fin) {
            // Each sweep empties the queue, so it may return more keys than expected, and the
            // comparison then fails. If too few come, the wait ends after five seconds with those
            // found.
            for (sf::Event e; fenetre->pollEvent(e);) {
                if (e.type == sf::Event::KeyPressed) {
                    touches.push_back(e.key.code);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return touches;
    }

    DossierJeu dossier;
    Clavier clavier;
    std::unique_ptr<Fenetre> fenetre;
    std::unique_ptr<Carte> carte;
    std::unique_ptr<Joueur> joueur1, joueur2;
    std::unique_ptr<PanelScore> panel;
};

TEST_F(VictoireTest, AnswersByKeyAndLeavesLaterKeysForTheCaller) {
    const struct {
        const char* nom;
        int gagnant;
        std::vector<KeySym> touches;
        bool reponse;
        std::vector<sf::Keyboard::Key> laissees;
    } cas[] = {
        {"Return", 1, {XK_Return}, true, {}},
        {"Space", 2, {XK_space}, true, {}},
        {"Escape", 0, {XK_Escape}, false, {}},
        {"moves and letters dropped", 1, {XK_Left, XK_d, XK_z, XK_Down, XK_Return}, true, {}},
        {"keys behind the answer stay queued",
         2,
         {XK_Return, XK_Right, XK_q},
         true,
         {sf::Keyboard::Right, sf::Keyboard::Q}},
        {"Escape first wins", 0, {XK_Escape, XK_Return}, false, {sf::Keyboard::Return}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Typed before the dialog opens: the presses wait in the window's queue and are read in
        // this order.
        for (KeySym touche : c.touches) {
            clavier.taper(touche);
        }
        EXPECT_EQ(dialogue(c.gagnant), c.reponse);
        EXPECT_EQ(restantes(c.laissees.size()), c.laissees);
    }
    // The moves typed during the dialogs must not have reached the pawns, which are still at their
    // starting cells.
    EXPECT_EQ(joueur1->getX(0), 0);
    EXPECT_EQ(joueur1->getY(0), 0);
    EXPECT_EQ(joueur2->getY(0), 1);
}

TEST_F(VictoireTest, CommandAlreadyThereEndsTheDialogBeforeAnyKeyIsRead) {
    for (int commande : {NOUVELLE_PARTIE, ARRETER}) {
        clavier.taper(XK_Return);
        // The answer is no for both commands, the same as for Escape, so a caller has to look at
        // the int itself to tell them apart.
        EXPECT_FALSE(dialogue(2, &commande));
        EXPECT_EQ(commande, commande == NOUVELLE_PARTIE ? 4 : 5) << "never written";
        // The Return typed first is still queued, which shows the command was looked at before the
        // keys. Taking it out here also leaves the next round an empty queue.
        EXPECT_EQ(restantes(1), std::vector<sf::Keyboard::Key>{sf::Keyboard::Return});
    }
}

TEST_F(VictoireTest, OtherCommandValuesChangeNothing) {
    // 3 and 6 sit just either side of the two commands, 4 and 5. With any of these values the
    // dialog stays open and Space still answers yes.
    for (int commande : {-1, 0, 3, 6}) {
        clavier.taper(XK_space);
        EXPECT_TRUE(dialogue(1, &commande)) << commande;
    }
}

// Waits until the middle of the window shows `couleur`, read from the X server on a connection
// of the calling thread's own.
bool attendreCouleur(unsigned long fenetre, sf::Color couleur) {
    // Xlib lets two threads share a Display only after XInitThreads, so each call opens and closes
    // its own.
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        return false;
    }
    bool vue = false;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!vue && std::chrono::steady_clock::now() < fin) {
        XWindowAttributes attributs;
        // Asked again on each pass, so the middle is worked out from the window's current size.
        if (XGetWindowAttributes(d, fenetre, &attributs) != 0) {
            if (XImage* image = XGetImage(d, fenetre, attributs.width / 2, attributs.height / 2, 1,
                                          1, AllPlanes, ZPixmap)) {
                const unsigned long p = XGetPixel(image, 0, 0);
                // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: a pixel
                // of 0xff0000 matches sf::Color::Red.
                vue = ((p >> 16) & 0xff) == couleur.r && ((p >> 8) & 0xff) == couleur.g &&
                      (p & 0xff) == couleur.b;
                XDestroyImage(image);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(d);
    return vue;
}

// The command is stored once the dialog is on screen, so that it is the open dialog that ends.
TEST_F(VictoireTest, CommandStoredByAnotherThreadEndsTheDialog) {
    // Replaces the constructor's green picture, so that red in the middle of the window can only
    // be the draw's dialog.
    dossier.image("asset/img/dialog_nul.png", sf::Color::Red);
    const unsigned long fenetreX = fenetre->getSystemHandle();
    for (int valeur : {NOUVELLE_PARTIE, ARRETER}) {
        // No dialog of the round before left on screen.
        fenetre->clear(sf::Color::Blue);
        fenetre->display();
        // Without this wait, the red left by the first round could make the second thread store
        // its command before the new dialog is drawn.
        ASSERT_TRUE(attendreCouleur(fenetreX, sf::Color::Blue));
        int commande = 0;
        bool vue = false;
        std::thread pair([&commande, &vue, valeur, fenetreX] {
            vue = attendreCouleur(fenetreX, sf::Color::Red);
            // Stored even if red never showed: otherwise the dialog would wait for ever and the
            // test would hang instead of failing.
            std::atomic_ref<int>(commande).store(valeur);
        });
        EXPECT_FALSE(dialogue(0, &commande));
        // The plain bool may be read only after the join, which also ends the thread's use of this
        // round's locals.
        pair.join();
        EXPECT_TRUE(vue) << "the dialog never showed";
    }
}

TEST_F(VictoireTest, ClosedWindowAnswersNoAndMissingFilesAreReported) {
    // The window, board and pawns are already built. Only what the dialog loads for itself is
    // missing, and it still takes Return as a yes.
    DossierJeu vide;
    CaptureStdout();
    clavier.taper(XK_Return);
    EXPECT_TRUE(dialogue(1));
    EXPECT_EQ(GetCapturedStdout(), "Erreur de chargement de l'image dialog.png\n"
                                   "Erreur de chargement de la police\n");
    fenetre->close();
    CaptureStdout();
    EXPECT_FALSE(dialogue(0));
    EXPECT_EQ(GetCapturedStdout(), "Erreur de chargement de l'image dialog.png\n"
                                   "Erreur de chargement de la police\n")
        << "the draw's picture and the font are loaded before the window is looked at";
}

} // namespace
