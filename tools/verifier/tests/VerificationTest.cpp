// The checker's command on real library files.
#include "verifier/Verification.hpp"
#include "DossierTemporaire.hpp"
#include "analyse/Analyse.hpp"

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
    std::string ligne;
    for (int r = 0; r < analyse::nbLignes; ++r) {
        std::string rangee = r < static_cast<int>(rangees.size()) ? rangees[r] : "";
        rangee.resize(analyse::nbColonnes, '3');
        ligne += rangee;
    }
    return ligne;
}

// The command on library files written to a folder of their own.
class Commande : public ::testing::Test {
protected:
    void SetUp() override { dossier = dossierTemporaire("tarvelin_verifier_"); }
    void TearDown() override { std::filesystem::remove_all(dossier); }

    std::string ecrire(const std::string& contenu) {
        const std::string chemin = (dossier / "map.tvl").string();
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }

    int lancer(std::vector<std::string> arguments) {
        std::ostringstream s;
        std::ostringstream e;
        const int code = verif::executer(arguments, s, e);
        sortie = s.str();
        erreurs = e.str();
        return code;
    }

    bool affiche(const std::string& ligne) const {
        return ("\n" + sortie).find("\n" + ligne + "\n") != std::string::npos;
    }

    std::filesystem::path dossier;
    std::string sortie;
    std::string erreurs;
};

const std::string equitable = plateau({"1000009000002"});
const std::string inequitable = plateau({"1009000000002"});

TEST_F(Commande, AcceptsFairBoardsAndGivesTheirFiguresOnRequest) {
    // Mirrored, with a key to fetch before each mine: 14 presses each.
    const std::string porte = plateau({"1004009004002", "3303333333033", "5003333333005"});
    const std::string chemin = ecrire(equitable + "\n" + porte + "\r\n");
    EXPECT_EQ(lancer({chemin}), 0) << sortie;
    EXPECT_TRUE(affiche(chemin + " : 2 plateaux, 2 corrects, 0 en défaut ; parties de 6 coups "
                                 "à 14 coups"))
        << sortie;
    EXPECT_EQ(sortie.find("ligne"), std::string::npos) << sortie;

    EXPECT_EQ(lancer({"--details", chemin}), 0);
    EXPECT_TRUE(affiche("ligne 1 : joueur 1 : 6 coups, joueur 2 : 6 coups")) << sortie;
    EXPECT_TRUE(affiche("ligne 2 : joueur 1 : 14 coups, joueur 2 : 14 coups")) << sortie;
    EXPECT_TRUE(affiche("ligne 1 : course équitable : le plus rapide gagne ; 1 seul plus court "
                        "chemin ; les pions ne se rencontrent jamais ; en ligne droite ; clefs : "
                        "sans clef"))
        << sortie;
    EXPECT_TRUE(affiche("ligne 2 : course équitable : le plus rapide gagne ; 1 seul plus court "
                        "chemin ; les pions ne se rencontrent jamais ; clefs : porte"))
        << sortie;
    EXPECT_TRUE(affiche("ligne 2 : sans interaction : rien de ce que fait un pion ne change "
                        "l'arrivée de l'autre ; écart du gagnant : 0 coup"))
        << sortie;
    // 6 presses leave the slower a chance at the start; 14 presses alone do not.
    EXPECT_TRUE(affiche("ligne 1 : courses jouées, un joueur 10 % plus lent : le plus lent en "
                        "gagne 10 % (41 sur 400)"))
        << sortie;
    EXPECT_TRUE(affiche("ligne 2 : courses jouées, un joueur 10 % plus lent : le plus lent en "
                        "gagne 0 % (0 sur 400)"))
        << sortie;
    EXPECT_TRUE(affiche("ligne 2 : quand le plus rapide appuie le premier : le plus lent en "
                        "gagne 0 % (0 sur 235) ; entre joueurs avisés : 0 %"))
        << sortie;

    // Only the second board has keys by its starts, two steps below each.
    EXPECT_EQ(lancer({"--figures", chemin}), 0);
    EXPECT_TRUE(affiche("  ouvertures (une clef ou une mine à 2 cases au plus d'un départ) : "
                        "1 plateau (50 %) ; la plus fréquente : 1 (50 %)"))
        << sortie;
    EXPECT_TRUE(affiche("  distance entre les départs : de 12 à 12 cases ; quartiles 12, 12, 12 "
                        "; écart-type 0,0"))
        << sortie;
}

