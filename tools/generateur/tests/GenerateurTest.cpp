// The generator: the same boards from the same seed, each one accepted by the strict checker
// with the symmetry, the length and the keys it was asked for.
#include "generateur/Generateur.hpp"
#include "DossierTemporaire.hpp"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace analyse;

// Reads the arguments as the command does, but keeps the boards in memory. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value: after a failure the caller
// still gets a list, perhaps empty, and must check its size before counting on it.
std::vector<std::string> generer(const std::vector<std::string>& arguments) {
    gen::Options options;
    std::string chemin;
    std::string erreur;
    EXPECT_TRUE(gen::lireOptions(arguments, options, chemin, erreur)) << erreur;
    const std::vector<std::string> lignes = gen::generer(options, erreur);
    EXPECT_EQ(erreur, "");
    return lignes;
}

// Generation is spread over several threads where the machine has them, so equal lists also show
// that the order in which threads take boards does not reach the result. For the other seed, a
// board is looked for at any position of the first list, not just at its own.
TEST(Generateur, SameSeedSameBoardsAnotherSeedOthers) {
    const std::vector<std::string> a = generer({"--graine", "7", "--nombre", "6"});
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(generer({"--graine", "7", "--nombre", "6"}), a);
    const std::vector<std::string> b = generer({"--graine", "8", "--nombre", "6"});
    ASSERT_EQ(b.size(), 6u);
    for (const std::string& ligne : b) {
        EXPECT_EQ(std::count(a.begin(), a.end(), ligne), 0) << ligne;
    }
}

// Each row is one run of the generator. The boards come back in the order of their demands, so the
// symmetry and band expected of a board are worked out from its index alone.
TEST(Generateur, EveryBoardHasWhatItWasAskedFor) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<Symetrie> symetries; // in turn
        int bas;                         // bands of 5 from here, in turn
        int nbBandes;
        bool clefs;               // keys matter on every board
        bool raccourci;           // a key shortens a way on every board
        bool interaction = false; // one pawn's key or mine changes the other's race, every board
        bool conteste = false;    // the slower player wins 30 % to half the races, every board
    } cas[] = {
        {{"--nombre", "12", "--coups", "10-29", "--clefs-utiles", "100"},
         {Symetrie::Miroir, Symetrie::Retournement, Symetrie::DemiTour},
         10,
         4,
         true,
         false},
        {{"--nombre", "6", "--symetries", "demi-tour", "--coups", "30-39", "--graine", "3"},
         {Symetrie::DemiTour},
         30,
         2,
         false,
         false},
        {{"--nombre", "4", "--symetries", "retournement,miroir", "--coups", "40-44"},
         {Symetrie::Retournement, Symetrie::Miroir},
         40,
         1,
         false,
         false},
        {{"--nombre", "8", "--familles", "arene,iles", "--coups", "10-19", "--raccourcis", "100"},
         {Symetrie::Miroir, Symetrie::Retournement, Symetrie::DemiTour},
         10,
         2,
         false,
         true},
        {{"--nombre", "6", "--familles", "arene,salles,labyrinthe", "--coups", "10-19",
          "--interactions", "100"},
         {Symetrie::Miroir, Symetrie::Retournement, Symetrie::DemiTour},
         10,
         2,
         true,
         false,
         true},
        {{"--nombre", "4", "--coups", "10-19", "--contestes", "100"},
         {Symetrie::Miroir, Symetrie::Retournement, Symetrie::DemiTour},
         10,
         2,
         false,
         false,
         false,
         true},
        {{"--nombre", "4", "--familles", "grottes", "--coups", "10-24"},
         {Symetrie::Miroir, Symetrie::Retournement, Symetrie::DemiTour},
         10,
         3,
         false,
         false},
    };
    for (const auto& c : cas) {
        const std::vector<std::string> lignes = generer(c.arguments);
        // Labels the row in failure messages with its first two values, so a row needs at least
        // two options with their values.
        const std::string nom = c.arguments[1] + " " + c.arguments[3];
        std::set<std::string> formes;
        for (std::size_t n = 0; n < lignes.size(); ++n) {
            // Read back as a file line, exactly as the checker reads the library.
            const std::vector<LigneBrute> lues = decouperLignes(lignes[n] + "\n");
            ASSERT_EQ(lues.size(), 1u) << nom;
            const Rapport r = analyserLigne(lues.front());
            // The message is built when the assertion fails, so defauts[0] is not read for a
            // correct board.
            ASSERT_TRUE(r.correct()) << nom << " board " << n << ": " << r.defauts[0].message;
            const Symetrie s = c.symetries[n % c.symetries.size()];
            EXPECT_TRUE(estSymetrique(r.grille, s)) << nom << " board " << n;
            // Holds for equal shares, where demander takes the bands in turn: with 4 bands from
            // 10, board 5 falls in band 5 % 4 = 1, from 15 to 19 presses. A row with
            // --parts-bandes would need another formula.
            const int bas = c.bas + 5 * static_cast<int>(n % c.nbBandes);
            EXPECT_GE(r.coups(), bas) << nom << " board " << n;
            EXPECT_LE(r.coups(), bas + 4) << nom << " board " << n;
            // A share of 100 asks it of every board, since (n + 1) * 100 / 100 is greater than n *
            // 100 / 100 for any n. The row on interactions expects it too, without asking for
            // --clefs-utiles.
            if (c.clefs) {
                EXPECT_TRUE(r.clefsComptent) << nom << " board " << n;
            }
            // Every board races well.
            const Course course = analyserCourse(r.grille);
            EXPECT_TRUE(equitableEnCourse(course)) << nom << " board " << n;
            EXPECT_TRUE(course.plusieursRoutes()) << nom << " board " << n;
            EXPECT_TRUE(course.seRencontrent) << nom << " board " << n;
            EXPECT_FALSE(course.ligneDroite) << nom << " board " << n;
            if (c.raccourci) {
                EXPECT_EQ(course.clefs, RoleClefs::Raccourci) << nom << " board " << n;
            }
            // When its search fails, generer can drop an interaction or a contest and return a
            // board without any error, so these demands have to be measured on the board itself.
            if (c.interaction) {
                EXPECT_TRUE(course.interagit()) << nom << " board " << n;
            }
            if (c.conteste) {
                const Duels duels = simulerDuels(r.grille);
                EXPECT_GE(duels.partLent, 0.3) << nom << " board " << n;
                EXPECT_LE(duels.partLent, 0.5) << nom << " board " << n;
            }
            EXPECT_LE(course.ecart, ecartMaxLivre) << nom << " board " << n;
            EXPECT_FALSE(course.clefImprenable) << nom << " board " << n;
            // Compared in canonical form, the one generer uses to refuse repeats, rather than as
            // lines: two lines that differ can still be the same board.
            formes.insert(formeCanonique(r.grille));
        }
        EXPECT_EQ(formes.size(), lignes.size()) << nom << ": duplicates";
    }
}

