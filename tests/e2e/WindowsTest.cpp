// The Windows build's game and editor, run by Wine on the test's X server. Wine's windows are X
// windows, so the harness types into them and reads them back as it does the Linux programs.
// The Windows build's tests name the programs (TARVELIN_EXE_JEU, TARVELIN_EXE_EDITEUR) and the
// Wine prefix (WINEPREFIX) they run in.
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

using namespace e2e;

// Debian's wine64 package keeps its loader off the PATH.
constexpr const char* kWine = "/usr/lib/wine/wine64";

std::string lire(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// A folder with every picture of a match in plain colours, and the font.
class WindowsE2E : public testing::Test {
protected:
    WindowsE2E() { writeMatchFolder(dir, c); }

    // The Windows program the variable names.
    static std::string programme(const char* variable) {
        const char* valeur = std::getenv(variable);
        return valeur != nullptr ? valeur : "";
    }

    WorkDir dir;
    Couleurs c;
};

TEST_F(WindowsE2E, MenuMatchWithBothPlayersKeysBackToTheMenuAndClose) {
    const std::string jeu = programme("TARVELIN_EXE_JEU");
    ASSERT_FALSE(jeu.empty()) << "TARVELIN_EXE_JEU must name Tarvelin.exe";
    // Each pawn in its corner, the diamond in the middle, out of their first steps' way.
    dir.writeFile("asset/data/map.tvl", ligneCarte({{0, '1'}, {139, '2'}, {76, '9'}}) + "\n");

    Game game(dir, kWine, {jeu}, "Tarvelin");
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen, std::chrono::seconds(60)));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    game.press(XK_Down);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene({cellule(0, 0, c.p1), cellule(9, 13, c.p2), cellule(5, 6, c.diamant),
                                cellule(4, 4, c.fond)}));

    // Player 1's letters move the blue pawn only, player 2's arrows the red one only.
    game.press(XK_s);
    game.press(XK_d);
    ASSERT_TRUE(game.waitScene({cellule(1, 1, c.p1), cellule(0, 0, c.fond), cellule(9, 13, c.p2)}));
    game.press(XK_Up);
    game.press(XK_Left);
    ASSERT_TRUE(
        game.waitScene({cellule(8, 12, c.p2), cellule(9, 13, c.fond), cellule(1, 1, c.p1)}));

    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.requestClose();
    EXPECT_TRUE(game.exitsWith(0));
}

TEST_F(WindowsE2E, EditorPaintsACellAndSavesTheLibrary) {
    const std::string editeur = programme("TARVELIN_EXE_EDITEUR");
    ASSERT_FALSE(editeur.empty()) << "TARVELIN_EXE_EDITEUR must name tarvelin-editeur.exe";
    dir.writePicture("asset/img/mine.png", {240, 120, 0}, 50, 50);
    dir.writePicture("asset/img/clef.png", {250, 250, 0}, 50, 50);
    const std::string plateau = ligneCarte({{0, '1'}, {13, '2'}, {6, '9'}, {7, '9'}});
    dir.writeFile("boards.tvl", plateau + "\n");

    Game game(dir, kWine, {editeur, "boards.tvl"}, "boards.tvl - Éditeur de plateaux Tarvelin");
    ASSERT_TRUE(game.waitWindow(Game::Mode::Windowed, std::chrono::seconds(60)));
    ASSERT_TRUE(game.waitScene({cellule(0, 0, c.p1), cellule(0, 13, c.p2), cellule(0, 6, c.diamant),
                                cellule(3, 3, c.fond)}));
    game.press(XK_3);
    game.click(225, 225);
    ASSERT_TRUE(game.waitScene({cellule(3, 3, c.caisse)}));

    game.keyDown(XK_Control_L);
    game.press(XK_s);
    game.keyUp(XK_Control_L);
    // Saved through the Windows side of the atomic writer: the same bytes Linux would write,
    // line ends untouched, and the old file kept as boards.tvl~.
    std::string attendu = plateau;
    attendu[3 * 14 + 3] = '3';
    const auto limite = std::chrono::steady_clock::now() + kTimeout;
    while (lire(dir.path() / "boards.tvl") != attendu + "\n" &&
           std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(lire(dir.path() / "boards.tvl"), attendu + "\n") << game.describe();
    EXPECT_EQ(lire(dir.path() / "boards.tvl~"), plateau + "\n");

    game.press(XK_Escape);
    EXPECT_TRUE(game.exitsWith(0));
}

TEST_F(WindowsE2E, EditorF5PlaysTheBoardInTheGameWithItsPictures) {
    const std::string editeur = programme("TARVELIN_EXE_EDITEUR");
    ASSERT_FALSE(editeur.empty()) << "TARVELIN_EXE_EDITEUR must name tarvelin-editeur.exe";
    const std::string plateau = ligneCarte({{0, '1'}, {13, '2'}, {6, '9'}, {7, '9'}});
    dir.writeFile("boards.tvl", plateau + "\n");
    Game game(dir, kWine, {editeur, "boards.tvl"}, "boards.tvl - Éditeur de plateaux Tarvelin");
    ASSERT_TRUE(game.waitWindow(Game::Mode::Windowed, std::chrono::seconds(60)));
    ASSERT_TRUE(game.waitScene({cellule(0, 0, c.p1), cellule(0, 13, c.p2)}));
    game.press(XK_F5);
    ASSERT_TRUE(game.process().waitOutput("Essai du plateau 1 dans le jeu.", kTimeout))
        << game.describe();
    // The game's window, full-screen, shows its pictures: the try's folder holds them (links
    // there needed rights Windows does not give, and the game started black).
    XScreen& ecran = game.screen();
    WindowInfo jeu;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (jeu.id == 0 && std::chrono::steady_clock::now() < limite) {
        for (const WindowInfo& f : ecran.topLevelWindows("Tarvelin")) {
            if (f.viewable && f.width == ecran.width() && f.height == ecran.height()) {
                jeu = f;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(jeu.id, 0u) << game.describe();
    // The scene stretched over the screen.
    auto voir = [&](const std::vector<Probe>& sondes) {
        for (auto fin = std::chrono::steady_clock::now() + kTimeout;
             std::chrono::steady_clock::now() < fin;) {
            bool tout = true;
            for (const Probe& p : sondes) {
                const Rgb vu =
                    ecran.pixel(static_cast<int>((p.x + 0.5) * ecran.width() / kSceneWidth),
                                static_cast<int>((p.y + 0.5) * ecran.height() / kSceneHeight));
                tout = tout && std::abs(vu.r - p.colour.r) <= 8 &&
                       std::abs(vu.g - p.colour.g) <= 8 && std::abs(vu.b - p.colour.b) <= 8;
            }
            if (tout) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    };
    // Straight into a local match: the editor walks the menu for the player.
    ASSERT_TRUE(voir({cellule(0, 0, c.p1), cellule(0, 13, c.p2), cellule(0, 6, c.diamant),
                      cellule(4, 4, c.fond)}));
    ecran.focus(jeu.id);
    ecran.press(XK_Escape);
    ASSERT_TRUE(voir(menuWithSelected(kLocal)));
    ecran.requestClose(jeu.id);
    ASSERT_TRUE(game.process().waitOutput("Retour de l'essai", kTimeout)) << game.describe();
    game.press(XK_Escape);
    EXPECT_TRUE(game.exitsWith(0));
}

} // namespace
