// The board-analysis library on small hand-drawn boards and byte strings.
#include "analyse/Analyse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace analyse;

// A board drawn from its top-left corner: short rows and missing rows are filled with crates,
// so a fixture shows only the cells that matter.
std::string plateau(const std::vector<std::string>& rangees) {
    std::string ligne;
    for (int r = 0; r < nbLignes; ++r) {
        std::string rangee = r < static_cast<int>(rangees.size()) ? rangees[r] : "";
        // resize cuts as well as pads, so the line has nbLignes * nbColonnes cells whatever is
        // drawn: "10" becomes 10 and twelve crates.
        rangee.resize(nbColonnes, '3');
        ligne += rangee;
    }
    return ligne;
}

// Cells are numbered along the line, so the first place of the player's digit is its start cell.
// The digit must be drawn, or find has no cell to give.
Recherche chercher(const std::vector<std::string>& rangees, char joueur = '1') {
    const std::string ligne = plateau(rangees);
    return plusCourtePartie(grilleDe(ligne), static_cast<int>(ligne.find(joueur)), joueur - '0');
}

TEST(Recherche, FewestPressesFollowTheMoveRules) {
    // In 551449 the pawn takes the two keys on its left (2 presses), returns to its start (4),
    // clears both mines (6) and scores (7). In 94415455 it passes the mine on its right and holds
    // two more keys after 4 presses, walks back over the cleared cell (8), clears two mines (10)
    // and scores (11).
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        char joueur;
        int coups; // 0: the player cannot score
    } cas[] = {
        {"open floor, presses off the board ignored", {"1000", "0000", "0009"}, '1', 5},
        {"only way past the mine: fetch the key first", {"100409", "330333", "500333"}, '1', 13},
        {"two mines in a row need two keys held at once", {"551449"}, '1', 7},
        {"a cleared mine stays floor on the way back", {"94415455"}, '1', 11},
        {"a key cell gives one key only", {"51449"}, '1', 0},
        {"a mine without a key sends back and stays", {"149"}, '1', 0},
        {"walled in by crates", {"10", "33", "09"}, '1', 0},
        {"the other start is floor", {"129"}, '1', 2},
        {"player 2 plays by the same rules", {"904002", "333033", "333005"}, '2', 13},
    };
    for (const auto& c : cas) {
        const Recherche r = chercher(c.rangees, c.joueur);
        if (c.coups == 0) {
            EXPECT_EQ(r.issue, Issue::Impossible) << c.cas;
        } else {
            EXPECT_EQ(r.issue, Issue::Atteint) << c.cas;
            EXPECT_EQ(r.coups, c.coups) << c.cas;
        }
    }
}

TEST(Recherche, OnlyTheKeysAndMinesInReachBoundTheSearch) {
    // The first two rows hold 13 and 14 keys, so five or six on the third make 32 or 33. In the
    // last board 21 objects could combine into very many masks, but the search ends at the level
    // of the diamond, the sixth.
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        Issue issue;
        int coups;
    } cas[] = {
        {"32 keys in reach are searched",
         {"15555555555555", "55555555555555", "555559"},
         Issue::Atteint,
         7},
        {"33 keys in reach are not",
         {"15555555555555", "55555555555555", "5555559"},
         Issue::TropDObjets,
         0},
        {"112 keys shut away by crates",
         {"1009", "33333333333333", std::string(14, '5'), std::string(14, '5'),
          std::string(14, '5'), std::string(14, '5'), std::string(14, '5'), std::string(14, '5'),
          std::string(14, '5'), std::string(14, '5')},
         Issue::Atteint,
         3},
        {"36 keys beyond the diamond",
         {"19555555555555", "33555555555555", "33555555555555"},
         Issue::Atteint,
         1},
        {"21 keys and mines on open floor, the diamond 6 presses away",
         {"10000090000000", "00000000000000", "00000000000000", "00545454545400", "00000000000000",
          "00454545454500", "00000000000000", "00000050000000"},
         Issue::Atteint,
         6},
    };
    for (const auto& c : cas) {
        const Recherche r = chercher(c.rangees);
        EXPECT_EQ(r.issue, c.issue) << c.cas;
        // A refused search is compared too, and must carry 0 presses.
        EXPECT_EQ(r.coups, c.coups) << c.cas;
    }
}