// Mirrored: a pair of keys between the two diamonds, which end every walk that reaches them.
const std::string leurre = plateau({"10000955900002"});

TEST_F(Commande, StrictModeRefusesAKeyNoPawnCanTake) {
    const std::string chemin = ecrire(leurre + "\n");
    EXPECT_EQ(lancer({chemin}), 0) << sortie;
    EXPECT_EQ(lancer({"--strict", "--details", chemin}), 1);
    EXPECT_TRUE(affiche("ligne 1 : une clef que personne ne peut prendre (un leurre)")) << sortie;
    EXPECT_TRUE(affiche("ligne 1 : sans interaction : rien de ce que fait un pion ne change "
                        "l'arrivée de l'autre ; écart du gagnant : 0 coup ; une clef que "
                        "personne ne peut prendre"))
        << sortie;
}

// Mirrored: each player needs both keys, takes the one at its feet on the first press, and then
// neither can score. Alone, each scores in 16 presses, so only the race shows the fault.
const std::string impasse =
    plateau({"15000000000052", "43333333333334", "43333333333334", "93333333333339"});
// Mirrored: the key below each start opens the mine before the diamond, 5 presses instead of 11
// round by the bottom row, which the pawns share.
const std::string raccourci = plateau({"10490000009402", "53333000033335", "00000000000000"});

TEST_F(Commande, StrictModeRefusesBoardsUnfairInTheRaceAndCountsTheRace) {
    const std::string chemin = ecrire(impasse + "\n" + raccourci + "\n");
    EXPECT_EQ(lancer({chemin}), 0) << sortie;
    EXPECT_EQ(lancer({"--strict", "--figures", chemin}), 1);
    const std::string attendus[] = {
        "ligne 1 : non équitable en course : course en impasse : aucun joueur ne peut marquer "
        "sans offrir la victoire à l'autre",
        chemin + " : 2 plateaux, 1 correct, 1 en défaut ; parties de 5 coups à 5 coups",
        "  course à deux (voir doc/course.md) : équitable 1 (50 %), impasse 1 (50 %), avantage 0 "
        "(0 %), injouable 0 (0 %), non jugée 0 (0 %)",
        "    un seul plus court chemin : 2 (100 %)",
        "    pions qui ne peuvent pas se rencontrer : 0 (0 %)",
        "    course en ligne droite : 0 (0 %)",
        "    clefs : raccourci 1 (50 %), porte 1 (50 %), inutiles 0 (0 %), sans clef 0 (0 %)",
        "    clef disputée : 1 (50 %)",
        "    mine déminée pour l'autre : 1 (50 %)",
        "    interaction (une clef prise ou une mine déminée change l'arrivée de l'autre) : 1 (50 "
        "%)",
        "    écart du gagnant : au plus 1 coup ; plus de 8 coups : 0 (0 %)",
        "    clef que personne ne peut prendre : 0 (0 %)",
        // The standoff is only one way the race may go: whoever takes a key first in the other
        // ways wins, and a reaction time decides that as often as speed.
        "  courses jouées, un joueur 10 % plus lent (voir doc/course.md) : le plus lent gagne 26 % "
        "(204 sur 800)",
        // Neither a contest: the standoff is unfair, and the short-cut's race of 5 presses is
        // decided by the first press as much as by the key.
        "    plateaux où il gagne au moins une course sur quatre : 1 (50 %) ; disputés : 0 (0 %)",
    };
    for (const std::string& attendu : attendus) {
        EXPECT_TRUE(affiche(attendu)) << attendu << "\n--- sortie :\n" << sortie;
    }
    EXPECT_EQ(sortie.find("ligne 2 :"), std::string::npos) << sortie;
}

// Many keys and mines: player 1 six presses from a diamond, player 2 eight, 21 keys and mines
// in the middle that change nothing.
const std::string vingtEtUn = "10000090000000" + std::string(28, '0') + "00545454545400" +
                              std::string(14, '0') + "00454545454500" + std::string(14, '0') +
                              "00000050000000" + std::string(14, '0') + "00000900000002";
// The same race with 42 keys in reach, three full rows.
const std::string quaranteDeux = "10000090000000" + std::string(28, '0') + std::string(42, '5') +
                                 std::string(42, '0') + "00000900000002";
// Mirrored and fair alone (13 presses each), but its race has more states than the bound.
const std::string courseSansFin = "10000000000002"
                                  "50000300300005"
                                  "40405055050404"
                                  "54003355330045"
                                  "00033000033000"
                                  "05005400450050"
                                  "33500000000533"
                                  "50340044004305"
                                  "00000900900000"
                                  "00003000030000";

