// Files that are not what they claim, installed under the real game: a picture whose pixels stop
// short, FIFOs and devices in place of files, outsized pictures, a huge library, a font cut
// short, a byte-order mark. The game must report what it cannot use, keep answering keys, end
// with 0, and keep its peak resident memory under a fixed ceiling.
#include "Chargement.hpp"
#include "Game.hpp"
#include "Screens.hpp"

#include <X11/keysym.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// A guard, not a benchmark: the game runs in tens of megabytes; one outsized file used to take
// gigabytes.
constexpr long kPlafondKo = 1024L * 1024L;

const std::string kAucunPlateau = "Aucun plateau jouable dans asset/data/map.tvl\n";
const std::string kPolice = "Erreur de chargement de la police\n";

// Player 1 at (0, 0) two cells left of a diamond, player 2 at (9, 13), a crate under player 1;
// `caisses` more crates fill rows 2 to 8 from their start.
std::string plateau(int caisses = 0) {
    std::string ligne(140, '0');
    ligne[0] = '1';
    ligne[2] = '9';
    ligne[14] = '3';
    ligne[139] = '2';
    for (int k = 0; k < caisses; ++k) {
        ligne[static_cast<std::size_t>(28 + k)] = '3';
    }
    return ligne;
}

// What a board of `n` crates writes when the crate's picture is refused: one line per crate.
std::string lignesDeCaisses(int n) {
    std::string lignes;
    for (int k = 0; k < n; ++k) {
        lignes += "Erreur lors du chargement de l'image caisse.png\n";
    }
    return lignes;
}

void fifo(const WorkDir& dir, const fs::path& relatif) {
    fs::create_directories((dir.path() / relatif).parent_path());
    ASSERT_EQ(mkfifo((dir.path() / relatif).c_str(), 0600), 0) << relatif;
}

// The peak resident memory of a running process (VmHWM), in KiB; -1 if unreadable.
long pointeKo(pid_t pid) {
    std::ifstream statut("/proc/" + std::to_string(pid) + "/status");
    for (std::string ligne; std::getline(statut, ligne);) {
        if (ligne.rfind("VmHWM:", 0) == 0) {
            return std::stol(ligne.substr(6));
        }
    }
    return -1;
}

class BadFilesE2E : public testing::Test {
protected:
    BadFilesE2E() {
        writeMatchFolder(dir, c);
        dir.writeFile("asset/data/map.tvl", plateau() + "\n");
    }

    std::vector<Probe> debutDePartie() const {
        return {cellule(0, 0, c.p1),     cellule(9, 13, c.p2),  cellule(0, 2, c.diamant),
                cellule(1, 0, c.caisse), cellule(0, 1, c.fond), cellule(5, 5, c.fond)};
    }

    // From the menu as it starts, into a match.
    static void ouvrirMatch(Game& game) {
        game.press(XK_Down);
        game.press(XK_Return);
    }

    // Player 1 walks onto the diamond; the dialog comes up.
    void gagner(Game& game) const {
        game.press(XK_d);
        ASSERT_TRUE(game.waitScene({cellule(0, 1, c.p1)}));
        game.press(XK_d);
        ASSERT_TRUE(game.waitScene({{300, 250, c.victoire}}));
    }

    // Reads the peak memory while the game still runs, then leaves from the menu.
    static void quitterSousLePlafond(Game& game) {
        const long pointe = pointeKo(game.process().pid());
        EXPECT_GT(pointe, 0);
        EXPECT_LT(pointe, kPlafondKo) << "peak resident memory " << pointe << " KiB";
        std::cout << "peak resident memory: " << pointe / 1024 << " MiB" << std::endl;
        game.press(XK_Escape);
        ASSERT_TRUE(game.exitsWith(0)) << game.describe();
    }

    WorkDir dir;
    Couleurs c;
    Palette palette;
};

TEST_F(BadFilesE2E, PictureWhosePixelsStopShortIsReportedAsMissing) {
    dir.writeFile("asset/img/aide.png",
                  pngUni(256, 256, sf::Color(10, 200, 30), {.octetsGardes = 100}));
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    for (int i = 0; i < 3; ++i) {
        game.press(XK_Down);
    }
    game.press(XK_Return);
    ASSERT_TRUE(game.waitOutput("Erreur lors du chargement de l'aide\n"));
    // The help screen draws nothing for its picture: its black frames show it has taken over.
    // Until then the menu's last frame stays on the screen, and an Escape typed after the one
    // that leaves would be taken by the help screen too, leaving the game running.
    ASSERT_TRUE(game.waitScene(sceneFilledWith({0, 0, 0})));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kHelp)));
    quitterSousLePlafond(game);
}

