// The checker and the generator as a shell runs them: their real binaries, their standard output
// sent where a write fails, a pipe in place of a library.
#include <gtest/gtest.h>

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

// Runs `programme` with its standard output on `sortie`, its errors kept, for a minute at most.
Fin lancer(const std::vector<std::string>& arguments, const std::string& sortie,
           const fs::path& dossier) {
    const fs::path journal = dossier / "erreurs.txt";
    const pid_t enfant = fork();
    if (enfant == 0) {
        const int out = open(sortie.c_str(), O_WRONLY);
        const int err = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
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

} // namespace