TEST_F(Commande, JudgesBoardsOfManyKeysAndMinesOrSaysTheyAreNotJudged) {
    const std::string chemin =
        ecrire(vingtEtUn + "\n" + quaranteDeux + "\n" + courseSansFin + "\n");
    EXPECT_EQ(lancer({"--strict", "--details", chemin}), 1);
    const std::string attendus[] = {
        "ligne 1 : inéquitable (joueur 1 : 6 coups, joueur 2 : 8 coups)",
        "ligne 2 : non jugé : plus de 32 cases de clef ou de mine à portée des pions",
        "ligne 2 : joueur 1 : non jugé, joueur 2 : non jugé",
        "ligne 3 : course non jugée : trop de clefs et de mines à portée ou trop d'états pour la "
        "juger",
        chemin + " : 3 plateaux, 0 correct, 2 en défaut, 1 non jugé",
    };
    for (const std::string& attendu : attendus) {
        EXPECT_TRUE(affiche(attendu)) << attendu << "\n--- sortie :\n" << sortie;
    }
    // Said once for both players, and never called a fault of the race.
    const std::string fois = "ligne 2 : non jugé :";
    EXPECT_EQ(sortie.find(fois), sortie.rfind(fois)) << sortie;
    EXPECT_EQ(sortie.find("non équitable en course"), std::string::npos) << sortie;
    // Plain mode: the race is not asked for, the third board is correct.
    EXPECT_EQ(lancer({chemin}), 1);
    EXPECT_TRUE(affiche(chemin + " : 3 plateaux, 1 correct, 1 en défaut, 1 non jugé ; parties de "
                                 "13 coups à 13 coups"))
        << sortie;
}

TEST_F(Commande, ReportsEveryFaultWithItsLineNumber) {
    std::string mauvaisCaractere = equitable;
    mauvaisCaractere[20] = 'x';
    std::string sansDepart2 = equitable;
    sansDepart2[12] = '0';
    std::string doubleDepart1 = equitable;
    doubleDepart1[1] = '1';
    std::string sansDiamant = equitable;
    sansDiamant[6] = '0';
    const std::string bloque = plateau({"1409000000002"});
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
        "ligne 4 : caractère 'x' interdit en position 21 (rangée 2, colonne 7)",
        "ligne 5 : pas de case de départ pour le joueur 2",
        "ligne 6 : départ du joueur 1 en double (2 cases)",
        "ligne 7 : aucun diamant",
        "ligne 8 : ligne vide (le jeu ne peut pas la charger)",
        "ligne 9 : le joueur 1 ne peut pas marquer",
        "ligne 10 : trop longue : 141 caractères au lieu de 140 (le jeu ignore la suite)",
        chemin + " : 10 plateaux, 1 correct, 9 en défaut ; parties de 6 coups à 6 coups",
    };
    for (const std::string& attendu : attendus) {
        EXPECT_TRUE(affiche(attendu)) << attendu << "\n--- sortie :\n" << sortie;
    }
    // Nothing more than the faults above and the summary.
    EXPECT_EQ(std::count(sortie.begin(), sortie.end(), '\n'), std::size(attendus)) << sortie;
}

TEST_F(Commande, ReportsStrayBytesAndLineEndsWithTheLineNumber) {
    std::string accent = equitable;
    accent.replace(30, 2, "\xc3\xa9"); // "é" in UTF-8: two bytes, one character
    const std::string contenu = std::string(analyse::bomUtf8) + equitable + "\n" + equitable +
                                "\r" + equitable + "\r\n" + accent + "\n" + std::string(140, 'x') +
                                "\n";
    const std::string chemin = ecrire(contenu);
    EXPECT_EQ(lancer({chemin}), 1);
    const std::string attendus[] = {
        "ligne 1 : marque d'ordre des octets UTF-8 (BOM) en début de fichier",
        "ligne 2 : fin de ligne CR seule après l'octet 140 : le jeu ne coupe les lignes qu'au "
        "saut de ligne (LF)",
        "ligne 2 : trop longue : 281 caractères au lieu de 140 (le jeu ignore la suite)",
        "ligne 3 : caractère \\xc3 interdit en position 31 (rangée 3, colonne 3)",
        "ligne 3 : caractère \\xa9 interdit en position 32 (rangée 3, colonne 4)",
        "ligne 4 : caractère 'x' interdit en position 5 (rangée 1, colonne 5)",
        "ligne 4 : et 135 autres caractères interdits",
    };
    for (const std::string& attendu : attendus) {
        EXPECT_TRUE(affiche(attendu)) << attendu << "\n--- sortie :\n" << sortie;
    }
}

