// A pawn's moves by the rules of crates, mines, keys and diamonds, and what they rewrite.
#include "Joueur.hpp"
#include "Carte.hpp"
#include "DossierJeu.hpp"
#include "enums.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Moves pawns over small boards and compares the pawn and the rewritten cells with the rules. A
// test passes one line of 140 characters to plateau(), which must run before codes() or any use of
// the loaded board; it then builds a pawn, calls its moves and hands the expected state to
// attendre(). In pawn coordinates x is the row (0 to 9) and y the column (0 to 13), the reverse of
// the screen axes. Cells are numbered row by row, so (4, 7) is character 14 * 4 + 7 = 63 of the
// line.
int position(int i, int j) {
    return 14 * i + j;
}

using Deplacement = void (Joueur::*)(Carte&);

// One board of one line, loaded, in a folder with every picture so nothing is reported.
class JoueurTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* nom : {"map", "caisse", "mine", "clef", "diamant", "P1", "P2"}) {
            dossier.image(std::string("asset/img/") + nom + ".png", sf::Color::Green);
        }
    }
    // Each call rewrites the library and builds a new board, so cells changed by an earlier case
    // do not carry over. The reference returned by a previous call dangles afterwards.
    Carte& plateau(const std::string& ligne) {
        dossier.fichier("asset/data/map.tvl", ligne + "\n");
        carte = std::make_unique<Carte>();
        // EXPECT rather than ASSERT: a fatal assertion needs a function returning void.
        EXPECT_EQ(carte->chargerCarte(0), 0);
        return *carte;
    }
    // Snapshot of the whole board, in the same order as position().
    std::vector<int> codes() const {
        std::vector<int> v;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 14; ++j) {
                v.push_back(carte->get(i, j));
            }
        }
        return v;
    }
    // The picture follows the cell with the axes swapped: 50 pixels per cell after a 50 pixel
    // margin. Row 4, column 7 gives (50 * 7 + 50, 50 * 4 + 50) = (400, 250).
    static void attendre(Joueur& joueur, int x, int y, int cles, int score) {
        EXPECT_EQ(joueur.getX(0), x);
        EXPECT_EQ(joueur.getY(0), y);
        EXPECT_EQ(joueur.getNbreCle(), cles);
        EXPECT_EQ(joueur.getScore(), score);
        EXPECT_EQ(joueur.getPosition(),
                  sf::Vector2f(static_cast<float>(50 * y + 50), static_cast<float>(50 * x + 50)));
    }
    DossierJeu dossier;
    std::unique_ptr<Carte> carte;
};

TEST_F(JoueurTest, EachTargetCodeByTheRules) {
    // Player 1 starts at (0, 0) and stands at (4, 6); the cell to its right holds the code.
    const struct {
        const char* nom;
        // The code of a cell is its character minus '0': '7' gives 7, and a space gives 32 - 48 =
        // -16.
        char cible;
        int y, cles, score;
        // Only the key cell is rewritten, with the pawn's number. Floor, the other pawn's start,
        // the diamond and the odd codes keep their value when walked on.
        int codeDepart, codeCible; // the codes of (4, 6) and (4, 7) after the move
    } cas[] = {
        {"floor", '0', 7, 0, 0, VIDE, VIDE},
        {"start cell of the other pawn", '2', 7, 0, 0, VIDE, JOUEUR2},
        {"crate", '3', 6, 0, 0, VIDE, CAISSE},
        {"key", '5', 7, 1, 0, VIDE, JOUEUR1},
        {"diamond", '9', 7, 0, 1, VIDE, DIAMANT},
        {"odd code walked like floor", '7', 7, 0, 0, VIDE, 7},
        {"negative code walked like floor", ' ', 7, 0, 0, VIDE, -16},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Rebuilt for every case, because taking the key changes the board.
        plateau(ligneCarte({{0, '1'}, {position(4, 7), c.cible}, {position(9, 9), '2'}}));
        Joueur joueur(0, 0, 1);
        // Puts the pawn in the middle of the board, away from its start, so that the cell it
        // leaves is plain floor.
        joueur.setXY(4, 6);
        joueur.deplacerDroite(*carte);
        attendre(joueur, 4, c.y, c.cles, c.score);
        EXPECT_EQ(carte->get(4, 6), c.codeDepart);
        EXPECT_EQ(carte->get(4, 7), c.codeCible);
    }
}

