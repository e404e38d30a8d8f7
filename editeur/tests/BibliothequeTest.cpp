// The edited library's bytes and history where a line end or the file's start is at stake.
#include "editeur/Bibliotheque.hpp"

#include <gtest/gtest.h>

namespace {

const std::string A(140, '0');
const std::string B = "1" + std::string(138, '0') + "2";

Bibliotheque ouvrir(const std::string& contenu) {
    return Bibliotheque(analyse::decouperLignes(contenu));
}

analyse::Grille grilleDe(const std::string& ligne) {
    return analyse::grilleDe(ligne);
}

TEST(Bibliotheque, NewBoardsKeepTheFilesLineEnds) {
    const struct {
        const char* nom;
        std::string contenu;
        int apres;
        std::string attendu;
    } cas[] = {
        {"after a CRLF line", A + "\r\nabc\r\n", 0, A + "\r\n" + B + "\r\nabc\r\n"},
        {"after a last line without an end", A + "\r\n" + A, 1, A + "\r\n" + A + "\r\n" + B},
        {"in a library without boards", "abc", -1, "abc\n" + B},
        {"in an empty file", "", -1, B + "\n"},
        // A lone CR ends no line for the game: the new board would be glued onto the last line.
        {"after a last line ending in a lone CR", A + "\n" + A + "\r", 1,
         A + "\n" + A + "\r\n" + B + "\n"},
        {"in a file cut by CRs only", A + "\r" + A + "\r", -1, A + "\r" + A + "\r\n" + B + "\r\n"},
    };
    for (const auto& [nom, contenu, apres, attendu] : cas) {
        SCOPED_TRACE(nom);
        Bibliotheque bibliotheque = ouvrir(contenu);
        const int avant = bibliotheque.nbPlateaux();
        const int montre = bibliotheque.inserer(apres, grilleDe(B));
        EXPECT_EQ(bibliotheque.octets(), attendu);
        EXPECT_EQ(bibliotheque.grille(montre), grilleDe(B));
        // Read again as the game and the checker split it, the new board is a line of its own.
        const Bibliotheque relue = ouvrir(bibliotheque.octets());
        ASSERT_EQ(relue.nbPlateaux(), avant + 1);
        EXPECT_EQ(relue.grille(montre), grilleDe(B));
        bibliotheque.annuler();
        EXPECT_EQ(bibliotheque.octets(), contenu);
    }
}

TEST(Bibliotheque, DeletingTheFirstBoardKeepsTheByteOrderMark) {
    Bibliotheque bibliotheque = ouvrir("\xEF\xBB\xBF" + A + "\n" + B + "\n");
    EXPECT_EQ(bibliotheque.supprimer(0), 0);
    EXPECT_EQ(bibliotheque.octets(), "\xEF\xBB\xBF" + B + "\n");
    EXPECT_EQ(bibliotheque.supprimer(0), -1);
    EXPECT_EQ(bibliotheque.nbPlateaux(), 0);
    bibliotheque.annuler();
    bibliotheque.annuler();
    EXPECT_EQ(bibliotheque.octets(), "\xEF\xBB\xBF" + A + "\n" + B + "\n");
}

// The game plays the first 140 characters of a longer line: they are the board, and an edit
// leaves what follows them as it was.
TEST(Bibliotheque, ALongerLineIsABoardWhoseCellsAloneAreEdited) {
    const struct {
        const char* nom;
        std::string suite;
    } cas[] = {{"one character too many", "0"}, {"boards glued by CR-only ends", "\r" + A + "\r"}};
    for (const auto& [nom, suite] : cas) {
        SCOPED_TRACE(nom);
        Bibliotheque bibliotheque = ouvrir(A + suite + "\n");
        ASSERT_EQ(bibliotheque.nbPlateaux(), 1);
        EXPECT_EQ(bibliotheque.grille(0), grilleDe(A));
        EXPECT_TRUE(bibliotheque.modifier(0, grilleDe(B)));
        EXPECT_EQ(bibliotheque.octets(), B + suite + "\n");
    }
}

TEST(Bibliotheque, MovingABoardSwapsItWithItsNeighbourAndLeavesTheOtherBytesInPlace) {
    // A skipped line between the two boards, a byte-order mark at the file's start and a last
    // line without an end: each stays where it is, only the boards trade places.
    const std::string C = "9" + std::string(139, '0');
    const std::string contenu = "\xEF\xBB\xBF" + A + "\r\nabc\r\n" + B + "\r\n" + C;
    Bibliotheque bibliotheque = ouvrir(contenu);
    EXPECT_EQ(bibliotheque.deplacer(0, true), 0) << "already first";
    EXPECT_EQ(bibliotheque.deplacer(2, false), 2) << "already last";
    EXPECT_FALSE(bibliotheque.peutAnnuler());
    EXPECT_EQ(bibliotheque.deplacer(0, false), 1);
    EXPECT_EQ(bibliotheque.octets(), "\xEF\xBB\xBF" + B + "\r\nabc\r\n" + A + "\r\n" + C);
    EXPECT_EQ(bibliotheque.deplacer(1, false), 2);
    EXPECT_EQ(bibliotheque.octets(), "\xEF\xBB\xBF" + B + "\r\nabc\r\n" + C + "\r\n" + A);
    // Each move is one step: undone, the board shown is where it was.
    EXPECT_EQ(bibliotheque.annuler(), 1);
    EXPECT_EQ(bibliotheque.annuler(), 0);
    EXPECT_EQ(bibliotheque.octets(), contenu);
    EXPECT_EQ(bibliotheque.retablir(), 1);
}

TEST(Bibliotheque, UnsavedFollowsTheHistoryBackAndForth) {
    Bibliotheque bibliotheque = ouvrir(A + "\n");
    EXPECT_FALSE(bibliotheque.modifiee());
    EXPECT_FALSE(bibliotheque.modifier(0, grilleDe(A)));
    ASSERT_TRUE(bibliotheque.modifier(0, grilleDe(B)));
    EXPECT_TRUE(bibliotheque.modifiee());
    bibliotheque.marquerEnregistree();
    bibliotheque.annuler();
    EXPECT_TRUE(bibliotheque.modifiee());
    bibliotheque.retablir();
    EXPECT_FALSE(bibliotheque.modifiee());
    // Undone past the save, then a new change: the saved state can no longer be reached.
    bibliotheque.annuler();
    bibliotheque.inserer(0, grilleDe(A));
    EXPECT_FALSE(bibliotheque.peutRetablir());
    bibliotheque.annuler();
    EXPECT_TRUE(bibliotheque.modifiee());
}

TEST(Bibliotheque, TheEmptyBoardOfANewFileGivesWayToTheFirstBoardAddedUntilTouched) {
    // Untouched, it gives way; undone, it is back; once painted, it stays.
    Bibliotheque neuve = Bibliotheque::vide();
    EXPECT_EQ(neuve.inserer(0, grilleDe(B)), 0);
    EXPECT_EQ(neuve.octets(), B + "\n");
    neuve.annuler();
    EXPECT_EQ(neuve.octets(), A + "\n");
    EXPECT_FALSE(neuve.modifiee());

    Bibliotheque peinte = Bibliotheque::vide();
    analyse::Grille g = grilleDe(A);
    g[5] = 3;
    peinte.modifier(0, g);
    EXPECT_EQ(peinte.inserer(0, grilleDe(B)), 1);
    EXPECT_EQ(peinte.nbPlateaux(), 2);

    // A file read with an empty board keeps it: the player wrote it.
    Bibliotheque lue = ouvrir(A + "\n");
    EXPECT_EQ(lue.inserer(0, grilleDe(B)), 1);
    EXPECT_EQ(lue.octets(), A + "\n" + B + "\n");
}

} // namespace
