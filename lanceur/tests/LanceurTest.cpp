// The launcher's reading of boards and its composition rule, on real files.
#include "lanceur/Plateaux.hpp"
#include "plateau/Lecture.hpp"
#include "plateau/Plateau.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace lanceur;
using plateau::decouperLignes;
using plateau::LigneBrute;

namespace {

// A board of its own for each n: player 1, two diamonds, player 2 and n's digits among floor.
std::string unPlateau(int n) {
    std::string l(140, '0');
    l[0] = '1';
    l[6] = '9';
    l[7] = '9';
    l[13] = '2';
    const std::string chiffres = std::to_string(n);
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        l[20 + i] = chiffres[i] == '6' || chiffres[i] > '7' ? '5' : chiffres[i];
        l[40 + i] = static_cast<char>('0' + (n >> (3 * i)) % 6);
    }
    l[60] = static_cast<char>('0' + n % 6);
    l[61] = static_cast<char>('0' + n / 6 % 6);
    l[62] = static_cast<char>('0' + n / 36 % 6);
    l[63] = static_cast<char>('0' + n / 216 % 6);
    return l;
}

std::vector<std::string> plateaux(int premier, int nombre) {
    std::vector<std::string> v;
    for (int n = premier; n < premier + nombre; ++n) {
        v.push_back(unPlateau(n));
    }
    return v;
}

class Fichier : public ::testing::Test {
protected:
    fs::path dossier =
        fs::temp_directory_path() /
        ("lanceur-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dossier); }
    void TearDown() override { fs::remove_all(dossier); }
    std::string ecrire(const std::string& nom, const std::string& octets) {
        std::ofstream(dossier / nom, std::ios::binary) << octets;
        return (dossier / nom).string();
    }
};

} // namespace

TEST(Plateaux, TheTestBoardsAreDistinct) {
    const std::vector<std::string> v = plateaux(0, 900);
    EXPECT_EQ(std::set<std::string>(v.begin(), v.end()).size(), v.size());
}

TEST_F(Fichier, ReadsAsTheGameDoes) {
    const std::string a = unPlateau(1), b = unPlateau(2), livre = unPlateau(3);
    // A byte-order mark, CRLF ends, a blank line, a line that is no board, a bad piece, a board
    // twice, a last line without its end.
    const std::string chemin =
        ecrire("miens.tvl", "\xEF\xBB\xBF" + a + "\r\n\r\npas un plateau\r\n" + b + "\n" +
                                std::string(139, '0') + "7\n" + a + "\n" + livre);
    std::vector<std::string> lus;
    std::string raison;
    ASSERT_EQ(lirePlateaux(chemin, lus, raison), Lecture::Lue);
    EXPECT_EQ(lus, (std::vector<std::string>{a, b, livre}));
}

TEST_F(Fichier, AbsentUnreadableAndNoRegularFile) {
    std::vector<std::string> lus;
    std::string raison;
    EXPECT_EQ(lirePlateaux((dossier / "rien").string(), lus, raison), Lecture::Absente);
#ifndef _WIN32
    // A link to a file not yet made is a file not yet made, as for the editor.
    fs::create_symlink(dossier / "pas-encore", dossier / "lien");
    EXPECT_EQ(lirePlateaux((dossier / "lien").string(), lus, raison), Lecture::Absente);
#endif
    fs::create_directory(dossier / "dossier");
    EXPECT_EQ(lirePlateaux((dossier / "dossier").string(), lus, raison), Lecture::Illisible);
    EXPECT_NE(raison.find("n'est pas un fichier ordinaire"), std::string::npos) << raison;
}

// 64 MiB of NUL bytes: one line the game keeps 140 bytes of, read in one pass.
TEST_F(Fichier, AHugeLineIsNoBoard) {
    const std::string chemin = ecrire("nuls.tvl", std::string(std::size_t{64} << 20, '\0'));
    std::vector<std::string> lus;
    std::string raison;
    ASSERT_EQ(lirePlateaux(chemin, lus, raison), Lecture::Lue);
    EXPECT_TRUE(lus.empty());
}

TEST(Composer, WithoutBoardsOfThePlayersTheShippedOnes) {
    std::mt19937 hasard(1);
    const std::vector<std::string> livres = plateaux(0, 600);
    const std::vector<std::string> lignes = composer({}, livres, false, hasard);
    EXPECT_EQ(lignes, std::vector<std::string>(livres.begin(), livres.begin() + 500));
}

TEST(Composer, OnlyMineEachOnce) {
    std::mt19937 hasard(1);
    const std::vector<std::string> miens = plateaux(0, 3);
    EXPECT_EQ(composer(miens, plateaux(100, 400), true, hasard), miens);
    EXPECT_EQ(composer(plateaux(0, 700), plateaux(1000, 400), true, hasard).size(), 500u);
}