// Boards asked for contests, with keys that shorten a way as the shipped library asks them: most
// are decided during the race, the slower winning one in four of the races the faster starts,
// from starts near and far; no two open alike beyond the cap.
TEST(Generateur, ContestsAreDecidedDuringTheRaceFromStartsNearAndFar) {
    const std::vector<std::string> lignes =
        generer({"--nombre", "8", "--coups", "10-14", "--contestes", "100", "--raccourcis", "100"});
    ASSERT_EQ(lignes.size(), 8u);
    int enCourse = 0;
    std::set<int> ecarts;
    std::map<std::string, int> ouvertures;
    for (const std::string& ligne : lignes) {
        const Grille g = grilleDe(ligne);
        const Duels duels = simulerDuels(g);
        // Counts the contests decided during the race apart, because generer may fall back on one
        // decided by the first presses, or on none.
        if (duels.partLentSecond >= partContestee) {
            ++enCourse;
            ecarts.insert(ecartDeparts(g));
        }
        // The cap in generer is never under 2, and 2 is what is expected for 8 boards. Boards
        // whose opening is empty are not capped, so they are not counted.
        if (const std::string o = ouverture(g); !o.empty()) {
            EXPECT_LE(++ouvertures[o], 2) << o;
        }
    }
    // Leaves room for two boards that fell back. It has to stop the test: with no contest counted,
    // ecarts would be empty and its first and last elements could not be read.
    ASSERT_GE(enCourse, 6);
    // The set is sorted, so this is the widest distance less the narrowest: 2 and 7 would pass, 3
    // and 7 would not.
    EXPECT_GE(*ecarts.rbegin() - *ecarts.begin(), 5) << "starts as near in every contest";
}

