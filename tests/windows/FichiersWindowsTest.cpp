// The files' Windows side, run under Wine: what is refused at once, what is read, and saving
// that never loses the old library.
#include "plateforme/Fichiers.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path utf8(const std::string& chemin) {
    return fs::path(std::u8string(chemin.begin(), chemin.end()));
}

std::string lire(const fs::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

void ecrire(const fs::path& fichier, const std::string& octets) {
    std::ofstream(fichier, std::ios::binary) << octets;
}

// Saves as the editor does, keeping the old file as FICHIER~: why it failed, or nothing.
std::string sauver(const std::string& chemin, const std::string& octets) {
    Ecriture facon;
    facon.copie = true;
    facon.creerDossiers = true;
    const Enregistre fait = enregistrer(chemin, octets, facon);
    return fait.issue == Enregistre::Issue::Ecrit ? "" : "not saved: " + fait.raison;
}

// Bytes a text-mode stream would change: CR LF, a lone LF, a Ctrl-Z, a NUL.
const std::string kOctets = std::string("ligne 1\r\nligne 2\n\x1a fin\0", 23);

class FichiersWindows : public testing::Test {
protected:
    FichiersWindows() {
        dossier = fs::temp_directory_path() /
                  ("tarvelin-" + std::to_string(GetCurrentProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    ~FichiersWindows() override { fs::remove_all(dossier); }

    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }

    std::vector<std::string> contenuDuDossier() const {
        std::vector<std::string> noms;
        for (const auto& entree : fs::directory_iterator(dossier)) {
            noms.push_back(entree.path().filename().string());
        }
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    fs::path dossier;
};

// Another program holding the file open for writing, sharing it with nobody.
struct Detenteur {
    explicit Detenteur(const std::string& chemin) {
        h = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~Detenteur() { CloseHandle(h); }
    HANDLE h;
};

TEST_F(FichiersWindows, ReadsARegularFileWholeAndAsAStreamFromTheCheckedFile) {
    ecrire(chemin("a.tvl"), kOctets);
    FichierLu lu(chemin("a.tvl"));
    ASSERT_TRUE(lu.ouvert());
    EXPECT_EQ(lu.taille(), kOctets.size());
    std::vector<unsigned char> tout;
    ASSERT_TRUE(lu.lireTout(1000, tout));
    EXPECT_EQ(std::string(tout.begin(), tout.end()), kOctets);
    // The stream starts at the beginning even after the whole file was read.
    std::string flux{std::istreambuf_iterator<char>(lu.flux()), std::istreambuf_iterator<char>()};
    EXPECT_EQ(flux, kOctets);
    std::vector<unsigned char> petit;
    EXPECT_FALSE(lu.lireTout(kOctets.size() - 1, petit));

    // The path it gives opens this very file; while it is open nobody can replace it.
    const std::string ouvert = lu.cheminOuvert();
    ASSERT_FALSE(ouvert.empty());
    EXPECT_EQ(lire(ouvert), kOctets);
    EXPECT_FALSE(MoveFileExA(chemin("a.tvl").c_str(), chemin("b.tvl").c_str(), 0));
    EXPECT_FALSE(DeleteFileA(chemin("a.tvl").c_str()));
    EXPECT_EQ(std::fopen(chemin("a.tvl").c_str(), "wb"), nullptr);
}

TEST_F(FichiersWindows, RefusesAtOnceWhatIsNoRegularFileOrIsHeldByAnotherProgram) {
    fs::create_directory(dossier / "dossier.tvl");
    ecrire(chemin("tenu.tvl"), kOctets);
    const Detenteur tenu(chemin("tenu.tvl"));
    // A pipe whose server waits for a client: the FIFO of Windows.
    const std::string tuyau = R"(\\.\pipe\tarvelin-)" + std::to_string(GetCurrentProcessId());
    HANDLE serveur =
        CreateNamedPipeA(tuyau.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(serveur, INVALID_HANDLE_VALUE);

    const struct {
        const char* quoi;
        std::string chemin;
    } cas[] = {
        {"missing", chemin("absent.tvl")},
        {"folder", chemin("dossier.tvl")},
        {"NUL device", "NUL"},
        {"console", "CON"},
        {"device in a folder", chemin("NUL")},
        {"named pipe without a server", R"(\\.\pipe\tarvelin-aucun)"},
        {"named pipe with its server waiting", tuyau},
        {"opened by another program without sharing", chemin("tenu.tvl")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        FichierLu lu(c.chemin);
        EXPECT_FALSE(lu.ouvert());
        std::vector<unsigned char> tout;
        EXPECT_FALSE(lu.lireTout(1 << 20, tout));
        EXPECT_TRUE(tout.empty());
        std::string flux{std::istreambuf_iterator<char>(lu.flux()),
                         std::istreambuf_iterator<char>()};
        EXPECT_EQ(flux, "");
    }
    CloseHandle(serveur);
}

TEST_F(FichiersWindows, SavesTheBytesAsTheyAreAndKeepsTheOldFileAsBackup) {
    // A new file in a folder that does not exist yet, under a name outside ASCII.
    const std::string nouveau = chemin("sous-dossier/plateaux \xc3\xa9t\xc3\xa9.tvl");
    ASSERT_EQ(sauver(nouveau, kOctets), "");
    EXPECT_EQ(lire(utf8(nouveau)), kOctets);
    EXPECT_FALSE(fs::exists(utf8(nouveau + "~")));

    ecrire(chemin("map.tvl"), "ancien\n");
    ecrire(chemin("map.tvl~"), "plus ancien\n");
    ASSERT_EQ(sauver(chemin("map.tvl"), kOctets), "");
    EXPECT_EQ(lire(chemin("map.tvl")), kOctets);
    EXPECT_EQ(lire(chemin("map.tvl~")), "ancien\n");
    ASSERT_EQ(sauver(chemin("map.tvl"), "nouveau\n"), "");
    EXPECT_EQ(lire(chemin("map.tvl")), "nouveau\n");
    EXPECT_EQ(lire(chemin("map.tvl~")), kOctets);
    EXPECT_EQ(contenuDuDossier(),
              (std::vector<std::string>{"map.tvl", "map.tvl~", "sous-dossier"}));
}

TEST_F(FichiersWindows, AFileHeldByAnotherProgramIsLeftAsItWasWithNothingBeside) {
    ecrire(chemin("map.tvl"), "ancien\n");
    {
        const Detenteur tenu(chemin("map.tvl"));
        EXPECT_NE(sauver(chemin("map.tvl"), kOctets), "");
    }
    EXPECT_EQ(lire(chemin("map.tvl")), "ancien\n");
    EXPECT_EQ(contenuDuDossier(), std::vector<std::string>{"map.tvl"});
    // A folder where the library should be.
    fs::create_directory(dossier / "dossier.tvl");
    EXPECT_NE(sauver(chemin("dossier.tvl"), kOctets), "");
    EXPECT_TRUE(fs::is_directory(dossier / "dossier.tvl"));
}

} // namespace
