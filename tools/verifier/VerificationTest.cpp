// The checker's search on small hand-drawn boards, and the whole command on real files.
#include "Verification.hpp"
#include "Carte.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A board drawn from its top-left corner: short rows and missing rows are filled with crates,
// so a fixture shows only the cells that matter.
std::string plateau(const std::vector<std::string>& rangees) {
    // Row r of the drawing becomes characters r * nbColonnes onward of the library line, so a
    // fixture's column in row 0 is also its index in the string.
    std::string ligne;
    for (int r = 0; r < Carte::nbLignes; ++r) {
        std::string rangee = r < static_cast<int>(rangees.size()) ? rangees[r] : "";
        // Resizing also cuts a row drawn too wide, so each row adds exactly nbColonnes characters
        // and the rows below stay aligned.
        rangee.resize(Carte::nbColonnes, '3');
        ligne += rangee;
    }
    return ligne;
}

// Converts the characters one by one to the codes the search works on; the line must hold at least
// nbCases characters, which plateau ensures.
verif::Grille grille(const std::string& ligne) {
    verif::Grille g{};
    for (int k = 0; k < Carte::nbCases; ++k) {
        g[k] = Carte::codeCase(ligne[k]);
    }
    return g;
}

// The start is the first cell holding the player's digit, so the drawing must contain it;
// subtracting '0' turns '1' or '2' into the player number.
verif::Recherche chercher(const std::vector<std::string>& rangees, char joueur = '1') {
    const std::string ligne = plateau(rangees);
    return verif::plusCourtePartie(grille(ligne), static_cast<int>(ligne.find(joueur)),
                                   joueur - '0');
}

TEST(Recherche, FewestPressesFollowTheMoveRules) {
    // Fixtures use 0 for floor, 3 crate, 4 mine, 5 key, 9 diamond, 1 and 2 the starts. In the
    // second case the key costs 6 presses, the way back to the top row 4 and the run over the mine
    // to the diamond 3, hence 13. In the fourth, 4 presses right take three keys and spend one,
    // then 7 lead back left over the two remaining mines: 11.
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
        const verif::Recherche r = chercher(c.rangees, c.joueur);
        // An unreachable diamond is checked by its issue alone, as coups has a meaning only when
        // the search succeeds.
        if (c.coups == 0) {
            EXPECT_EQ(r.issue, verif::Issue::Impossible) << c.cas;
        } else {
            EXPECT_EQ(r.issue, verif::Issue::Atteint) << c.cas;
            EXPECT_EQ(r.coups, c.coups) << c.cas;
        }
    }
}

TEST(Recherche, RefusesBoardsWithTooManyKeyAndMineCells) {
    // 20 keys are searched, 21 are not.
    const std::vector<std::string> vingt{"15555555555555", "55555590"};
    EXPECT_EQ(chercher(vingt).issue, verif::Issue::Atteint);
    // The diamond is only 9 presses away here, one down and eight right, so the refusal can come
    // only from the count of cells and not from the length of the search.
    const std::vector<std::string> vingtEtUne{"15555555555555", "555555559"};
    EXPECT_EQ(chercher(vingtEtUne).issue, verif::Issue::TropDObjets);
}

// The command on library files written to a folder of their own.
class Commande : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modele =
            (std::filesystem::temp_directory_path() / "tarvelin_verifier_XXXXXX").string();
        // mkdtemp writes the unique name over the X's in modele itself, so dossier can be taken
        // from it only after the call succeeds.
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier = modele;
    }
    void TearDown() override { std::filesystem::remove_all(dossier); }

    std::string ecrire(const std::string& contenu) {
        const std::string chemin = (dossier / "map.tvl").string();
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is returned. Binary mode keeps "\r\n" as given, and a second call
        // replaces the first file.
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }

    // Each run overwrites sortie and erreurs, so checks on a run must come before the next one.
    int lancer(std::vector<std::string> arguments) {
        std::ostringstream s;
        std::ostringstream e;
        const int code = verif::executer(arguments, s, e);
        sortie = s.str();
        erreurs = e.str();
        return code;
    }

    // Matches a whole line, not a fragment: the newline put in front lets the first line match
    // too, and the one after it means a longer line is not accepted.
    bool affiche(const std::string& ligne) const {
        return ("\n" + sortie).find("\n" + ligne + "\n") != std::string::npos;
    }

    std::filesystem::path dossier;
    std::string sortie;
    std::string erreurs;
};

// The diamond at index 6 lies halfway between the starts at 0 and 12, 6 presses from each; moved
// to index 3 in the next board, it is 3 presses from player 1 and 9 from player 2.
const std::string equitable = plateau({"1000009000002"});
const std::string inequitable = plateau({"1009000000002"});

