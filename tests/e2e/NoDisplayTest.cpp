// Started where no X server can be reached, the game and the editor say why in one line and exit
// with 1, instead of dying inside SFML; started as the only client of an X server, the game opens.
#include "Process.hpp"
#include "Screens.hpp"
#include "WorkDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

// DISPLAY as the programs started meanwhile see it: set to `valeur`, or removed for null.
class Affichage {
public:
    explicit Affichage(const char* valeur) {
        if (const char* v = std::getenv("DISPLAY")) {
            ancien = v;
        }
        appliquer(valeur);
    }
    ~Affichage() { appliquer(ancien ? ancien->c_str() : nullptr); }
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;

private:
    static void appliquer(const char* valeur) {
        if (valeur != nullptr) {
            setenv("DISPLAY", valeur, 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    std::optional<std::string> ancien;
};

// A display number no server listens on: neither its socket nor its lock file exists.
std::string affichageSansServeur() {
    for (int n = 4242;; ++n) {
        const std::string numero = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + numero) &&
            !std::filesystem::exists("/tmp/.X" + numero + "-lock")) {
            return ":" + numero;
        }
    }
}

TEST(NoDisplay, SaysSoOnStandardErrorAndExitsWithOne) {
    // A complete game folder: only the display is missing.
    e2e::WorkDir dir;
    e2e::writeMenuPictures(dir);
    dir.copyFont();
    const std::string sansServeur = affichageSansServeur();
    const struct {
        const char* nom;
        const char* display;
    } cas[] = {{"unset", nullptr}, {"empty", ""}, {"no server", sansServeur.c_str()}};
    for (const char* programme : {TARVELIN_BIN, TARVELIN_EDITEUR_BIN}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(programme) + ", DISPLAY " + c.nom);
            std::optional<e2e::Process> jeu;
            {
                const Affichage affichage(c.display);
                jeu.emplace(programme, dir.path());
            }
            ASSERT_EQ(jeu->waitExit(e2e::kTimeout), 1) << jeu->describe();
            EXPECT_EQ(jeu->err(), std::filesystem::path(programme).filename().string() +
                                      " : impossible d'ouvrir l'affichage graphique ; lancez-le "
                                      "depuis une session graphique.\n");
            EXPECT_EQ(jeu->out(), "");
        }
    }
}

// An X server of the test's own, started without -noreset as a kiosk or xinit session is: when
// its last client leaves, it resets and drops the connections being opened meanwhile.
class ServeurNu {
public:
    // Without the sanitizer the test command preloads into the game: the server and the keymap
    // compiler it runs are not the game's code, and their leaks are not the game's.
    ServeurNu()
        : xvfb("/usr/bin/env", std::filesystem::temp_directory_path(),
               {"-u", "LD_PRELOAD", "/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                "1024x768x24", "-nolisten", "tcp"}) {
        // It writes its display number once it takes connections.
        if (xvfb.waitOutput("\n", e2e::kTimeout)) {
            nom = ":" + xvfb.out().substr(0, xvfb.out().find('\n'));
        }
    }
    // Terminated rather than killed, so it removes its socket and lock file.
    ~ServeurNu() {
        if (xvfb.running()) {
            ::kill(xvfb.pid(), SIGTERM);
            xvfb.waitExit(e2e::kTimeout);
        }
    }
    ServeurNu(const ServeurNu&) = delete;
    ServeurNu& operator=(const ServeurNu&) = delete;

    // Empty when the server did not start.
    const std::string& affichage() const { return nom; }
    e2e::Process& processus() { return xvfb; }

private:
    e2e::Process xvfb;
    std::string nom;
};

// The game used to open the display to test it and close it at once: as the server's only
// client it reset the server, and SFML's own connection, opened at that moment, was dropped and
// SFML aborted the game about one start in three. Each start is on a fresh server, the game its
// only client until the window is up; nothing connects to the server meanwhile.
TEST(BareServer, TheGameOpensItsWindowAtEveryStart) {
    // No menu picture: the game reports it right after its window is open, which tells the test
    // the start is over without connecting to the server.
    e2e::WorkDir dir;
    const std::string ouverte = "Erreur lors du chargement de la texture du menu\n";
    constexpr int demarrages = 30;
    for (int i = 0; i < demarrages; ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        ServeurNu serveur;
        ASSERT_FALSE(serveur.affichage().empty()) << serveur.processus().describe();
        std::optional<e2e::Process> jeu;
        {
            const Affichage affichage(serveur.affichage().c_str());
            jeu.emplace(TARVELIN_BIN, dir.path());
        }
        ASSERT_TRUE(jeu->waitOutput(ouverte, e2e::kTimeout)) << jeu->describe();
        ASSERT_TRUE(jeu->running()) << jeu->describe();
    }
}

} // namespace