TEST(Lecture, SplitsLinesAndGivesEveryByteBack) {
    const std::string bom(bomUtf8);
    const struct {
        const char* cas;
        std::string contenu;
        std::vector<std::string> textes;
        // The exact bytes ending each line, empty for a last line without an end.
        std::vector<std::string> fins;
        bool bom;
    } cas[] = {
        {"empty file", "", {}, {}, false},
        {"final line feed opens no line", "a\nb\n", {"a", "b"}, {"\n", "\n"}, false},
        {"last line without end", "a\r\nb", {"a", "b"}, {"\r\n", ""}, false},
        {"empty line between two", "a\n\nb\n", {"a", "", "b"}, {"\n", "\n", "\n"}, false},
        {"CR-only ends make one line", "a\rb\r", {"a\rb"}, {"\r"}, false},
        {"a lone CR inside stays", "a\r\rb\n", {"a\r\rb"}, {"\n"}, false},
        {"BOM kept apart from the text", bom + "ab\r\ncd\n", {"ab", "cd"}, {"\r\n", "\n"}, true},
        {"a BOM before an empty line", bom + "\n", {""}, {"\n"}, true},
        {"a BOM in a later line is text", "a\n" + bom + "b", {"a", bom + "b"}, {"\n", ""}, false},
    };
    for (const auto& c : cas) {
        const std::vector<LigneBrute> lignes = decouperLignes(c.contenu);
        // Stops the test on a mismatch, since the loop below indexes the expected lists by the
        // number of lines found.
        ASSERT_EQ(lignes.size(), c.textes.size()) << c.cas;
        for (std::size_t n = 0; n < lignes.size(); ++n) {
            EXPECT_EQ(lignes[n].texte, c.textes[n]) << c.cas;
            EXPECT_EQ(lignes[n].fin, c.fins[n]) << c.cas;
            EXPECT_EQ(lignes[n].bom, c.bom && n == 0) << c.cas;
        }
        // The round trip catches bytes that the fields could lose between them, such as the mark
        // or a lone CR.
        EXPECT_EQ(assembler(lignes), c.contenu) << c.cas;
    }
    // Alone, a mark starts no line: the file holds no board, as the game reads it.
    EXPECT_TRUE(decouperLignes(bom).empty());
}

// A small symmetric race on an open floor: a diamond in the middle, a key and a mine on each
// side, the starts in two corners chosen per symmetry.
Grille symetrique(Symetrie s) {
    // Every cell starts as floor. Only one piece of each pair is set here; completerSymetrie adds
    // the images, player 2's start among them.
    Grille g{};
    g[2 * nbColonnes + 3] = 5;
    g[2 * nbColonnes + 5] = 4;
    g[nbColonnes + 1] = 1;
    // Row 4, column 6 touches the centre of a board of 10 rows and 14 columns; the mirror puts its
    // image in column 7.
    g[4 * nbColonnes + 6] = 9;
    return completerSymetrie(g, s);
}

TEST(Symetrie, CompletedBoardsHaveTheirSymmetryWithTheStartsSwapped) {
    for (const Symetrie s : lesSymetries) {
        const Grille g = symetrique(s);
        EXPECT_TRUE(estSymetrique(g, s)) << nomSymetrie(s);
        const int depart1 = nbColonnes + 1;
        EXPECT_EQ(g[depart1], 1) << nomSymetrie(s);
        EXPECT_EQ(g[image(depart1, s)], 2) << nomSymetrie(s);
        // Only the bit of s is tested, so a further symmetry of the board would not fail the
        // check.
        EXPECT_EQ(symetries(g) & bit(s), bit(s)) << nomSymetrie(s);

        // The same board with both starts given to player 1 is the same picture but no race.
        Grille unSeulJoueur = g;
        unSeulJoueur[image(depart1, s)] = 1;
        EXPECT_FALSE(estSymetrique(unSeulJoueur, s)) << nomSymetrie(s);
        // One crate more on one side breaks it.
        Grille bancale = g;
        bancale[0] = 3;
        EXPECT_FALSE(estSymetrique(bancale, s)) << nomSymetrie(s);

        const Rapport r = analyserGrille(g);
        EXPECT_TRUE(r.correct()) << nomSymetrie(s);
        // Equal lengths follow from the symmetry: the shortest way of one pawn is the image of the
        // other's.
        EXPECT_EQ(r.recherches[0].coups, r.recherches[1].coups) << nomSymetrie(s);
    }
    // The floor fills only the top left corner, with crates to its right and below, so no symmetry
    // bit may be set.
    EXPECT_EQ(symetries(grilleDe(plateau({"1000009", "0000002"}))), 0u);
}

