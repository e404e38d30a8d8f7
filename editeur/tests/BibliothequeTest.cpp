// The edited library's bytes and history where a line end or the file's start is at stake, and a
// save that cannot happen.
#include "Bibliotheque.hpp"
#include "DossierTemporaire.hpp"
#include "Fichiers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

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
    };
    for (const auto& [nom, contenu, apres, attendu] : cas) {
        SCOPED_TRACE(nom);
        Bibliotheque bibliotheque = ouvrir(contenu);
        const int montre = bibliotheque.inserer(apres, grilleDe(B));
        EXPECT_EQ(bibliotheque.octets(), attendu);
        EXPECT_EQ(bibliotheque.grille(montre), grilleDe(B));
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

TEST(Enregistrement, AFailedSaveLeavesTheOldFileAndNoTemporaryOne) {
    const fs::path dossier = dossierTemporaire("tarvelin-enregistrement-");
    std::ofstream(dossier / "map.tvl") << "ancien\n";
    // A folder where the backup must go: the old file cannot be kept, so nothing is replaced.
    fs::create_directory(dossier / "map.tvl~");
    std::ofstream(dossier / "map.tvl~" / "x") << "x";
    EXPECT_NE(enregistrer((dossier / "map.tvl").string(), "nouveau\n"), "");
    {
        // Closed before the folder is removed: Windows removes no file that is open.
        std::ifstream flux(dossier / "map.tvl");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(flux), {}), "ancien\n");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 2);
    fs::remove_all(dossier);
}

} // namespace