TEST_F(BadFilesE2E, FifoAsAPictureIsReportedWithoutBlocking) {
    fs::remove(dir.path() / "asset/img/focus.png");
    fifo(dir, "asset/img/focus.png");
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitOutput("Erreur lors du chargement de la texture du focus\n"));
    ASSERT_TRUE(game.waitScene({{2, 2, palette.menu}, {947, 597, palette.menu}}));
    for (int i = 0; i < 3; ++i) {
        game.press(XK_Down);
    }
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(sceneFilledWith(palette.help)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene({{2, 2, palette.menu}}));
    quitterSousLePlafond(game);
}

TEST_F(BadFilesE2E, LibraryThatIsNoRegularFileIsAnEmptyLibrary) {
    for (const char* cas : {"FIFO", "link to /dev/zero", "folder"}) {
        SCOPED_TRACE(cas);
        const fs::path bibliotheque = dir.path() / "asset/data/map.tvl";
        fs::remove_all(bibliotheque);
        if (cas[0] == 'F') {
            fifo(dir, "asset/data/map.tvl");
        } else if (cas[0] == 'l') {
            fs::create_symlink("/dev/zero", bibliotheque);
        } else {
            fs::create_directory(bibliotheque);
        }
        Game game(dir);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
        ouvrirMatch(game);
        ASSERT_TRUE(game.waitOutput(kAucunPlateau));
        ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
        quitterSousLePlafond(game);
    }
}

TEST_F(BadFilesE2E, HugeLibraryIsReadOnlyAsFarAsItsBounds) {
    // Two boards, the second followed by 8 GiB of zero bytes on the same line (a sparse file).
    const fs::path bibliotheque = dir.path() / "asset/data/map.tvl";
    dir.writeFile("asset/data/map.tvl", plateau() + "\n" + plateau());
    fs::resize_file(bibliotheque, std::uintmax_t{8} << 30);
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    ouvrirMatch(game);
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    EXPECT_EQ(game.process().out(), "");
    quitterSousLePlafond(game);
}

TEST_F(BadFilesE2E, ByteOrderMarkLeavesTheBoardInPlace) {
    dir.writeFile("asset/data/map.tvl", "\xEF\xBB\xBF" + plateau() + "\r\n");
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    ouvrirMatch(game);
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    gagner(game);
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    EXPECT_EQ(game.process().out(), "");
    quitterSousLePlafond(game);
}

TEST_F(BadFilesE2E, OutsizedIconIsShrunkOrReported) {
    const struct {
        unsigned cote;
        std::string messageParFenetre;
    } cas[] = {{2048, ""}, {8192, "Erreur lors du chargement de l'icone\n"}};
    for (const auto& icone : cas) {
        SCOPED_TRACE(icone.cote);
        dir.writeFile("icone.png", pngUni(icone.cote, icone.cote, sf::Color(250, 0, 250)));
        Game game(dir);
        ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
        ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
        // The icon is set again at each switch of mode.
        ASSERT_TRUE(game.toggleFullScreen());
        ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
        game.press(XK_Down);
        ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
        ASSERT_TRUE(game.waitOutput(icone.messageParFenetre + icone.messageParFenetre));
        quitterSousLePlafond(game);
        EXPECT_EQ(game.process().out(), icone.messageParFenetre + icone.messageParFenetre);
    }
}

TEST_F(BadFilesE2E, OutsizedPiecePictureIsReportedByEachPiece) {
    constexpr int kCaisses = 98;
    dir.writeFile("asset/data/map.tvl", plateau(kCaisses) + "\n");
    dir.writeFile("asset/img/caisse.png", pngUni(8192, 8192, sf::Color(150, 100, 0)));
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    ouvrirMatch(game);
    ASSERT_TRUE(game.waitOutput(lignesDeCaisses(kCaisses + 1)));
    // The crates draw nothing and still stop the pawn.
    ASSERT_TRUE(
        game.waitScene({cellule(0, 0, c.p1), cellule(1, 0, c.fond), cellule(5, 5, c.fond)}));
    game.press(XK_s);
    gagner(game);
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    quitterSousLePlafond(game);
}