// Shares of the bands: the band furthest behind its share takes the next board.
TEST(Generateur, SharesTheBoardsOutAmongTheBandsAsAsked) {
    // With shares 2 and 1 the bands come out as short, short, long, short, short, long. For the
    // third board, the long band's (0 + 1) * 2 = 2 is under the short band's (2 + 1) * 1 = 3, so
    // it goes first; ties go to the short band. Hence 4 short boards of 6.
    const std::vector<std::string> lignes =
        generer({"--nombre", "6", "--coups", "10-19", "--parts-bandes", "2,1"});
    ASSERT_EQ(lignes.size(), 6u);
    int courtes = 0;
    for (const std::string& ligne : lignes) {
        const Rapport r = analyserLigne(decouperLignes(ligne + "\n").front());
        ASSERT_TRUE(r.correct());
        courtes += r.coups() < 15;
    }
    EXPECT_EQ(courtes, 4);
}

// Run through executer to check what a user meets: status 2, the reason first, the usage on the
// next line, and nothing on standard output, where boards would go. All are refused by
// lireOptions, before any board is made. "1,2" is a good list by itself, refused because its two
// shares do not match the number of bands of the default lengths.
TEST(Generateur, RefusesWrongArguments) {
    const std::vector<std::string> mauvais[] = {
        {"--coups", "20-10"},
        {"--coups", "20"},
        {"--coups", "0-5"},
        {"--nombre", "0"},
        {"--nombre", "501"},
        {"--nombre", "3x"},
        {"--graine", "-1"},
        {"--symetries", "miroir,"},
        {"--symetries", "diagonale"},
        {"--clefs-utiles", "101"},
        {"--raccourcis", "-1"},
        {"--interactions", "101"},
        {"--contestes", "x"},
        {"--parts-bandes", "1,2"},
        {"--parts-bandes", "0,1,1,1,1,1"},
        {"--familles", "arene,grotte"},
        {"--familles", ""},
        {"--nombre"},
        {"--inconnu"},
        {"a.tvl", "b.tvl"},
    };
    for (const auto& arguments : mauvais) {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        EXPECT_EQ(gen::executer(arguments, sortie, erreurs), 2) << arguments[0];
        EXPECT_NE(erreurs.str().find("\nUtilisation : tarvelin_generateur "), std::string::npos)
            << arguments[0];
        EXPECT_EQ(erreurs.str().find("tarvelin_generateur : "), 0u) << arguments[0];
        EXPECT_EQ(sortie.str(), "") << arguments[0];
    }
}

// A wrong value is named with why, as the other tools name theirs.
TEST(Generateur, SaysWhyAValueIsWrong) {
    // The number of twenty digits is too large for a long long, yet must be reported as above the
    // maximum, not as something other than a number. For "20-10" the bound quoted is the MIN just
    // read. The empty file name has no option to put before its reason.
    const struct {
        std::vector<std::string> arguments;
        const char* ligne;
    } cas[] = {
        {{"--nombre", "0"}, "--nombre : valeur invalide : 0 (au moins 1)"},
        {{"--nombre", "99999999999999999999"},
         "--nombre : valeur invalide : 99999999999999999999 (au plus 500)"},
        {{"--graine", "-"}, "--graine : valeur invalide : - (un nombre entier est attendu)"},
        {{"--coups", "20-10"}, "--coups : valeur invalide : 20-10 (MAX au moins 20)"},
        {{"--coups", "20"}, "--coups : valeur invalide : 20 (MIN-MAX attendu)"},
        {{"--parts-bandes", "1,0"}, "--parts-bandes : valeur invalide : 1,0 (au moins 1)"},
        {{""}, "un nom de fichier vide ne désigne aucun fichier"},
    };
    for (const auto& c : cas) {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        EXPECT_EQ(gen::executer(c.arguments, sortie, erreurs), 2) << c.ligne;
        // Stops at the first line break, as the usage follows.
        EXPECT_EQ(erreurs.str().substr(0, erreurs.str().find('\n')),
                  std::string("tarvelin_generateur : ") + c.ligne);
        EXPECT_EQ(sortie.str(), "") << c.ligne;
    }
}

// The range is within the 1 to 200 that lireOptions accepts, so the failure comes from generer and
// the status is 1, not 2. It is reported after 50 seeds: the first draw, then tours 1 to 49. Being
// the first board, it takes the first symmetry listed and the first family kept for its band.
TEST(Generateur, SaysWhichBoardItCannotMake) {
    // No board of 10 x 14 cells needs 150 presses with so few keys and mines.
    std::ostringstream sortie;
    std::ostringstream erreurs;
    EXPECT_EQ(gen::executer({"--nombre", "1", "--coups", "150-154"}, sortie, erreurs), 1);
    EXPECT_EQ(
        erreurs.str(),
        "tarvelin_generateur : plateau 1 (labyrinthe, miroir, 150 à 154 coups) introuvable en "
        "50000 essais\n");
    EXPECT_EQ(sortie.str(), "");
}

