// The board editor's end-to-end tests' fixture: a folder with the editor's pictures, the editor
// started on it, and the ways a player types, clicks and waits for its answers.
#pragma once

#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace e2e::editeur {

namespace fs = std::filesystem;

// The window's title: the file's name, then the program's.
constexpr const char* kTitre = "boards.tvl - Éditeur de plateaux Tarvelin";

// The editor's own pictures and strip, each in a plain colour.
struct CouleursEditeur {
    Rgb fond{90, 60, 30};
    Rgb caisse{150, 100, 0};
    Rgb mine{240, 120, 0};
    Rgb clef{250, 250, 0};
    Rgb diamant{0, 220, 220};
    Rgb p1{20, 20, 230};
    Rgb p2{230, 20, 20};
    // Read at the strip's right edge, beside its texts, whatever the font's widths.
    Rgb bandeau{192, 192, 192};
    Rgb marque{255, 190, 0};
};

// The panels drawn over the board.
constexpr Rgb kPanneau{24, 32, 56};

// The strip's lights, beside the fairness of each player alone and beside the race of both.
struct Voyant {
    double x, y;
};
constexpr Voyant kEquite{936, 200};
constexpr Voyant kCourse{936, 305};
constexpr Rgb kVert{0, 110, 0};
constexpr Rgb kRouge{170, 0, 0};

// Cell k of a board, by its row and column.
constexpr int cellule(int ligne, int colonne) {
    return ligne * 14 + colonne;
}

// Player 1 at (0, 0), player 2 at (0, 13), diamonds at (0, 6) and (0, 7): fair and symmetric.
inline std::string premier() {
    return ligneCarte({{cellule(0, 0), '1'}, {cellule(0, 13), '2'}, {6, '9'}, {7, '9'}});
}
// The same race on row 5, with a crate at (9, 9).
inline std::string second() {
    return ligneCarte({{cellule(5, 0), '1'},
                       {cellule(5, 13), '2'},
                       {cellule(5, 6), '9'},
                       {cellule(5, 7), '9'},
                       {cellule(9, 9), '3'}});
}

inline std::string lire(const fs::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// The throw-away folders of tries go where the test can watch them: TMPDIR, for the test and the
// programs it starts, is a folder of the test's own until the end of the scope.
struct DossierEssais {
    explicit DossierEssais(const WorkDir& dir) : chemin(dir.path() / "tmp") {
        fs::create_directory(chemin);
        const char* valeur = std::getenv("TMPDIR");
        ancien = valeur != nullptr ? std::optional<std::string>(valeur) : std::nullopt;
        setenv("TMPDIR", chemin.c_str(), 1);
    }
    ~DossierEssais() { ancien ? setenv("TMPDIR", ancien->c_str(), 1) : unsetenv("TMPDIR"); }
    DossierEssais(const DossierEssais&) = delete;
    DossierEssais& operator=(const DossierEssais&) = delete;

    fs::path chemin;
    std::optional<std::string> ancien;
};

class EditeurE2E : public testing::Test {
protected:
    EditeurE2E() {
        dir.writePicture("asset/img/map.png", c.fond, 800, 600);
        dir.writePicture("asset/img/caisse.png", c.caisse, 50, 50);
        dir.writePicture("asset/img/mine.png", c.mine, 50, 50);
        dir.writePicture("asset/img/clef.png", c.clef, 50, 50);
        dir.writePicture("asset/img/diamant.png", c.diamant, 50, 50);
        dir.writePicture("asset/img/P1.png", c.p1, 50, 50);
        dir.writePicture("asset/img/P2.png", c.p2, 50, 50);
        dir.copyFont();
    }

    fs::path bibliotheque() const { return dir.path() / "boards.tvl"; }

    // The editor on `fichier` (the default library when empty), its window up and focused.
    std::unique_ptr<Game> ouvrir(const std::string& fichier = "boards.tvl") {
        std::vector<std::string> arguments;
        if (!fichier.empty()) {
            arguments.push_back(fichier);
        }
        auto game = std::make_unique<Game>(dir, TARVELIN_EDITEUR_BIN, arguments, kTitre);
        EXPECT_TRUE(game->waitWindow(Game::Mode::Windowed));
        return game;
    }

    // The panel over the board (help, question, try), where no text reaches: its margins.
    static std::vector<Probe> panneau() {
        return {
            {30, 30, kPanneau}, {770, 570, kPanneau}, {30, 570, kPanneau}, {770, 300, kPanneau}};
    }

    static Probe caseDe(int ligne, int colonne, Rgb couleur) {
        return {50.0 * colonne + 75, 50.0 * ligne + 75, couleur};
    }

    // A click or a drag on the board, then the pointer off it: the cell under the pointer shows
    // the chosen piece over what it holds.
    static void cliquer(Game& game, double x, double y, unsigned bouton = 1) {
        game.click(x, y, bouton);
        game.hover(875, 350);
    }
    static void glisser(Game& game, const std::vector<std::pair<double, double>>& points) {
        game.drag(points);
        game.hover(875, 350);
    }

    // A drag with a modifier held, the pointer off the board afterwards.
    static void glisserAvec(Game& game, Key modificateur,
                            const std::vector<std::pair<double, double>>& points) {
        game.keyDown(modificateur);
        game.drag(points);
        game.keyUp(modificateur);
        game.hover(875, 350);
    }

    static std::pair<double, double> milieu(int ligne, int colonne) {
        return {50.0 * colonne + 75, 50.0 * ligne + 75};
    }

    static void ctrl(Game& game, Key touche) {
        game.keyDown(XK_Control_L);
        game.press(touche);
        game.keyUp(XK_Control_L);
    }

    // Polls until the editor's standard output holds `fragment`, `fois` times.
    static testing::AssertionResult attendreSortie(Game& game, const std::string& fragment,
                                                   int fois = 1) {
        const auto limite = std::chrono::steady_clock::now() + kTimeout;
        auto compte = [&] {
            const std::string sortie = game.process().out();
            int n = 0;
            for (auto i = sortie.find(fragment); i != std::string::npos;
                 i = sortie.find(fragment, i + 1)) {
                ++n;
            }
            return n;
        };
        while (compte() < fois) {
            if (std::chrono::steady_clock::now() >= limite || !game.process().running()) {
                return testing::AssertionFailure()
                       << "no \"" << fragment << "\" on standard output\n"
                       << game.describe();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return testing::AssertionSuccess();
    }

    // Polls until `fichier` holds `contenu`.
    static testing::AssertionResult attendreFichier(const fs::path& fichier,
                                                    const std::string& contenu) {
        const auto limite = std::chrono::steady_clock::now() + kTimeout;
        while (lire(fichier) != contenu) {
            if (std::chrono::steady_clock::now() >= limite) {
                return testing::AssertionFailure() << fichier << " holds:\n" << lire(fichier);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return testing::AssertionSuccess();
    }

    // A crate painted at (7, 7): something to save.
    void peindreCaisse(Game& game) {
        game.press(XK_3);
        cliquer(game, 425, 425);
        ASSERT_TRUE(game.waitScene({caseDe(7, 7, c.caisse)}));
    }

    static testing::AssertionResult enregistrerPuisQuitter(Game& game) {
        ctrl(game, XK_s);
        if (auto r = attendreSortie(game, "Enregistré dans"); !r) {
            return r;
        }
        game.press(XK_Escape);
        return game.exitsWith(0);
    }

    WorkDir dir;
    CouleursEditeur c;
};

} // namespace e2e::editeur
