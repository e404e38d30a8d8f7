// Started where no X server can be reached, the game says why in one line and exits with 1,
// instead of dying inside SFML.
#include "Process.hpp"
#include "Screens.hpp"
#include "WorkDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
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
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<e2e::Process> jeu;
        {
            const Affichage affichage(c.display);
            jeu.emplace(TARVELIN_BIN, dir.path());
        }
        ASSERT_EQ(jeu->waitExit(10s), 1) << jeu->describe();
        EXPECT_EQ(jeu->err(), "Impossible d'ouvrir l'affichage graphique : lancez Tarvelin depuis "
                              "une session graphique.\n");
        EXPECT_EQ(jeu->out(), "");
    }
}

} // namespace
