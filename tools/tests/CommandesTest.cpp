// The checker, the generator and the preview as a shell runs them: their real binaries, their
// standard output sent where a write fails, a pipe in place of a library or of a picture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Fin {
    int statut = -1; // -1: still running when the time was up, then killed
    std::string erreurs;
};

// Runs `programme` in `dossier` with its standard output on `sortie`, its errors kept, for a
// minute at most.
Fin lancer(const std::vector<std::string>& arguments, const std::string& sortie,
           const fs::path& dossier) {
    const fs::path journal = dossier / "erreurs.txt";
    const pid_t enfant = fork();
    if (enfant == 0) {
        const int out = open(sortie.c_str(), O_WRONLY);
        const int err = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(dossier.c_str()) != 0) {
            _exit(127);
        }
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Fin fin;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int statut = 0;
    while (waitpid(enfant, &statut, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            kill(enfant, SIGKILL);
            waitpid(enfant, &statut, 0);
            return fin;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fin.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    std::ifstream flux(journal);
    fin.erreurs.assign(std::istreambuf_iterator<char>(flux), {});
    return fin;
}

class Commandes : public testing::Test {
protected:
    Commandes() {
        char modele[] = "/tmp/tarvelin-commandes-XXXXXX";
        EXPECT_NE(mkdtemp(modele), nullptr);
        dossier = modele;
    }
    ~Commandes() override { fs::remove_all(dossier); }

    fs::path dossier;
};

TEST_F(Commandes, AWriteErrorOnStandardOutputIsAFailure) {
    const struct {
        std::vector<std::string> commande;
        const char* programme;
    } cas[] = {
        {{TARVELIN_GENERATEUR_BIN, "--nombre", "5"}, "tarvelin_generateur"},
        {{TARVELIN_VERIFIER_BIN, "--details", TARVELIN_BIBLIOTHEQUE}, "tarvelin_verifier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.programme);
        const Fin pleine = lancer(c.commande, "/dev/full", dossier);
        EXPECT_EQ(pleine.statut, 2);
        EXPECT_EQ(pleine.erreurs,
                  std::string(c.programme) + " : erreur d'écriture sur la sortie standard\n");
        // The same command where its output fits.
        const Fin nulle = lancer(c.commande, "/dev/null", dossier);
        EXPECT_EQ(nulle.statut, 0) << nulle.erreurs;
    }
}

TEST_F(Commandes, TheCheckerRefusesAPipeAtOnce) {
    const fs::path tuyau = dossier / "map.tvl";
    ASSERT_EQ(mkfifo(tuyau.c_str(), 0644), 0);
    const Fin fin = lancer({TARVELIN_VERIFIER_BIN, tuyau.string()}, "/dev/null", dossier);
    EXPECT_EQ(fin.statut, 2);
    EXPECT_EQ(fin.erreurs, "tarvelin_verifier : impossible d'ouvrir " + tuyau.string() +
                               " : ce n'est pas un fichier ordinaire\n");
}

std::string lire(const fs::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), {}};
}

// The generator writes as the editor saves: through a link to a file, where it leads, the link
// kept (also to a file not made yet); a link to what is no file is refused as that file named
// directly is, and so are an empty name and a name under a regular file. It used to replace the
// link with a file and exit 0, and to write an empty name's boards on its standard output.
TEST_F(Commandes, TheGeneratorWritesThroughALinkAndRefusesWhatNamesNoFile) {
    const std::vector<std::string> commande{TARVELIN_GENERATEUR_BIN, "--nombre", "1", "--graine",
                                            "1"};
    const auto generer = [&](const std::string& fichier) {
        std::vector<std::string> arguments = commande;
        arguments.push_back(fichier);
        return lancer(arguments, (dossier / "sortie").string(), dossier);
    };
    std::ofstream(dossier / "sortie");
    const Fin seul = lancer(commande, (dossier / "sortie").string(), dossier);
    ASSERT_EQ(seul.statut, 0) << seul.erreurs;
    const std::string plateaux = lire(dossier / "sortie");
    ASSERT_FALSE(plateaux.empty());

    std::ofstream(dossier / "vrai.tvl") << "ancien\n";
    fs::create_symlink("vrai.tvl", dossier / "lien.tvl");
    fs::create_symlink("nouveau.tvl", dossier / "pendant.tvl");
    for (const char* lien : {"lien.tvl", "pendant.tvl"}) {
        SCOPED_TRACE(lien);
        std::ofstream(dossier / "sortie");
        const Fin fin = generer(lien);
        EXPECT_EQ(fin.statut, 0) << fin.erreurs;
        EXPECT_EQ(lire(dossier / "sortie"), "");
        EXPECT_TRUE(fs::is_symlink(dossier / lien));
    }
    EXPECT_EQ(lire(dossier / "vrai.tvl"), plateaux);
    EXPECT_EQ(lire(dossier / "nouveau.tvl"), plateaux);

    ASSERT_EQ(mkfifo((dossier / "tuyau").c_str(), 0644), 0);
    std::ofstream(dossier / "fichier") << "x\n";
    const struct {
        std::string fichier;
        const char* lien; // made to lead to `fichier`, and given in its place
        const char* raison;
    } refus[] = {
        {"/dev/zero", "zero.tvl", "n'est pas un fichier ordinaire"},
        {"/dev/null", "null.tvl", "n'est pas un fichier ordinaire"},
        {"tuyau", "tuyau.tvl", "n'est pas un fichier ordinaire"},
        {"/dev/zero", nullptr, "n'est pas un fichier ordinaire"},
        {"tuyau", nullptr, "n'est pas un fichier ordinaire"},
        {"fichier/x.tvl", nullptr, "un élément du chemin n'est pas un dossier"},
        {"", nullptr, "un nom de fichier vide ne désigne aucun fichier"},
    };
    for (const auto& r : refus) {
        SCOPED_TRACE(r.lien != nullptr ? r.lien : r.fichier);
        if (r.lien != nullptr) {
            fs::create_symlink(r.fichier, dossier / r.lien);
        }
        std::ofstream(dossier / "sortie");
        const Fin fin = generer(r.lien != nullptr ? r.lien : r.fichier);
        EXPECT_EQ(fin.statut, 2);
        EXPECT_EQ(fin.erreurs.find("tarvelin_generateur : "), 0u) << fin.erreurs;
        EXPECT_NE(fin.erreurs.find(r.raison), std::string::npos) << fin.erreurs;
        EXPECT_EQ(lire(dossier / "sortie"), "");
        if (r.lien != nullptr) {
            EXPECT_EQ(fs::read_symlink(dossier / r.lien), r.fichier);
        }
    }
    EXPECT_TRUE(fs::is_fifo(dossier / "tuyau"));
    EXPECT_EQ(lire(dossier / "fichier"), "x\n");
}

// The corpus's 4 by 3 RGBA picture, its one pixel chunk damaged where only a checksum tells: the
// chunk's CRC, or the stream's Adler-32 (its last byte), the CRC then made right again.
std::string checksumFaux(bool adler) {
    std::string png = lire(fs::path(TARVELIN_CORPUS_IMAGE) / "rgba_4x3");
    const std::size_t type = png.find("IDAT");
    const auto longueur = static_cast<std::size_t>(static_cast<unsigned char>(png[type - 1]));
    const std::size_t crc = type + 4 + longueur;
    if (!adler) {
        png[crc + 3] = static_cast<char>(png[crc + 3] ^ 1);
        return png;
    }
    png[crc - 1] = static_cast<char>(png[crc - 1] ^ 1);
    const uLong somme = crc32(0, reinterpret_cast<const Bytef*>(png.data() + type),
                              static_cast<uInt>(4 + longueur));
    for (int i = 0; i < 4; ++i) {
        png[crc + static_cast<std::size_t>(i)] = static_cast<char>(somme >> (24 - 8 * i));
    }
    return png;
}

// A game's folder for the preview: the shipped pictures, `caisse.png` put in place by the case.
void dossierApercu(const fs::path& dossier) {
    fs::create_directories(dossier / "asset");
    fs::copy(TARVELIN_IMAGES, dossier / "asset" / "img");
    fs::copy_file(TARVELIN_BIBLIOTHEQUE, dossier / "map.tvl");
}

// A picture the game refuses, in the place of the crates: the preview reads it as the game does,
// and says so on one line, where it used to hang on a cut stream, block on a pipe and draw the
// damaged ones. No display is needed: the pictures are read before the display is asked for.
TEST_F(Commandes, ThePreviewRefusesAPictureTheGameRefuses) {
    dossierApercu(dossier);
    const fs::path caisse = dossier / "asset" / "img" / "caisse.png";
    const std::string debut =
        "tarvelin_apercu : impossible de lire l'image asset/img/caisse.png : ";
    const struct {
        const char* nom;
        std::string contenu; // empty: a FIFO
        const char* raison;
    } cas[] = {
        {"a zlib stream cut short", lire(fs::path(TARVELIN_CORPUS_IMAGE) / "cut_short_idat"),
         "image PNG abîmée"},
        {"a FIFO", "", "ce n'est pas un fichier ordinaire"},
        {"a wrong chunk CRC", checksumFaux(false), "image PNG abîmée"},
        {"a wrong Adler-32", checksumFaux(true), "image PNG abîmée"},
        {"too large for a piece", lire(fs::path(TARVELIN_CORPUS_IMAGE) / "huge_header"),
         "image de 100000 × 100000 pixels, au plus 256 × 256"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove(caisse);
        if (c.contenu.empty()) {
            ASSERT_EQ(mkfifo(caisse.c_str(), 0644), 0);
        } else {
            std::ofstream(caisse, std::ios::binary) << c.contenu;
        }
        const Fin fin =
            lancer({TARVELIN_APERCU_BIN, "map.tvl", "feuille.png"}, "/dev/null", dossier);
        EXPECT_EQ(fin.statut, 2);
        EXPECT_EQ(fin.erreurs, debut + c.raison + "\n");
        EXPECT_FALSE(fs::exists(dossier / "feuille.png"));
    }
}

// A wrong number names itself and why, then the usage, as the generator's do; nothing is drawn.
TEST_F(Commandes, ThePreviewNamesAWrongNumberAndWhy) {
    dossierApercu(dossier);
    const struct {
        std::vector<std::string> arguments;
        const char* ligne;
    } cas[] = {
        {{"--colonnes", "0", "map.tvl", "f.png"}, "--colonnes : valeur invalide : 0 (au moins 1)"},
        {{"--colonnes", "-5", "map.tvl", "f.png"},
         "--colonnes : valeur invalide : -5 (au moins 1)"},
        {{"map.tvl", "f.png", "--colonnes", "x"},
         "--colonnes : valeur invalide : x (un nombre entier est attendu)"},
        {{"map.tvl", "f.png", "--colonnes"}, "--colonnes : valeur manquante"},
        {{"map.tvl", "f.png", "0"}, "numéro de ligne : valeur invalide : 0 (au moins 1)"},
        {{"map.tvl", "f.png", "1", "-1"}, "numéro de ligne : valeur invalide : -1 (au moins 1)"},
        {{"map.tvl", "f.png", "99999999999"},
         "numéro de ligne : valeur invalide : 99999999999 (au plus 500)"},
        {{"map.tvl", "f.png", "-99999999999999999999"},
         "numéro de ligne : valeur invalide : -99999999999999999999 (au moins 1)"},
        {{"map.tvl", "f.png", "-"},
         "numéro de ligne : valeur invalide : - (un nombre entier est attendu)"},
        {{"map.tvl", "f.png", "2x"},
         "numéro de ligne : valeur invalide : 2x (un nombre entier est attendu)"},
        {{"map.tvl"}, "sortie.png manquant"},
        {{"-x", "map.tvl", "f.png"}, "argument inattendu : -x"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        std::vector<std::string> commande{TARVELIN_APERCU_BIN};
        commande.insert(commande.end(), c.arguments.begin(), c.arguments.end());
        const Fin fin = lancer(commande, "/dev/null", dossier);
        EXPECT_EQ(fin.statut, 2);
        EXPECT_EQ(fin.erreurs, std::string("tarvelin_apercu : ") + c.ligne +
                                   "\nUtilisation : tarvelin_apercu [--colonnes N] fichier.tvl "
                                   "sortie.png [ligne...]\n");
        EXPECT_FALSE(fs::exists(dossier / "f.png"));
    }
}

} // namespace
