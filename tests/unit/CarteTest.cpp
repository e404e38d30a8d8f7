// The map library, loading boards into the grid, and the pieces the board creates and destroys.
#include "Carte.hpp"
#include "Caisse.hpp"
#include "Capture.hpp"
#include "Clef.hpp"
#include "Diamant.hpp"
#include "DossierJeu.hpp"
#include "Fenetre.hpp"
#include "MessagesSfml.hpp"
#include "Mine.hpp"
#include "enums.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <streambuf>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Hands the reader an array of `capacite` strings and cuts it to the count returned, so comparing
// the resulting vector checks the number of entries and their contents in one go. Slots the reader
// left unused never reach the comparison.
std::vector<std::string> lire(const std::string& contenu, int capacite = 500) {
    std::istringstream flux(contenu);
    std::vector<std::string> lignes(static_cast<std::size_t>(capacite));
    const int n = Carte::lireBibliotheque(flux, lignes.data(), capacite);
    lignes.resize(static_cast<std::size_t>(n));
    return lignes;
}

TEST(Bibliotheque, ReadsOneEntryPerLine) {
    // Longer than the 140 cells of a board, so the entry read back must be cut to its first 140
    // characters.
    const std::string longue(200, '3');
    // Strings that hold a NUL are built with an explicit length, since a plain literal would stop
    // at it. The literal of the byte-order mark is split before "a" because a hex escape takes in
    // every hex digit that follows, and "a" is one.
    const struct {
        const char* nom;
        std::string contenu;
        std::vector<std::string> lignes;
    } cas[] = {
        {"empty file", "", {}},
        {"final line feed opens no entry", "a\nb\n", {"a", "b"}},
        {"last line without line feed", "a\nb", {"a", "b"}},
        {"empty line is an entry", "a\n\nb\n", {"a", "", "b"}},
        {"lone line feed", "\n", {""}},
        {"CR before LF dropped", "a\r\nb\r\n", {"a", "b"}},
        {"only the CR just before LF", "a\r\r\n", {"a\r"}},
        {"CR at end of file dropped", "a\r", {"a"}},
        {"long line kept to its cells", longue + "\n", {std::string(140, '3')}},
        {"141st character a CR", std::string(140, '5') + "\r\n", {std::string(140, '5')}},
        {"bytes of any value", std::string("\x80\xff\0z", 4), {std::string("\x80\xff\0z", 4)}},
        {"ten-megabyte line kept to its cells",
         std::string(10'000'000, '4') + "\nx",
         {std::string(140, '4'), "x"}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "a\nb\n",
         {"a", "b"}},
        {"byte-order mark alone", "\xEF\xBB\xBF", {}},
        {"a mark past the start is data", "a\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
        {"part of a mark is data", "\xEF\xBBz\n", {"\xEF\xBBz"}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(lire(c.contenu), c.lignes) << c.nom;
    }
}

TEST(Bibliotheque, KeepsTheFirstLinesUpToCapacityAndWritesNothingPast) {
    std::string contenu;
    for (int i = 0; i < 501; ++i) {
        contenu += std::to_string(i) + "\n";
    }
    std::array<std::string, 501> lignes;
    // A marker one slot past the capacity of 500 given to the reader. The input has 501 lines, "0"
    // to "500", so a reader that went one too far would replace it with "500"; the array owns that
    // slot, so the overrun shows as a failed comparison.
    lignes[500] = "intact";
    std::istringstream flux(contenu);
    EXPECT_EQ(Carte::lireBibliotheque(flux, lignes.data(), 500), 500);
    EXPECT_EQ(lignes[0], "0");
    EXPECT_EQ(lignes[499], "499");
    EXPECT_EQ(lignes[500], "intact");
}

// An endless source of one repeated pattern, counting the bytes taken from it.
class SansFin : public std::streambuf {
public:
    // The parameter hides the member and is left moved-from, so the loop must append
    // `this->motif`. The pattern must not be empty, or the block would never grow. A 302-byte
    // pattern is repeated 14 times, giving 4228 bytes; a one-byte pattern fills exactly 4096.
    explicit SansFin(std::string motif) : motif(std::move(motif)) {
        while (bloc.size() < 4096) {
            bloc += this->motif;
        }
    }
    // Counts whole blocks as they are handed to the stream, not characters consumed, so it runs
    // ahead of the reader by up to one block.
    std::uint64_t pris = 0;

protected:
    // Called when the stream has used up its block: it offers the same block again and never
    // reports an end of file. A reader that waits for the end would therefore never return.
    int_type underflow() override {
        pris += bloc.size();
        setg(bloc.data(), bloc.data(), bloc.data() + bloc.size());
        return traits_type::to_int_type(bloc[0]);
    }

private:
    std::string motif;
    // Holds a whole number of patterns, so starting again at its first byte continues the sequence
    // without a seam.
    std::string bloc;
};

TEST(Bibliotheque, AnEndlessFileIsReadWithinFixedBounds) {
    const struct {
        const char* nom;
        std::string motif;
        int lignes;
        std::string premiere;
        // Upper bound on the bytes taken from the source: what the lines need plus an allowance
        // for read-ahead. For the long lines, each is 300 digits, a CR and an LF, so 500 * 302 =
        // 151000 bytes, and with 65536 + 4096 the limit is 220632.
        std::uint64_t prisAuPlus;
    } cas[] = {
        {"one endless line", std::string(1, '\0'), 1, std::string(140, '\0'),
         Carte::octetsLusMax + 65536},
        {"endless empty lines", "\n", 500, "", 65536 + 4096},
        {"endless long lines", std::string(300, '3') + "\r\n", 500, std::string(140, '3'),
         500 * 302 + 65536 + 4096},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new source for each case, so that its byte count starts at zero. The stream only
        // points to it, so the source is declared first and outlives the stream.
        SansFin source(c.motif);
        std::istream flux(&source);
        std::vector<std::string> lignes(500);
        EXPECT_EQ(Carte::lireBibliotheque(flux, lignes.data(), 500), c.lignes);
        EXPECT_EQ(lignes[0], c.premiere);
        // The last entry is checked as well as the first: with 500 lines it is slot 499, which
        // shows that reading stayed aligned on the line ends after cutting so many long lines.
        EXPECT_EQ(lignes[static_cast<std::size_t>(c.lignes) - 1], c.premiere);
        EXPECT_LE(source.pris, c.prisAuPlus);
    }
}

// The byte is taken as signed before the 48 of '0' is subtracted: '\x80' gives -128 - 48 = -176
// and '\xff' gives -1 - 48 = -49. Read as unsigned they would be 80 and 207.
TEST(Bibliotheque, CodeOfACharacterIsItsSignedByteMinusZero) {
    const struct {
        char c;
        int code;
    } cas[] = {{'0', 0}, {'9', 9}, {'A', 17}, {' ', -16}, {'\x80', -176}, {'\xff', -49}};
    for (const auto& c : cas) {
        EXPECT_EQ(Carte::codeCase(c.c), c.code) << int(c.c);
    }
}

TEST(Pieces, StandAtTheirCellWithTheirOwnPicture) {
    DossierJeu dossier;
    for (const char* nom : {"caisse", "mine", "clef", "diamant"}) {
        dossier.image(std::string("asset/img/") + nom + ".png", sf::Color::Green);
    }
    // Captures standard output while the four pieces are built: a piece whose picture loads must
    // print nothing.
    CaptureStdout();
    const Caisse caisse(0, 0);
    const Diamant diamant(9, 13);
    const Mine mine(4, 7);
    const Clef clef(2, 3);
    EXPECT_EQ(GetCapturedStdout(), "");
    // Pieces are given as row then column, positions as x then y, with a margin of one 50-pixel
    // cell: (9, 13) stands at x = 50 * (13 + 1) = 700 and y = 50 * (9 + 1) = 500. The table holds
    // references, so the pieces themselves are examined and not copies.
    const struct {
        const sf::Sprite& piece;
        sf::Vector2f position;
    } cas[] = {{caisse, {50.f, 50.f}},
               {diamant, {700.f, 500.f}},
               {mine, {400.f, 250.f}},
               {clef, {200.f, 150.f}}};
    for (const auto& c : cas) {
        EXPECT_EQ(c.piece.getPosition(), c.position);
        // Stops the test here if there is no texture, because the next line dereferences it.
        ASSERT_NE(c.piece.getTexture(), nullptr);
        EXPECT_EQ(c.piece.getTexture()->getSize(), sf::Vector2u(50, 50));
        EXPECT_EQ(c.piece.getGlobalBounds(), sf::FloatRect(c.position, {50.f, 50.f}));
    }
}

TEST(Pieces, MissingPictureIsReportedPerPieceAndDefaultPiecesLoadNothing) {
    DossierJeu dossier;
    dossier.image("asset/img/caisse.png", sf::Color::Green);
    CaptureStdout();
    {
        // Only the crate's picture exists, so both mines fail to load theirs. Two messages are
        // expected: a failure is reported by each piece, not once per picture.
        const Mine m1(0, 0);
        const Caisse c(1, 1);
        const Mine m2(2, 2);
        const Caisse parDefaut;
        const Clef clefParDefaut;
        // A piece without its picture still takes its place: cell (2, 2) is at 50 * 3 = 150 on
        // both axes.
        EXPECT_EQ(m2.getPosition(), sf::Vector2f(150.f, 150.f));
        EXPECT_EQ(parDefaut.getPosition(), sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(parDefaut.getTexture(), nullptr);
        EXPECT_EQ(clefParDefaut.getTexture(), nullptr);
    }
    EXPECT_EQ(GetCapturedStdout(), "Erreur lors du chargement de l'image mine.png\n"
                                   "Erreur lors du chargement de l'image mine.png\n");
    // The game's loader refuses a missing file before SFML is asked: its line is the only one.
    EXPECT_EQ(MessagesSfml::lus(), "");
}

// A working folder with a library of the given lines, the background and no piece picture, so
// every piece built reports itself on standard output.
class CarteTest : public testing::Test {
protected:
    // Writes the background so that building a Carte adds no message of its own to the output that
    // the tests compare. The member folder exists before this body runs and is the working folder
    // from then on.
    CarteTest() { dossier.image("asset/img/map.png", sf::Color::Blue, 800, 600); }
    // Replaces the library file, ending each entry with a line feed. The tests call it before they
    // build their Carte, which already knows its number of lines once constructed.
    void bibliotheque(const std::vector<std::string>& lignes) {
        std::string contenu;
        for (const auto& l : lignes) {
            contenu += l + "\n";
        }
        dossier.fichier("asset/data/map.tvl", contenu);
    }
    // Lists the grid row by row, so cell (i, j) is at index i * 14 + j, the same place as its
    // character in the library line.
    static std::vector<int> codes(Carte& carte) {
        std::vector<int> v;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 14; ++j) {
                v.push_back(carte.get(i, j));
            }
        }
        return v;
    }
    // Copies the starts as row and column of player 1, then row and column of player 2, so that a
    // later load cannot change a value already taken.
    static std::vector<int> depart(Carte& carte) {
        const int* p = carte.getPosJoueurs();
        return {p[0], p[1], p[2], p[3]};
    }
    DossierJeu dossier;
};

TEST_F(CarteTest, LoadSetsEveryCellAndBothStartCells) {
    bibliotheque({ligneCarte({{15, '1'}, {124, '2'}, {69, '9'}}) + "ignored after 140",
                  ligneCarte({{3, '1'}, {100, '1'}, {15, '7'}, {16, 'A'}})});
    dossier.image("asset/img/diamant.png", sf::Color::Green);
    Carte carte;
    EXPECT_EQ(carte.getNbCarte(), 2);
    EXPECT_EQ(codes(carte), std::vector<int>(140, VIDE)) << "defined before any load";
    EXPECT_EQ(depart(carte), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(carte.getFondEcran().getSize(), sf::Vector2f(800.f, 600.f));
    EXPECT_EQ(carte.getFondEcran().getPosition(), sf::Vector2f(0.f, 0.f));

    EXPECT_EQ(carte.chargerCarte(0), 0);
    // Position 15 is row 15 / 14 = 1, column 15 % 14 = 1, and position 124 is row 8, column 12.
    // The diamond at position 69 is likewise cell (4, 13).
    EXPECT_EQ(depart(carte), (std::vector<int>{1, 1, 8, 12}));
    EXPECT_EQ(carte.get(4, 13), DIAMANT);
    EXPECT_EQ(carte.get(1, 1), JOUEUR1);
    EXPECT_EQ(carte.get(0, 0), VIDE);

    // The later of two starts counts; a line without "2" keeps player 2's previous start.
    EXPECT_EQ(carte.chargerCarte(1), 1);
    // This line has a "1" at positions 3 and 100; the second wins, and 100 = 7 * 14 + 2 gives cell
    // (7, 2). Player 2 keeps (8, 12) from the board before.
    EXPECT_EQ(depart(carte), (std::vector<int>{7, 2, 8, 12}));
    EXPECT_EQ(carte.get(1, 1), 7);
    EXPECT_EQ(carte.get(1, 2), 17);
}

TEST_F(CarteTest, RefusedLoadChangesNothing) {
    const std::string bonne = ligneCarte({{0, '1'}, {139, '2'}, {50, '3'}});
    bibliotheque({bonne, "", std::string(139, '3'), ligneCarte({{1, '1'}})});
    Carte carte;
    ASSERT_EQ(carte.getNbCarte(), 4);
    CaptureStdout();
    ASSERT_EQ(carte.chargerCarte(0), 0);
    // The only crate has no picture, so this load prints one message. That proves a piece built
    // here is heard, which gives the silence expected from the refused loads its meaning. It is
    // collected now because a capture must end before the next begins.
    const std::string messagesChargement = GetCapturedStdout();
    const auto avant = codes(carte);

    // Entry 1 is empty and entry 2 is one cell short. The others lie past the four entries read: 4
    // is the first of them, and 500 and 501 sit around the reader's usual capacity.
    for (int numero : {1, 2, 4, 5, 500, 501, 1000000}) {
        CaptureStdout();
        EXPECT_EQ(carte.chargerCarte(numero), -1) << numero;
        EXPECT_EQ(GetCapturedStdout(), "") << "no piece built for " << numero;
        EXPECT_EQ(codes(carte), avant) << numero;
        EXPECT_EQ(depart(carte), (std::vector<int>{0, 0, 9, 13})) << numero;
    }
    EXPECT_EQ(messagesChargement, "Erreur lors du chargement de l'image caisse.png\n");
}

TEST_F(CarteTest, NoBoardToLoadWithMissingOrBlankLibrary) {
    const struct {
        const char* nom;
        const char* contenu; // null: no file at all
        int nbCarte;
    } cas[] = {{"missing", nullptr, 0}, {"empty", "", 0}, {"blank lines", "\n\r\n\n", 3}};
    // "\n\r\n\n" makes three entries, all empty once the CR is dropped, so the count is 3 yet
    // neither a random draw nor a direct load succeeds. The local folder has no background
    // picture, hence exactly one message, from building the Carte.
    for (const auto& c : cas) {
        DossierJeu ici;
        if (c.contenu != nullptr) {
            ici.fichier("asset/data/map.tvl", c.contenu);
        }
        CaptureStdout();
        Carte carte;
        EXPECT_EQ(carte.getNbCarte(), c.nbCarte) << c.nom;
        EXPECT_EQ(carte.chargerCarte(-1), -1) << c.nom;
        EXPECT_EQ(carte.chargerCarte(0), -1) << c.nom;
        EXPECT_EQ(GetCapturedStdout(), "Erreur lors du chargement de l'image map.png\n") << c.nom;
    }
}

TEST_F(CarteTest, RandomLoadPicksOneOfTheStoredBoards) {
    bibliotheque({ligneCarte({{0, '9'}}), ligneCarte({{1, '9'}}), ligneCarte({{2, '9'}})});
    dossier.image("asset/img/diamant.png", sf::Color::Green);
    Carte carte;
    // Every board comes up: 200 fair draws of three miss one with a chance below 1e-34.
    std::set<int> vues;
    // Each board has its diamond in the column equal to its own number, so the cell at (0, numero)
    // tells whether the number returned and the grid loaded agree. The loop ends early once all
    // three have been seen.
    for (int essai = 0; essai < 200 && vues.size() < 3; ++essai) {
        const int numero = carte.chargerCarte(-1);
        ASSERT_GE(numero, 0);
        ASSERT_LT(numero, 3);
        EXPECT_EQ(carte.get(0, numero), DIAMANT);
        vues.insert(numero);
    }
    EXPECT_EQ(vues, (std::set<int>{0, 1, 2}));
}

// A game's board: a bad line drawn gives way to the others, each tried once, so a game starts
// whenever any line loads, wherever it lies in the library.
TEST_F(CarteTest, GameBoardIsAlwaysALineThatLoads) {
    // Two good boards told apart by their diamond, at (1, 0) or at (1, 1).
    const std::string blanche, courte(139, '9');
    const std::string bonneA = ligneCarte({{0, '1'}, {139, '2'}, {14, '9'}});
    const std::string bonneB = ligneCarte({{0, '1'}, {139, '2'}, {15, '9'}});
    dossier.image("asset/img/diamant.png", sf::Color::Green);

    const struct {
        const char* nom;
        std::vector<std::string> lignes;
        std::vector<int> attendues; // the lines that may come up; empty: none loads
    } cas[] = {
        {"bad lines around one good", {blanche, courte, bonneA, blanche, courte}, {2}},
        {"the only good line last of 500",
         [&] {
             // 499 lines of 139 characters, then the good one at index 499, the last place in a
             // library of 500.
             std::vector<std::string> v(499, courte);
             v.push_back(bonneB);
             return v;
         }(),
         {499}},
        {"two good lines among bad ones", {courte, bonneA, blanche, bonneB, courte}, {1, 3}},
        {"no line loads", {blanche, courte, blanche}, {}},
        {"empty library", {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        bibliotheque(c.lignes);
        Carte carte;
        std::vector<int> vues;
        for (int partie = 0; partie < 60; ++partie) {
            const int numero = carte.chargerCarteJouable();
            if (c.attendues.empty()) {
                ASSERT_EQ(numero, -1);
                // Skips the checks below, which would use -1 as an index into the lines.
                continue;
            }
            ASSERT_NE(std::find(c.attendues.begin(), c.attendues.end(), numero), c.attendues.end())
                << "line " << numero;
            // The grid is that line's board, not the previous one.
            const int colonne = c.lignes[static_cast<std::size_t>(numero)] == bonneA ? 0 : 1;
            EXPECT_EQ(carte.get(1, colonne), DIAMANT) << numero;
            // Keeps each number once. As every number was already checked against the expected
            // ones, equal sizes after the loop mean that all the expected lines came up. If both
            // good lines were equally likely, 60 games would miss one with a chance of 2 in 2^60.
            if (std::find(vues.begin(), vues.end(), numero) == vues.end()) {
                vues.push_back(numero);
            }
        }
        // Still a random draw: with two good lines, both come up.
        EXPECT_EQ(vues.size(), c.attendues.size());
    }
}

TEST_F(CarteTest, EveryLoadAndSetBuildsThePieceOfItsCode) {
    // Row-major: crate, mine, key, diamond, then codes with no rule of their own.
    bibliotheque({ligneCarte({{0, '3'},
                              {1, '4'},
                              {2, '5'},
                              {3, '9'},
                              {4, '7'},
                              {5, 'A'},
                              {6, '\x80'},
                              {7, '1'},
                              {8, '2'},
                              {9, '\0'}})});
    Carte carte;
    const std::string ligneMessages = "Erreur lors du chargement de l'image ";
    std::string chargement;
    // With no piece picture on disk, the messages spell out the pieces built, in cell order. Ten
    // cells are set but eight messages are expected: the two player starts build nothing, while
    // '7', 'A', '\x80' and '\0' each build a diamond, as '9' does.
    for (const char* image :
         {"caisse", "mine", "clef", "diamant", "diamant", "diamant", "diamant", "diamant"}) {
        chargement += ligneMessages + image + ".png\n";
    }
    CaptureStdout();
    ASSERT_EQ(carte.chargerCarte(0), 0);
    EXPECT_EQ(GetCapturedStdout(), chargement);

    CaptureStdout();
    // Emptying a cell or giving it a player code builds no piece, so only the last two calls
    // print: a crate, then a diamond for the code -3, which has no rule of its own.
    carte.set(0, 2, VIDE);
    carte.set(0, 3, JOUEUR2);
    carte.set(5, 5, CAISSE);
    carte.set(5, 6, -3);
    EXPECT_EQ(GetCapturedStdout(),
              ligneMessages + "caisse.png\n" + ligneMessages + "diamant.png\n");
    EXPECT_EQ(carte.get(0, 2), VIDE);
    EXPECT_EQ(carte.get(5, 6), -3);

    CaptureStdout();
    ASSERT_EQ(carte.chargerCarte(0), 0);
    EXPECT_EQ(GetCapturedStdout(), chargement) << "a second load rebuilds every piece";
    // The crate put down by hand is gone: a load takes every cell from the stored line, which
    // `set` does not alter.
    EXPECT_EQ(carte.get(5, 5), VIDE);
}

// The board drawn on a real window: background, then each cell's picture.
TEST_F(CarteTest, DrawsBackgroundThenPiecesAndForgetsReplacedOnes) {
    bibliotheque({ligneCarte({{0, '3'}, {1, '5'}, {15, '9'}, {139, '4'}})});
    // Every picture has its own colour, so one pixel is enough to tell which piece was drawn
    // there.
    const sf::Color fond(10, 20, 30), caisse(200, 0, 0), clef(0, 200, 0), diamant(0, 0, 200),
        mine(200, 200, 0);
    dossier.image("asset/img/map.png", fond, 800, 600);
    dossier.image("asset/img/caisse.png", caisse);
    dossier.image("asset/img/clef.png", clef);
    dossier.image("asset/img/diamant.png", diamant);
    dossier.image("asset/img/mine.png", mine);
    dossier.image("icone.png", sf::Color::White, 32, 32);
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "essai");
    Carte carte;
    ASSERT_EQ(carte.chargerCarte(0), 0);

    // Draws a whole frame and reads it without calling display(), as the capture needs the frame
    // still in the back buffer.
    const auto dessiner = [&](float x, float y) {
        fenetre.clear(sf::Color::Black);
        fenetre.afficher(carte);
        return pixelScene(fenetre, x, y);
    };
    // The first points are cell centres: the mine at position 139 is cell (9, 13), drawn from
    // (700, 500), so its centre is (725, 525). The points at 25 and at (775, 575) fall in the
    // margin around the grid, and those at 51, 99 and 101 check the edges between neighbouring
    // cells.
    const struct {
        float x, y;
        sf::Color couleur;
    } cas[] = {{75, 75, caisse}, {125, 75, clef}, {125, 125, diamant}, {725, 525, mine},
               {175, 75, fond},  {25, 25, fond},  {775, 575, fond},    {51, 51, caisse},
               {99, 99, caisse}, {101, 99, clef}};
    for (const auto& c : cas) {
        EXPECT_EQ(dessiner(c.x, c.y), c.couleur) << c.x << "," << c.y;
    }
    carte.set(0, 1, JOUEUR1);
    EXPECT_EQ(dessiner(125, 75), fond) << "the key taken leaves the floor";
    fenetre.close();
}

// Every piece reads its picture when it is built: a set-up and a set read the files as they are
// then, and the pieces already in place keep what they show.
TEST_F(CarteTest, EachSetUpReadsItsPicturesAgainAndPiecesKeepWhatTheyShow) {
    bibliotheque({ligneCarte({{0, '3'}, {5, '3'}, {14, '5'}})});
    const sf::Color fond(10, 20, 30), rouge(200, 0, 0), vert(0, 200, 0), bleu(0, 0, 200),
        clef(200, 200, 0);
    dossier.image("asset/img/map.png", fond, 800, 600);
    dossier.image("asset/img/caisse.png", rouge);
    dossier.image("asset/img/clef.png", clef);
    dossier.image("icone.png", sf::Color::White, 32, 32);
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "essai");
    Carte carte;
    // Draws one frame and reads all the points from it, in the order given, so that the result can
    // be compared as a list.
    const auto couleurs = [&](std::initializer_list<sf::Vector2f> points) {
        fenetre.clear(sf::Color::Black);
        fenetre.afficher(carte);
        std::vector<sf::Color> vues;
        for (const sf::Vector2f p : points) {
            vues.push_back(pixelScene(fenetre, p.x, p.y));
        }
        return vues;
    };
    // Centres of cells (0, 0), (0, 5), (1, 0) and (1, 1). The last is empty on the stored board
    // and receives a crate during the test.
    const sf::Vector2f caisseA(75, 75), caisseB(325, 75), laClef(75, 125), posee(125, 125);

    ASSERT_EQ(carte.chargerCarte(0), 0);
    EXPECT_EQ(couleurs({caisseA, caisseB, laClef}), (std::vector<sf::Color>{rouge, rouge, clef}));

    // A new picture on disk: the pieces in place keep theirs, a piece put down reads the new one.
    dossier.image("asset/img/caisse.png", vert);
    carte.set(1, 1, CAISSE);
    EXPECT_EQ(couleurs({caisseA, caisseB, posee}), (std::vector<sf::Color>{rouge, rouge, vert}));

    // A damaged picture at the next set-up: each crate says so and draws nothing.
    dossier.fichier("asset/img/caisse.png", pngUni(50, 50, bleu, FluxPng{.octetsGardes = 20}));
    CaptureStdout();
    ASSERT_EQ(carte.chargerCarte(0), 0);
    // Two messages, not three: the crate put down at (1, 1) was dropped by this load, leaving the
    // two of the stored line.
    EXPECT_EQ(GetCapturedStdout(), "Erreur lors du chargement de l'image caisse.png\n"
                                   "Erreur lors du chargement de l'image caisse.png\n");
    EXPECT_EQ(couleurs({caisseA, caisseB, laClef}), (std::vector<sf::Color>{fond, fond, clef}));

    dossier.image("asset/img/caisse.png", bleu);
    ASSERT_EQ(carte.chargerCarte(0), 0);
    // The crates recover as soon as a load finds a good picture, and the cell at (1, 1) shows the
    // floor again.
    EXPECT_EQ(couleurs({caisseA, caisseB, posee}), (std::vector<sf::Color>{bleu, bleu, fond}));
    fenetre.close();
}

} // namespace