// A third of the lines the player's, each as often as the others; the rest shipped boards the
// player does not have, each once: the game draws a line at random.
TEST(Composer, AThirdMine) {
    struct Cas {
        int miens;
        int livres;
        int communs; // of the player's boards, how many are shipped ones too
    };
    for (const Cas c : {Cas{1, 400, 0}, Cas{3, 400, 1}, Cas{50, 400, 0}, Cas{300, 400, 10},
                        Cas{2, 30, 0}, Cas{5, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.miens) + " mine, " + std::to_string(c.livres) + " shipped");
        std::mt19937 hasard(7);
        std::vector<std::string> livres = plateaux(1000, c.livres);
        std::vector<std::string> miens = plateaux(0, c.miens - c.communs);
        miens.insert(miens.end(), livres.begin(), livres.begin() + c.communs);
        const std::vector<std::string> lignes = composer(miens, livres, false, hasard);

        const std::set<std::string> aMoi(miens.begin(), miens.end());
        std::map<std::string, int> fois;
        int lignesAMoi = 0;
        for (const std::string& l : lignes) {
            ++fois[l];
            lignesAMoi += aMoi.contains(l);
        }
        ASSERT_LE(lignes.size(), 500u);
        const int autres = static_cast<int>(lignes.size()) - lignesAMoi;
        EXPECT_EQ(autres, std::min(c.livres - c.communs, 333));
        if (autres > 0) {
            EXPECT_NEAR(3.0 * lignesAMoi / static_cast<double>(lignes.size()), 1.0, 0.02);
        } else {
            EXPECT_EQ(lignesAMoi, c.miens);
        }
        int plus = 0, moins = 1 << 30;
        for (const auto& [l, n] : fois) {
            if (aMoi.contains(l)) {
                plus = std::max(plus, n);
                moins = std::min(moins, n);
            } else {
                EXPECT_EQ(n, 1) << "a shipped board twice";
            }
        }
        // Each of the player's boards as often as another, give or take one, or not at all
        // when they are more than the lines.
        EXPECT_LE(plus - (c.miens > lignesAMoi ? 0 : moins), 1);
    }
}

// With more shipped boards than fit, each start draws other ones.
TEST(Composer, ShippedBoardsDrawnAtEachStart) {
    std::mt19937 hasard(3);
    const std::vector<std::string> livres = plateaux(1000, 400);
    const auto a = composer(plateaux(0, 2), livres, false, hasard);
    const auto b = composer(plateaux(0, 2), livres, false, hasard);
    EXPECT_NE(std::set<std::string>(a.begin(), a.end()), std::set<std::string>(b.begin(), b.end()));
}

// What the launcher hands the game is a board fit to play on every line, whatever the player's
// file and the shipped one hold: the game reads any character but a cell's as a diamond, and
// would play a line of 140 'x' as 140 diamonds without a start. Each library is read as a start
// reads it, composed, written, and read back as the game splits its file.
TEST_F(Fichier, TheGameIsOnlyEverHandedPlayableBoards) {
    const std::string a = unPlateau(1), b = unPlateau(2), livre = unPlateau(3);
    std::string cr = a, nul = a, sept = a;
    cr[70] = '\r';
    nul[3] = '\0';
    sept[80] = '7';
    const std::string bizarres = std::string(140, 'x') + "\n" + std::string(139, '0') + "\n" + cr +
                                 "\n" + nul + "\n" + sept + "\n\n" + std::string(140, ' ') +
                                 "\n\r" + a + "\n";
    const std::string miens = ecrire("miens.tvl", "\xEF\xBB\xBF" + bizarres + a + "\r\n" + b +
                                                      "x\n" + a + "\r" + livre + "\n");
    std::ifstream original(TARVELIN_LIVRES, std::ios::binary);
    const std::string livres =
        ecrire("livres.tvl", std::string(std::istreambuf_iterator<char>(original), {}) + bizarres);
    const std::string rien = ecrire("bizarres.tvl", bizarres);

    std::string raison;
    std::vector<std::string> lusMiens, lusLivres, lusRien;
    ASSERT_EQ(lirePlateaux(miens, lusMiens, raison), Lecture::Lue);
    ASSERT_EQ(lirePlateaux(livres, lusLivres, raison), Lecture::Lue);
    ASSERT_EQ(lirePlateaux(rien, lusRien, raison), Lecture::Lue);
    EXPECT_EQ(lusMiens, (std::vector<std::string>{a, b}));
    EXPECT_TRUE(lusRien.empty());
    ASSERT_FALSE(lusLivres.empty());

    const struct {
        const char* nom;
        const std::vector<std::string>& miens;
        bool seulsLesMiens;
    } cas[] = {{"mine and shipped", lusMiens, false},
               {"mine only", lusMiens, true},
               {"no board of mine", lusRien, false}};
    for (const auto& c : cas) {
        for (unsigned graine = 1; graine <= 20; ++graine) {
            SCOPED_TRACE(std::string(c.nom) + ", seed " + std::to_string(graine));
            std::mt19937 hasard(graine);
            const std::vector<std::string> lignes =
                composer(c.miens, lusLivres, c.seulsLesMiens, hasard);
            const std::vector<LigneBrute> lues = decouperLignes(contenu(lignes));
            ASSERT_FALSE(lues.empty());
            ASSERT_LE(lues.size(), static_cast<std::size_t>(plateau::nbCartesMax));
            EXPECT_EQ(lues.size(), lignes.size());
            std::set<std::string> aMoi;
            for (const LigneBrute& l : lues) {
                EXPECT_TRUE(plateau::plateauJouable(l.texte)) << l.texte;
                EXPECT_EQ(l.texte.size(), static_cast<std::size_t>(plateau::nbCases));
                EXPECT_EQ(l.fin, "\n");
                EXPECT_FALSE(l.bom);
                if (l.texte == a || l.texte == b) {
                    aMoi.insert(l.texte);
                }
            }
            // The player's boards are there: the line that came through is theirs.
            EXPECT_EQ(aMoi.size(), c.miens.size());
        }
    }
}