TEST(Generateur, WritesTheFileItIsGiven) {
    const std::filesystem::path dossier = dossierTemporaire("tarvelin_generateur_");
    const std::string chemin = (dossier / "map.tvl").string();
    std::ostringstream sortie;
    std::ostringstream erreurs;
    EXPECT_EQ(gen::executer({"--nombre", "3", chemin}, sortie, erreurs), 0) << erreurs.str();
    std::string contenu;
    {
        // Closed before the folder is removed: Windows removes no file that is open.
        std::ifstream fichier(chemin, std::ios::binary);
        contenu.assign(std::istreambuf_iterator<char>(fichier), {});
    }
    std::string attendu;
    // The expected text is made by a second run with the same default seed, so this relies on the
    // generator repeating itself.
    for (const std::string& ligne : generer({"--nombre", "3"})) {
        attendu += ligne + "\n";
    }
    EXPECT_EQ(contenu, attendu);

    // The parent folder does not exist and must not be created: the write is refused with status
    // 2. The stream was still empty after the first run, so the message found comes from this one.
    EXPECT_EQ(gen::executer({"--nombre", "1", (dossier / "absent" / "map.tvl").string()}, sortie,
                            erreurs),
              2);
    EXPECT_NE(erreurs.str().find("impossible d'écrire"), std::string::npos) << erreurs.str();
    std::filesystem::remove_all(dossier);
}

// A library replaced on a disk that fills up midway: the new one is larger than what is left,
// even counting the old one's place. The old library stays whole and nothing else is left.
TEST(Generateur, AFullDiskLeavesTheOldLibraryWhole) {
    std::string modele =
        (std::filesystem::temp_directory_path() / "tarvelin_generateur_XXXXXX").string();
    // mkdtemp replaces the final XXXXXX in the string's own buffer, so modele holds the real name
    // once this returns.
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    const std::filesystem::path dossier = modele;
    // Without the right to mount, the test is skipped, after removing the folder it has just made.
    if (mount("tmpfs", dossier.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::filesystem::remove(dossier);
        GTEST_SKIP() << "mounting a small tmpfs takes root: " << std::strerror(errno);
    }
    std::string ancienne;
    for (const std::string& ligne : generer({"--nombre", "3", "--graine", "5"})) {
        ancienne += ligne + "\n";
    }
    const std::string chemin = (dossier / "map.tvl").string();
    // The temporary stream closes at the end of the statement, so the old library is on the disk
    // before the rest is filled.
    std::ofstream(chemin, std::ios::binary) << ancienne;
    {
        // Fills what is left of the disk.
        std::ofstream remplissage(dossier / "plein", std::ios::binary);
        const std::string bloc(4096, 'x');
        // 64 blocks of 4096 bytes make 256 KiB, four times the disk, so the loop ends on a failed
        // write. Flushing after each block makes a full disk show at once instead of leaving the
        // bytes in the stream's buffer.
        for (int i = 0; i < 64 && remplissage.write(bloc.data(), bloc.size()); ++i) {
            remplissage.flush();
        }
    }
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const int statut = gen::executer({"--nombre", "40", chemin}, sortie, erreurs);
    // What the checks need is copied into memory now, because unmounting a tmpfs discards its
    // files. The checks come after the cleanup, so a failed one leaves no mount behind.
    std::vector<std::string> restes;
    for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
        restes.push_back(entree.path().filename().string());
    }
    std::ifstream fichier(chemin, std::ios::binary);
    const std::string contenu{std::istreambuf_iterator<char>(fichier), {}};
    // fichier is still open on this disk, which would make a plain unmount fail as busy;
    // MNT_DETACH takes the mount off the folder at once, and the empty folder can then be removed.
    umount2(dossier.c_str(), MNT_DETACH);
    std::filesystem::remove(dossier);

    EXPECT_EQ(statut, 2);
    EXPECT_NE(erreurs.str().find("plus de place sur le disque"), std::string::npos)
        << erreurs.str();
    EXPECT_EQ(contenu, ancienne);
    // A directory iterator gives its entries in no set order. A temporary file left by the failed
    // save would show up as a third name.
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{"map.tvl", "plein"}));
}

} // namespace