// Mirror images of each other, with a diamond on each side of the axis: 6 presses each.
const std::string symetrique = plateau({"10000099000002"});

TEST_F(Commande, StrictModeRefusesBoardsWithoutSymmetryAndDuplicates) {
    // The symmetric board upside down is the same board.
    const std::string retourne = plateau({}).substr(0, 126) + symetrique.substr(0, 14);
    const std::string chemin = ecrire(symetrique + "\n" + equitable + "\n" + retourne + "\n");
    EXPECT_EQ(lancer({chemin}), 0) << sortie;

    EXPECT_EQ(lancer({"--strict", "--figures", chemin}), 1);
    const std::string attendus[] = {
        "ligne 2 : aucune symétrie (miroir, retournement ou demi-tour)",
        "ligne 3 : même plateau que la ligne 1 (à une symétrie ou un échange des joueurs près)",
        chemin + " : 3 plateaux, 1 correct, 2 en défaut ; parties de 6 coups à 6 coups",
        "figures sur 3 plateaux jouables et équitables :",
        "  symétries : miroir 2 (67 %), retournement 0 (0 %), demi-tour 0 (0 %), aucune 1",
        "  clefs utiles : 0 (0 %)",
        "  longueurs : de 6 coups à 6 coups ; 30 coups ou plus : 0 (0 %)",
        "    5 à 9 coups : 3 (100 %)",
        "  doublons : 1",
    };
    for (const std::string& attendu : attendus) {
        EXPECT_TRUE(affiche(attendu)) << attendu << "\n--- sortie :\n" << sortie;
    }
    EXPECT_EQ(sortie.find("ligne 1 :"), std::string::npos) << sortie;
}

TEST_F(Commande, ReportsLinesTheGameNeverReads) {
    std::string contenu;
    for (int n = 0; n < analyse::nbCartesMax + 1; ++n) {
        contenu += equitable + "\n";
    }
    const std::string chemin = ecrire(contenu);
    EXPECT_EQ(lancer({chemin}), 1);
    EXPECT_TRUE(affiche(chemin + " : 501 lignes, le jeu ne lit que les 500 premières")) << sortie;
}

TEST_F(Commande, RefusesWhatItCannotRead) {
    EXPECT_EQ(lancer({(dossier / "absent.tvl").string()}), 2);
    EXPECT_EQ(erreurs.find("tarvelin_verifier : impossible d'ouvrir"), 0u) << erreurs;
    EXPECT_EQ(lancer({dossier.string()}), 2);
    // A device is no library; a regular file past the size bound is not read on.
    EXPECT_EQ(lancer({"/dev/zero"}), 2);
    EXPECT_NE(erreurs.find("/dev/zero : ce n'est pas un fichier ordinaire"), std::string::npos)
        << erreurs;
    const std::string enorme = ecrire("");
    std::filesystem::resize_file(enorme, plateau::octetsLusMax + 1);
    EXPECT_EQ(lancer({enorme}), 2);
    EXPECT_NE(erreurs.find(enorme + " : fichier trop grand"), std::string::npos) << erreurs;
    // A file that opens but fails to read (the first page of a process's memory is never
    // mapped) is an error, not an empty library.
    EXPECT_EQ(lancer({"/proc/self/mem"}), 2);
    EXPECT_NE(erreurs.find("erreur de lecture de /proc/self/mem"), std::string::npos) << erreurs;
    EXPECT_EQ(lancer({"--inconnu"}), 2);
    EXPECT_EQ(erreurs, "tarvelin_verifier : argument inattendu : --inconnu\nUtilisation : "
                       "tarvelin_verifier [--details] [--figures] [--strict] [fichier]\n");
    EXPECT_EQ(lancer({"a.tvl", "b.tvl"}), 2);

    const std::string vide = ecrire("");
    EXPECT_EQ(lancer({vide}), 1);
    EXPECT_TRUE(affiche(vide + " : aucun plateau")) << sortie;
}