// A crate picture within the file bound whose pixel stream goes on for 600 MiB of zeros past its
// rows: a damaged stream, which each of 21 crates refuses with its line once it has inflated no
// more than its 50 by 50 pixels and a row, and the board shows at once, the crates drawing
// nothing. Inflating every stream to its end took seconds per crate, the window answering nothing.
TEST_F(BadFilesE2E, PiecePictureWhoseStreamGoesOnPastItsRowsIsRefusedAtTheCostOfItsPixels) {
    constexpr int kCaisses = 20;
    dir.writeFile("asset/data/map.tvl", plateau(kCaisses) + "\n");
    const std::string caisse = pngUni(50, 50, sf::Color(c.caisse.r, c.caisse.g, c.caisse.b),
                                      {.surplus = std::uint64_t{600} << 20, .niveau = 9});
    ASSERT_LE(caisse.size(), Chargement::fichierMax(UsageImage::Piece));
    dir.writeFile("asset/img/caisse.png", caisse);
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    ouvrirMatch(game);
    ASSERT_TRUE(game.waitOutput(lignesDeCaisses(kCaisses + 1)));
    ASSERT_TRUE(
        game.waitScene({cellule(0, 0, c.p1), cellule(1, 0, c.fond), cellule(2, 0, c.fond),
                        cellule(2, 13, c.fond), cellule(3, 5, c.fond), cellule(3, 6, c.fond)}));
    // The crate below the start still stops the pawn.
    game.press(XK_s);
    gagner(game);
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    quitterSousLePlafond(game);
}

TEST_F(BadFilesE2E, FontCutShortIsReportedWhereverItIsLoaded) {
    std::ifstream entiere(policeDuJeu, std::ios::binary);
    std::string octets(20000, '\0');
    ASSERT_TRUE(entiere.read(octets.data(), static_cast<std::streamsize>(octets.size())));
    dir.writeFile("asset/font/police.ttf", octets);
    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    ouvrirMatch(game);
    ASSERT_TRUE(game.waitOutput(kPolice));
    ASSERT_TRUE(game.waitScene(debutDePartie()));
    gagner(game);
    ASSERT_TRUE(game.waitOutput(kPolice + kPolice));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    quitterSousLePlafond(game);
}

// Every picture at the largest size its use allows, and a board with a piece on every cell but
// the two starts: the memory the bounds allow at worst.
TEST_F(BadFilesE2E, EveryPictureAtItsLargestSizeStaysUnderTheCeiling) {
    constexpr unsigned kEcran = 4096, kPiece = 256;
    const struct {
        const char* fichier;
        unsigned cote;
        Rgb couleur;
    } images[] = {{"icone.png", kEcran, palette.icon},
                  {"asset/img/menu.png", kEcran, palette.menu},
                  {"asset/img/focus.png", kEcran, palette.frame},
                  {"asset/img/aide.png", kEcran, palette.help},
                  {"asset/img/indisponible.png", kEcran, palette.unavailable},
                  {"asset/img/map.png", kEcran, c.fond},
                  {"asset/img/dialog_victoire.png", kEcran, c.victoire},
                  {"asset/img/dialog_nul.png", kEcran, c.victoire},
                  {"asset/img/caisse.png", kPiece, c.caisse},
                  {"asset/img/mine.png", kPiece, c.caisse},
                  {"asset/img/clef.png", kPiece, c.caisse},
                  {"asset/img/diamant.png", kPiece, c.diamant},
                  {"asset/img/P1.png", kPiece, c.p1},
                  {"asset/img/P2.png", kPiece, c.p2}};
    for (const auto& image : images) {
        dir.writeFile(image.fichier,
                      pngUni(image.cote, image.cote,
                             sf::Color(image.couleur.r, image.couleur.g, image.couleur.b)));
    }
    // Player 1 next to a diamond; every other cell a crate, a mine, a key or a diamond.
    std::string ligne(140, '\0');
    for (std::size_t k = 0; k < ligne.size(); ++k) {
        ligne[k] = "3459"[k % 4];
    }
    ligne[0] = '1';
    ligne[1] = '9';
    ligne[139] = '2';
    dir.writeFile("asset/data/map.tvl", ligne + "\n");

    Game game(dir);
    ASSERT_TRUE(game.waitWindow(Game::Mode::FullScreen));
    ASSERT_TRUE(game.waitScene(menuWithSelected(kSolo)));
    for (int i = 0; i < 3; ++i) {
        game.press(XK_Up);
    }
    game.press(XK_Return);
    ASSERT_TRUE(game.waitScene(sceneFilledWith(palette.unavailable)));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kOnline)));
    game.press(XK_Up);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    game.press(XK_Return);
    // The pawn stands in its 256-pixel picture, over the cell's neighbours.
    ASSERT_TRUE(game.waitScene({cellule(0, 0, c.p1)}));
    game.press(XK_d);
    ASSERT_TRUE(game.waitScene({{300, 250, c.victoire}}));
    ASSERT_TRUE(game.toggleFullScreen());
    ASSERT_TRUE(game.waitScene({{300, 250, c.victoire}}));
    game.press(XK_Escape);
    ASSERT_TRUE(game.waitScene(menuWithSelected(kLocal)));
    EXPECT_EQ(game.process().out(), "");
    quitterSousLePlafond(game);
}

} // namespace