TEST_F(JoueurTest, BoundsStopTheMoveAndTheLastRowAndColumnAreReached) {
    plateau(ligneCarte({{0, '1'}, {139, '2'}}));
    // The moves below either stop at an edge or land on floor, so the board must come out
    // identical: plain walking does not write the pawn into the cells.
    const auto avant = codes();
    const struct {
        const char* nom;
        int x, y;
        Deplacement deplacement;
        int xApres, yApres;
    } cas[] = {
        {"up from row 0", 0, 5, &Joueur::deplacerHaut, 0, 5},
        {"down from row 9", 9, 5, &Joueur::deplacerBas, 9, 5},
        {"left from column 0", 5, 0, &Joueur::deplacerGauche, 5, 0},
        {"right from column 13", 5, 13, &Joueur::deplacerDroite, 5, 13},
        {"down from row 8", 8, 5, &Joueur::deplacerBas, 9, 5},
        {"right from column 12", 5, 12, &Joueur::deplacerDroite, 5, 13},
        {"up from row 1", 1, 5, &Joueur::deplacerHaut, 0, 5},
        {"left from column 1", 5, 1, &Joueur::deplacerGauche, 5, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Joueur joueur(0, 0, 2);
        joueur.setXY(c.x, c.y);
        (joueur.*c.deplacement)(*carte);
        attendre(joueur, c.xApres, c.yApres, 0, 0);
    }
    EXPECT_EQ(codes(), avant);
}

TEST_F(JoueurTest, MineWithoutKeySendsBackToTheRecordedStartEvenIfRewritten) {
    // Row 0: start, key, mine, floor, mine.
    plateau(ligneCarte({{0, '1'}, {1, '5'}, {2, '4'}, {4, '4'}, {139, '2'}}));
    Joueur joueur(0, 0, 1);
    // Records the start cell. The mine further on must send the pawn there even though the code
    // '1' has gone from the board by then.
    joueur.resetPosition(*carte);
    joueur.deplacerDroite(*carte); // takes the key: the start cell becomes floor
    EXPECT_EQ(carte->get(0, 0), VIDE);
    joueur.deplacerDroite(*carte); // clears the first mine with it
    attendre(joueur, 0, 2, 0, 0);
    EXPECT_EQ(carte->get(0, 1), VIDE);
    EXPECT_EQ(carte->get(0, 2), JOUEUR1);
    // The first move reaches the floor at (0, 3) and the second enters the mine at (0, 4). The
    // only key was spent on the first mine, so the pawn goes home and this mine stays.
    joueur.deplacerDroite(*carte);
    joueur.deplacerDroite(*carte); // no key left: back to the start, twice over
    attendre(joueur, 0, 0, 0, 0);
    EXPECT_EQ(carte->get(0, 4), MINE);
    // Same mine a second time, from the cell beside it: the start is still known, and neither the
    // mine nor the cell left behind is rewritten.
    joueur.setXY(0, 3);
    joueur.deplacerDroite(*carte);
    attendre(joueur, 0, 0, 0, 0);
    EXPECT_EQ(carte->get(0, 4), MINE);
    EXPECT_EQ(carte->get(0, 3), VIDE);
}

TEST_F(JoueurTest, MineClearedWithTwoKeysSpendsOne) {
    // Column 0 from the top: start of player 2, two keys, a mine.
    plateau(ligneCarte({{position(0, 0), '2'},
                        {position(1, 0), '5'},
                        {position(2, 0), '5'},
                        {position(3, 0), '4'},
                        {position(9, 13), '1'}}));
    Joueur joueur(0, 0, 2);
    // Takes the key in row 1, then the one in row 2, then clears the mine in row 3: 2 - 1 leaves
    // one key.
    for (int i = 0; i < 3; ++i) {
        joueur.deplacerBas(*carte);
    }
    attendre(joueur, 3, 0, 1, 0);
    EXPECT_EQ(carte->get(2, 0), VIDE);
    EXPECT_EQ(carte->get(3, 0), JOUEUR2);
    // Leaves the cleared cell and comes back. It now holds the pawn's number instead of a mine, so
    // no second key is spent.
    joueur.deplacerHaut(*carte);
    joueur.deplacerBas(*carte);
    attendre(joueur, 3, 0, 1, 0);
}

TEST_F(JoueurTest, DiamondScoresAtEveryEntryAndStays) {
    plateau(ligneCarte({{0, '1'}, {1, '9'}, {139, '2'}}));
    Joueur joueur(0, 0, 1);
    // In, out and in again: each entry adds 1, which makes 2, because the diamond is not removed.
    joueur.deplacerDroite(*carte);
    joueur.deplacerGauche(*carte);
    joueur.deplacerDroite(*carte);
    attendre(joueur, 0, 1, 0, 2);
    EXPECT_EQ(carte->get(0, 1), DIAMANT);
}

TEST_F(JoueurTest, TwoPawnsShareACellAndNeverBlockEachOther) {
    plateau(ligneCarte({{0, '1'}, {1, '2'}, {position(1, 1), '5'}}));
    Joueur un(0, 0, 1), deux(0, 0, 2);
    // Both pawns are built at (0, 0); each then goes to the cell holding its own number, which
    // puts the second at (0, 1).
    un.resetPosition(*carte);
    deux.resetPosition(*carte);
    attendre(deux, 0, 1, 0, 0);
    un.deplacerDroite(*carte);
    attendre(un, 0, 1, 0, 0);
    deux.deplacerBas(*carte); // takes the key while player 1 stands on the cell it leaves
    attendre(deux, 1, 1, 1, 0);
    EXPECT_EQ(carte->get(0, 1), VIDE);
    EXPECT_EQ(carte->get(1, 1), JOUEUR2);
    // The first pawn walks onto the cell where the second stands. The key there has already been
    // taken, so its count stays at 0.
    un.deplacerBas(*carte);
    attendre(un, 1, 1, 0, 0);
}

TEST_F(JoueurTest, PictureByNumberAndItsMessage) {
    // A folder without pictures, so both loads fail. Each message carries the pawn's own number,
    // and the pawn keeps its cell all the same.
    DossierJeu vide;
    CaptureStdout();
    Joueur trois(2, 4, 3);
    Joueur un(0, 0, 1);
    EXPECT_EQ(GetCapturedStdout(), "Erreur lors du chargement de l'image P3.png\n"
                                   "Erreur lors du chargement de l'image P1.png\n");
    attendre(trois, 2, 4, 0, 0);
    Joueur parDefaut;
    // A default pawn has no picture and sits at pixel (0, 0), not at the (50, 50) of cell (0, 0).
    // The first setter call computes the real place: column 3 and row 0 give (200, 50).
    EXPECT_EQ(parDefaut.getTexture(), nullptr);
    EXPECT_EQ(parDefaut.getPosition(), sf::Vector2f(0.f, 0.f));
    parDefaut.setY(3);
    EXPECT_EQ(parDefaut.getPosition(), sf::Vector2f(200.f, 50.f));
}

TEST_F(JoueurTest, OtherNumbersTakeThePlayerTwoPictureAndWriteTheirOwnNumber) {
    // The unusual size identifies the picture: only P2.png measures 40 by 30.
    dossier.image("asset/img/P2.png", sf::Color::Red, 40, 30);
    plateau(ligneCarte({{0, '2'}, {1, '5'}}));
    CaptureStdout();
    Joueur sept(0, 0, 7);
    EXPECT_EQ(GetCapturedStdout(), "");
    ASSERT_NE(sept.getTexture(), nullptr);
    EXPECT_EQ(sept.getTexture()->getSize(), sf::Vector2u(40, 30));
    // Takes the key at (0, 1), which writes the pawn's number, 7, into the cell.
    sept.deplacerDroite(*carte);
    EXPECT_EQ(carte->get(0, 1), 7);
    sept.setScore(5);
    EXPECT_EQ(sept.getScore(), 5);
}

} // namespace