TEST(Symetrie, EditorMirrorCopiesTheLeftHalfOntoTheRight) {
    // The first row is filled up to 10500000000043. Its left half 1050000 is reversed and its 1
    // becomes 2, giving 0000502, which overwrites the mine in column 12.
    const std::string avant = plateau({"1050000000004", "3409000000000"});
    const std::string apres = ligneDe(miroirGaucheSurDroite(grilleDe(avant)));
    EXPECT_EQ(apres.substr(0, 14), "10500000000502");
    EXPECT_EQ(apres.substr(14, 14), "34090000009043");
    EXPECT_EQ(apres.substr(28), plateau({}).substr(28));
}

TEST(Symetrie, CanonicalFormIsSharedByEveryImageAndNoOtherBoard) {
    const Grille g = grilleDe(plateau({"1050", "0004", "0900002"}));
    const std::string forme = formeCanonique(g);
    for (const Symetrie s : lesSymetries) {
        // imageG moves the cells alone, while echangee also swaps the starts, so each image is
        // tried with both numberings of the players.
        Grille imageG{};
        Grille echangee{};
        for (int k = 0; k < nbCases; ++k) {
            imageG[image(k, s)] = g[k];
            echangee[image(k, s)] = echangerJoueurs(g[k]);
        }
        EXPECT_EQ(formeCanonique(imageG), forme) << nomSymetrie(s);
        EXPECT_EQ(formeCanonique(echangee), forme) << nomSymetrie(s);
    }
    Grille autre = g;
    autre[2] = 0; // the key gone
    EXPECT_NE(formeCanonique(autre), forme);
    // Swapping the players on one board without moving anything is the same board.
    Grille joueursEchanges = g;
    std::transform(g.begin(), g.end(), joueursEchanges.begin(), echangerJoueurs);
    EXPECT_EQ(formeCanonique(joueursEchanges), forme);
}

// A board's opening is the same for every image of it and for the players swapped, and tells
// apart keys and mines placed otherwise by the starts.
TEST(Ouverture, SameForEveryImageOfABoardAndOnlyForThose) {
    const Grille g = grilleDe(plateau({"15000", "00000", "00020"}));
    const std::string o = ouverture(g);
    // Without this, empty strings on both sides would satisfy the equalities below.
    ASSERT_FALSE(o.empty());
    for (const Symetrie s : lesSymetries) {
        Grille img{};
        for (int k = 0; k < nbCases; ++k) {
            img[image(k, s)] = g[k];
        }
        EXPECT_EQ(ouverture(img), o) << nomSymetrie(s);
    }
    Grille echangee = g;
    std::transform(g.begin(), g.end(), echangee.begin(), echangerJoueurs);
    EXPECT_EQ(ouverture(echangee), o);
    // The mirrored drawing is six columns wide and begins at the left edge, so its pieces are not
    // on the image cells of the full board: only places relative to the starts can match. Each
    // board after it changes one thing.
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool memeOuverture;
    } cas[] = {
        {"the same, mirrored", {"000051", "000000", "002000"}, true},
        {"the key below the start", {"10000", "50000", "00020"}, false},
        {"the other start a step farther", {"15000", "00000", "00002"}, false},
        {"a mine for the key", {"14000", "00000", "00020"}, false},
        {"a mine by the other start too", {"15000", "00000", "00024"}, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ouverture(grilleDe(plateau(c.rangees))) == o, c.memeOuverture) << c.cas;
    }
    // The starts are two rows and three columns apart: 2 + 3.
    EXPECT_EQ(ecartDeparts(g), 5);
}