// On the second board each player walks 6 presses to the key, 4 back to the top row and 4 across
// the mine to the diamond. Its line ends in "\r\n", so it also checks that the CR does not count
// as a 141st character.
TEST_F(Commande, AcceptsFairBoardsAndGivesTheirFiguresOnRequest) {
    // Mirrored, with a key to fetch before each mine: 14 presses each.
    const std::string porte = plateau({"1004009004002", "3303333333033", "5003333333005"});
    const std::string chemin = ecrire(equitable + "\n" + porte + "\r\n");
    EXPECT_EQ(lancer({chemin}), 0) << sortie;
    EXPECT_TRUE(affiche(chemin + " : 2 cartes, 2 correctes, 0 en défaut ; parties de 6 coups "
                                 "à 14 coups"))
        << sortie;
    // Without --details, boards with no fault leave only the summary.
    EXPECT_EQ(sortie.find("ligne"), std::string::npos) << sortie;

    EXPECT_EQ(lancer({"--details", chemin}), 0);
    EXPECT_TRUE(affiche("ligne 1 : joueur 1 : 6 coups, joueur 2 : 6 coups")) << sortie;
    EXPECT_TRUE(affiche("ligne 2 : joueur 1 : 14 coups, joueur 2 : 14 coups")) << sortie;
}

TEST_F(Commande, ReportsEveryFaultWithItsLineNumber) {
    std::string mauvaisCaractere = equitable;
    // Index 20 is reported as position 21, counted from 1, but as row 1, column 6, counted from 0:
    // 20 = 1 * 14 + 6.
    mauvaisCaractere[20] = 'x';
    std::string sansDepart2 = equitable;
    sansDepart2[12] = '0';
    std::string doubleDepart1 = equitable;
    doubleDepart1[1] = '1';
    std::string sansDiamant = equitable;
    sansDiamant[6] = '0';
    // Player 1 is shut in by crates and a mine with no key to clear it, while player 2 reaches the
    // diamond from the right, so only player 1 is reported.
    const std::string bloque = plateau({"1409000000002"});
    // The order matters: the entry at index i is line i + 1 in the messages expected below. Only
    // the first is a correct board, which is why the shortest and longest games in the summary are
    // both 6.
    const std::string lignes[] = {
        equitable,        inequitable, equitable.substr(0, 139),
        mauvaisCaractere, sansDepart2, doubleDepart1,
        sansDiamant,      "",          bloque,
        equitable + "0",
    };
    std::string contenu;
    for (const std::string& ligne : lignes) {
        contenu += ligne + "\n";
    }
    const std::string chemin = ecrire(contenu);

    EXPECT_EQ(lancer({chemin}), 1);
    const std::string attendus[] = {
        "ligne 2 : inéquitable (joueur 1 : 3 coups, joueur 2 : 9 coups)",
        "ligne 3 : trop courte : 139 caractères au lieu de 140 (le jeu ne peut pas la charger)",
        "ligne 4 : caractère 'x' interdit en position 21 (rangée 1, colonne 6)",
        "ligne 5 : pas de case de départ pour le joueur 2",
        "ligne 6 : départ du joueur 1 en double (2 cases)",
        "ligne 7 : aucun diamant",
        "ligne 8 : ligne vide (le jeu ne peut pas la charger)",
        "ligne 9 : le joueur 1 ne peut pas marquer",
        "ligne 10 : trop longue : 141 caractères au lieu de 140 (le jeu ignore la suite)",
        chemin + " : 10 cartes, 1 correctes, 9 en défaut ; parties de 6 coups à 6 coups",
    };
    for (const std::string& attendu : attendus) {
        EXPECT_TRUE(affiche(attendu)) << attendu << "\n--- sortie :\n" << sortie;
    }
    // Nothing more than the faults above and the summary.
    EXPECT_EQ(std::count(sortie.begin(), sortie.end(), '\n'), std::size(attendus)) << sortie;
}

TEST_F(Commande, ReportsLinesTheGameNeverReads) {
    std::string contenu;
    // One board past the capacity is enough to fail the run, although each board is fair in
    // itself.
    for (int n = 0; n < Carte::nbCartesMax + 1; ++n) {
        contenu += equitable + "\n";
    }
    const std::string chemin = ecrire(contenu);
    EXPECT_EQ(lancer({chemin}), 1);
    EXPECT_TRUE(affiche(chemin + " : 501 lignes, le jeu ne lit que les 500 premières")) << sortie;
}

TEST_F(Commande, RefusesWhatItCannotRead) {
    EXPECT_EQ(lancer({(dossier / "absent.tvl").string()}), 2);
    EXPECT_NE(erreurs.find("impossible d'ouvrir"), std::string::npos) << erreurs;
    EXPECT_EQ(lancer({dossier.string()}), 2);
    EXPECT_EQ(lancer({"--inconnu"}), 2);
    EXPECT_EQ(lancer({"a.tvl", "b.tvl"}), 2);

    // An empty file can be opened, so it counts as a faulty library with status 1, not as an
    // unreadable one with status 2.
    const std::string vide = ecrire("");
    EXPECT_EQ(lancer({vide}), 1);
    EXPECT_TRUE(affiche(vide + " : aucune carte")) << sortie;
}

} // namespace