// The shipped library is worth many evenings: enough boards, all symmetric, no two alike, every
// symmetry in use, lengths spread, keys that matter, and races worth running: fair, with choices
// to make, pawns that can meet, no straight dash, keys that are short-cuts and not only gates,
// and pawns that matter to each other: contests on many boards, none lost by more than a few
// presses, no key out of every reach, and a slower player that can still win, during the race
// too; and openings and distances between the starts that vary.
TEST(BibliothequeLivree, HoldsEnoughVariedSymmetricBoardsThatRaceWell) {
    std::vector<analyse::LigneBrute> lignes;
    std::string erreur;
    ASSERT_TRUE(analyse::lireFichier(TARVELIN_BIBLIOTHEQUE, lignes, erreur)) << erreur;
    ASSERT_GE(lignes.size(), 400u);
    ASSERT_LE(lignes.size(), static_cast<std::size_t>(analyse::nbCartesMax));
    std::vector<analyse::Rapport> rapports;
    std::vector<analyse::Course> courses;
    std::vector<analyse::Duels> duels;
    for (std::size_t n = 0; n < lignes.size(); ++n) {
        analyse::Bilan bilan = analyse::analyser(lignes[n]);
        duels.push_back(analyse::simulerDuels(bilan.rapport.grille));
        rapports.push_back(std::move(bilan.rapport));
        courses.push_back(bilan.course);
        EXPECT_TRUE(rapports.back().correct()) << "line " << n + 1;
        EXPECT_NE(rapports.back().symetries, 0u) << "line " << n + 1;
        EXPECT_TRUE(analyse::equitableEnCourse(courses.back()))
            << "line " << n + 1 << ": " << analyse::resumeCourse(courses.back());
        EXPECT_FALSE(courses.back().ligneDroite) << "line " << n + 1;
    }
    const analyse::Figures f = analyse::calculerFigures(rapports, courses, duels);
    const int total = f.nbCartes;
    EXPECT_EQ(f.nbCorrectes, total);
    EXPECT_TRUE(f.doublons.empty());
    for (const analyse::Symetrie s : analyse::lesSymetries) {
        EXPECT_GE(f.parSymetrie[static_cast<int>(s)] * 100, 15 * total) << nomSymetrie(s);
    }
    EXPECT_EQ(f.auMoins(10), total);
    EXPECT_GE(f.auMoins(30) * 100, 15 * total);
    // Every run of 5 press counts, not only the bands the checker prints.
    for (int debut = 0; debut <= f.parCoups.rbegin()->first; ++debut) {
        EXPECT_LE(f.dansBande(debut) * 100, 35 * total) << debut << " to " << debut + 4;
    }
    EXPECT_GE(f.nbClefsComptent * 100, 40 * total);
    EXPECT_EQ(f.nbCourses, total);
    EXPECT_EQ(f.parVerdict[static_cast<int>(analyse::VerdictCourse::Equitable)], total);
    EXPECT_LE(f.nbUneRoute * 100, 25 * total);
    EXPECT_LE(f.nbSepares * 100, 10 * total);
    EXPECT_EQ(f.nbLigneDroite, 0);
    EXPECT_GE(f.parRoleClefs[static_cast<int>(analyse::RoleClefs::Raccourci)] * 100, 25 * total);
    EXPECT_GE(f.nbInteragit * 100, 40 * total);
    EXPECT_EQ(f.nbEcartTropGrand, 0);
    EXPECT_LE(f.ecartMax, analyse::ecartMaxLivre);
    EXPECT_EQ(f.nbClefImprenable, 0);
    // Speed alone does not decide: a player 10 % slower wins a real share of the races, without
    // the board turning the race round, and on many boards it wins one race in four.
    EXPECT_EQ(f.nbDuels, total);
    EXPECT_GE(f.gagneesLent * 100, 15 * f.coursesDuels);
    EXPECT_LE(f.gagneesLent * 100, 50 * f.coursesDuels);
    EXPECT_GE(f.nbContestees * 100, 30 * total);
    // Not only by the first press: the slower still wins a tenth of the races the faster
    // starts, and one in four of them on a fifth of the boards; and no opening is learnt by
    // heart on more than 5 % of them.
    EXPECT_GE(f.gagneesLentSecond * 100, 10 * f.coursesSecond);
    EXPECT_GE(f.nbContesteesSecond * 100, 20 * total);
    EXPECT_LE(f.ouvertureMax * 100, 5 * total);
    // Starts side by side and from corner to corner, as widely spread as on the library before
    // contests (quartiles 3 and 14 steps, 6.9 of deviation): contests alone would bunch them.
    EXPECT_LE(f.quantileEcart(0.25), 3);
    EXPECT_GE(f.quantileEcart(0.75), 14);
    EXPECT_GE(f.dispersionEcart(), 6.9);
}

} // namespace