TEST(Ouverture, NoneWithoutKeysOrMinesByTheStartsOrWithoutBothStarts) {
    // In 10050002 the key is three steps from one start and four from the other, too far to give
    // an opening, yet the distance between the starts is still found. A missing start gives -1.
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        int ecart;
    } cas[] = {
        {"three steps away", {"10050002"}, 7},
        {"no key or mine", {"12"}, 1},
        {"no player 2", {"1500"}, -1},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ouverture(grilleDe(plateau(c.rangees))), "") << c.cas;
        EXPECT_EQ(ecartDeparts(grilleDe(plateau(c.rangees))), c.ecart) << c.cas;
    }
}

TEST(Diagnostic, KeysMatterWhenTheyShortenTheRaceOrOpenIt) {
    // In the second board player 1 takes the key, clears the mine below it and scores in 4
    // presses, against 6 + 2 + 6 = 14 round the right side. In the third the diamond is 3 presses
    // along the row, so the key below the start saves nothing.
    const struct {
        const char* cas;
        std::vector<std::string> rangees;
        bool comptent;
    } cas[] = {
        {"the only way passes a mine", {"1540920"}, true},
        {"the key opens a short-cut through a mine", {"1500000", "3433330", "9000000", "2"}, true},
        {"a key off the route", {"1009002", "5"}, false},
        {"no key at all", {"1009002"}, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(clefsComptent(grilleDe(plateau(c.rangees))), c.comptent) << c.cas;
    }
}

TEST(Figures, CountsSymmetriesKeysLengthsBandsAndDuplicates) {
    std::vector<Rapport> rapports;
    // The order counts: these reports take places 0 to 2, the mirror board first, and the two
    // added below stand at 3 and 4.
    for (const Symetrie s : lesSymetries) {
        rapports.push_back(analyserGrille(symetrique(s)));
    }
    // The mirror board again, turned upside down: a duplicate of line 0.
    Grille retournee{};
    const Grille miroir = symetrique(Symetrie::Miroir);
    for (int k = 0; k < nbCases; ++k) {
        // Turned upside down, a mirror board keeps its mirror symmetry, which is why two boards
        // count for it below.
        retournee[image(k, Symetrie::Retournement)] = miroir[k];
    }
    rapports.push_back(analyserGrille(retournee));
    rapports.push_back(analyserLigne(decouperLignes("12\n").front())); // unreadable

    const Figures f = calculerFigures(rapports);
    // The unreadable line counts as a board but not among the correct or symmetric ones.
    EXPECT_EQ(f.nbCartes, 5);
    EXPECT_EQ(f.nbCorrectes, 4);
    EXPECT_EQ(f.nbSymetriques, 4);
    EXPECT_EQ(f.parSymetrie[static_cast<int>(Symetrie::Miroir)], 2);
    ASSERT_EQ(f.doublons.size(), 1u);
    // The later board comes first in the pair, then the one it repeats.
    EXPECT_EQ(f.doublons.front(), std::make_pair(3, 0));
    EXPECT_EQ(f.auMoins(0), 4);
}

TEST(Figures, BandsOfFivePressesAndLongRaces) {
    Figures f;
    // Each pair is a length in presses and how many boards have it. Band 10 runs from 10 to 14 and
    // holds 2 + 1 = 3; band 25 stops at 29, short of the two boards at 30. auMoins includes its
    // bound: from 15 up there are 3 + 2 = 5.
    f.parCoups = {{9, 1}, {10, 2}, {14, 1}, {15, 3}, {30, 2}};
    EXPECT_EQ(f.dansBande(5), 1);
    EXPECT_EQ(f.dansBande(10), 3);
    EXPECT_EQ(f.dansBande(15), 3);
    EXPECT_EQ(f.dansBande(25), 0);
    EXPECT_EQ(f.auMoins(30), 2);
    EXPECT_EQ(f.auMoins(15), 5);
    EXPECT_EQ(f.auMoins(31), 0);
}

} // namespace
