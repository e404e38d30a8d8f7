// Writing a library on real files: what another program or another user did to the file is never
// written over, and a save that cannot finish leaves the file, its backup and the folder as they
// were.
#include "plateforme/Fichiers.hpp"
#include "plateforme/Raison.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

// Nobody's uid on Debian: a player other than the one running the tests.
constexpr uid_t autreJoueur = 65534;

// A file that is missing or cannot be opened reads as an empty string, since the iterator of a
// failed stream equals the end iterator at once. A comparison with expected text therefore also
// fails when the file is gone.
std::string lire(const fs::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Opening truncates a file that exists but keeps its inode and mode; a new one gets its mode from
// the umask. The temporary stream closes at the end of the statement, so the bytes are out before
// the next step looks at the file.
void ecrire(const fs::path& fichier, const std::string& contenu) {
    std::ofstream(fichier, std::ios::binary) << contenu;
}

// Hidden names count too, and a set makes the folder's listing order irrelevant. Comparing the
// whole set lets a test catch a temporary file left behind as well as a file that vanished.
std::set<std::string> noms(const fs::path& dossier) {
    std::set<std::string> resultat;
    for (const auto& entree : fs::directory_iterator(dossier)) {
        resultat.insert(entree.path().filename().string());
    }
    return resultat;
}

// A new folder for each test, with `fichier` named but not created: each test decides what is
// there before the save. GoogleTest builds a new fixture per test, so nothing passes from one to
// the next.
class Sauvegarde : public testing::Test {
protected:
    Sauvegarde() {
        // An array, not a pointer to a literal: mkdtemp writes the name it chose over the six X's.
        char modele[] = "/tmp/tarvelin-ecriture-XXXXXX";
        EXPECT_NE(mkdtemp(modele), nullptr);
        dossier = modele;
        fichier = dossier / "map.tvl";
    }
    ~Sauvegarde() override {
        // The mount goes first: a mount point cannot be unlinked, and remove_all would then throw
        // out of a destructor. MNT_DETACH lets go even if something still has the file open.
        if (monte) {
            umount2(fichier.c_str(), MNT_DETACH);
        }
        fs::remove_all(dossier);
    }

    fs::path dossier;
    fs::path fichier;
    // Set once a mount has succeeded, so a skipped test does not try to unmount anything.
    bool monte = false;
};

TEST_F(Sauvegarde, WritesInPlaceKeepsTheOldFileAsBackupAndReturnsWhatItWrote) {
    ecrire(fichier, "ancien\n");
    // A mode that a new file would not get under the usual umask of 022 (that would be 0644), so
    // finding it after the save shows it was carried over.
    fs::permissions(fichier, fs::perms(0640));
    const Enregistre fait = enregistrer(fichier.string(), "nouveau\n", {.copie = true});
    ASSERT_EQ(fait.issue, Enregistre::Issue::Ecrit) << fait.raison;
    EXPECT_EQ(lire(fichier), "nouveau\n");
    EXPECT_EQ(lire(dossier / "map.tvl~"), "ancien\n");
    EXPECT_EQ(fs::status(fichier).permissions(), fs::perms(0640));
    // The fingerprint returned must match one taken from the file now: it can then serve as what
    // the next save expects to find.
    EXPECT_EQ(fait.empreinte, empreinteDe(fichier.string()));
    EXPECT_EQ(noms(dossier), (std::set<std::string>{"map.tvl", "map.tvl~"}));
}

TEST_F(Sauvegarde, NeverWritesOverWhatAnotherProgramPutThereSinceItWasRead) {
    const struct {
        const char* nom;
        bool luExistant;
        void (*autreProgramme)(const fs::path&);
        Enregistre::Issue issue;
    } cas[] = {
        {"a line appended", true,
         [](const fs::path& f) { std::ofstream(f, std::ios::app) << "ajout\n"; },
         Enregistre::Issue::Change},
        {"replaced by a file of the same size", true,
         [](const fs::path& f) {
             // "LU\n" and "lu\n" are both three bytes, so the size gives nothing away; the rename
             // also puts another inode under the name.
             ecrire(f.string() + ".autre", "LU\n");
             fs::rename(f.string() + ".autre", f);
         },
         Enregistre::Issue::Change},
        {"made while the file did not exist yet", false,
         [](const fs::path& f) { ecrire(f, "autre\n"); }, Enregistre::Issue::Change},
        {"deleted: made again", true, [](const fs::path& f) { fs::remove(f); },
         Enregistre::Issue::Ecrit},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one folder, so the previous result goes first. On the first pass there
        // is nothing to remove, which is not an error.
        fs::remove(fichier);
        if (c.luExistant) {
            ecrire(fichier, "lu\n");
        }
        // Taken before the other program acts: the gap between this line and the save is what the
        // test is about. A missing file also gives a fingerprint, with `existe` false.
        const Empreinte lue = empreinteDe(fichier.string());
        ASSERT_EQ(lue.existe, c.luExistant);
        c.autreProgramme(fichier);
        // Read after the other program's change, since its content is what a refused save must
        // leave. In the deleted case this is empty and goes unused.
        const std::string avant = lire(fichier);
        const Enregistre fait = enregistrer(fichier.string(), "nouveau\n", {.attendue = &lue});
        EXPECT_EQ(fait.issue, c.issue) << fait.raison;
        EXPECT_EQ(lire(fichier), c.issue == Enregistre::Issue::Ecrit ? "nouveau\n" : avant);
        EXPECT_EQ(noms(dossier), std::set<std::string>{"map.tvl"});
    }
}

TEST_F(Sauvegarde, RefusesAReadOnlyFileAndAnotherUsersFile) {
    // An older backup put there beforehand shows that a refusal comes before the backup is
    // touched.
    ecrire(dossier / "map.tvl~", "sauvegarde\n");
    const struct {
        const char* nom;
        fs::perms droits;
        bool autre;
        const char* raison;
    } cas[] = {
        {"mode 444", fs::perms(0444), false, "map.tvl est en lecture seule"},
        {"another user's, writable by all", fs::perms(0666), true,
         "map.tvl appartient à un autre utilisateur"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Removed rather than rewritten: an ordinary user could not reopen the 0444 file of the
        // first case for writing.
        fs::remove(fichier);
        ecrire(fichier, "ancien\n");
        fs::permissions(fichier, c.droits);
        // The skip ends the whole test, but the read-only case comes first in the table and has
        // been checked by then.
        if (c.autre && chown(fichier.c_str(), autreJoueur, autreJoueur) != 0) {
            GTEST_SKIP() << "giving a file to another user takes root";
        }
        // Root may write to a 0444 file, so under root the first refusal has to come from looking
        // at the mode, not from a failed open.
        const Enregistre fait = enregistrer(fichier.string(), "nouveau\n", {.copie = true});
        EXPECT_EQ(fait.issue, Enregistre::Issue::Echec);
        EXPECT_NE(fait.raison.find(c.raison), std::string::npos) << fait.raison;
        EXPECT_EQ(lire(fichier), "ancien\n");
        EXPECT_EQ(lire(dossier / "map.tvl~"), "sauvegarde\n");
        EXPECT_EQ(noms(dossier), (std::set<std::string>{"map.tvl", "map.tvl~"}));
    }
}

// A player saving over another user's file in a shared sticky folder, as in /tmp: the rename
// would be refused, and the player's older backup must still be there.
TEST_F(Sauvegarde, AnotherUsersFileInAStickyFolderLeavesTheOlderBackup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "playing another user takes root";
    }
    const fs::path partage = dossier / "partage";
    fs::create_directory(partage);
    // mkdtemp makes the folder 0700, which would keep the other player from even reaching the
    // shared one.
    fs::permissions(dossier, fs::perms(0755));
    // With the sticky bit, a name can be replaced or removed by the file's owner, the folder's
    // owner or root, even though everyone may create files there.
    fs::permissions(partage, fs::perms(01777));
    fichier = partage / "map.tvl";
    ecrire(fichier, "actuel\n");
    fs::permissions(fichier, fs::perms(0666));
    ecrire(partage / "map.tvl~", "plus ancien\n");
    // The backup belongs to the player, who could therefore replace it, while `map.tvl` stays
    // root's: the situation where a backup made too early would destroy the older one.
    ASSERT_EQ(chown((partage / "map.tvl~").c_str(), autreJoueur, autreJoueur), 0);

    // Giving up root cannot be undone, so a child does it; the parent keeps the rights it needs to
    // check and clean the folder.
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // The group goes first: once the uid is dropped, setgid would be refused.
        if (setgid(autreJoueur) != 0 || setuid(autreJoueur) != 0) {
            // _exit skips the fixture's destructor and the rest of the test run, both of which
            // belong to the parent.
            _exit(3);
        }
        const Enregistre fait = enregistrer(fichier.string(), "nouveau\n", {.copie = true});
        _exit(fait.issue == Enregistre::Issue::Echec &&
                      fait.raison.find("appartient à un autre utilisateur") != std::string::npos
                  ? 0
                  : 1);
    }
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    // The raw status is printed on failure, with the exit code in its second byte: 256 means a
    // wrong result (1), 768 that the change of user failed (3).
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    EXPECT_EQ(lire(fichier), "actuel\n");
    EXPECT_EQ(lire(partage / "map.tvl~"), "plus ancien\n");
    EXPECT_EQ(noms(partage), (std::set<std::string>{"map.tvl", "map.tvl~"}));
}

// A rename refused at the last moment (here the file is a mount point) leaves the older backup.
TEST_F(Sauvegarde, ARenameRefusedAtTheLastMomentLeavesTheOlderBackup) {
    ecrire(fichier, "actuel\n");
    ecrire(dossier / "map.tvl~", "plus ancien\n");
    ecrire(dossier / "ailleurs", "actuel\n");
    // Mounted last, because from here on `map.tvl` reads and writes `ailleurs`. Both hold the same
    // text, so the later check reads the same either way. Renaming onto a mount point fails with
    // EBUSY.
    if (mount((dossier / "ailleurs").c_str(), fichier.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "a bind mount takes root: " << std::strerror(errno);
    }
    monte = true;
    const Enregistre fait = enregistrer(fichier.string(), "nouveau\n", {.copie = true});
    EXPECT_EQ(fait.issue, Enregistre::Issue::Echec);
    EXPECT_EQ(lire(fichier), "actuel\n");
    EXPECT_EQ(lire(dossier / "map.tvl~"), "plus ancien\n");
    EXPECT_EQ(noms(dossier), (std::set<std::string>{"ailleurs", "map.tvl", "map.tvl~"}));
}

TEST_F(Sauvegarde, RemovesOnlyItsOwnLeftoversThatNoLiveWriterHolds) {
    ecrire(fichier, "ancien\n");
    // Old enough to count as abandoned. `neuf00` keeps its fresh time, and as its name fits and
    // nobody locks it, its age alone protects it.
    const auto ilYAUneHeure = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Left by a writer killed midway: a temporary file, a backup on its way.
    const std::vector<std::string> restes{".map.tvl.tarvelin-a1B2c3", ".map.tvl.tarvelin-Zz9yX8~"};
    // Another editor's file being written now (held), one just made (not held yet), another
    // file's, another program's.
    const std::vector<std::string> gardes{".map.tvl.tarvelin-tenu00", ".map.tvl.tarvelin-neuf00",
                                          ".autre.tvl.tarvelin-a1B2c3", ".map.tvl.swp",
                                          ".map.tvl.tarvelin-a1B2c3d4"};
    for (const auto& nom : restes) {
        ecrire(dossier / nom, std::string(1000, 'x'));
        // Set after the writing, which would otherwise bring the time back to now.
        fs::last_write_time(dossier / nom, ilYAUneHeure);
    }
    for (const auto& nom : gardes) {
        ecrire(dossier / nom, "x");
        if (nom != ".map.tvl.tarvelin-neuf00") {
            fs::last_write_time(dossier / nom, ilYAUneHeure);
        }
    }
    // A flock lock belongs to this opening of the file, so it stands in the way of an exclusive
    // lock asked for through another opening, even in the same process.
    const int tenu = open((dossier / gardes[0]).c_str(), O_RDONLY);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(flock(tenu, LOCK_SH), 0);

    const Enregistre fait = enregistrer(fichier.string(), "nouveau\n");
    // Closing releases the lock, so it has to wait until the save is over.
    close(tenu);
    ASSERT_EQ(fait.issue, Enregistre::Issue::Ecrit) << fait.raison;
    // Everything in `gardes` plus the saved file; no `map.tvl~`, as this save did not ask for a
    // copy.
    std::set<std::string> attendus(gardes.begin(), gardes.end());
    attendus.insert("map.tvl");
    EXPECT_EQ(noms(dossier), attendus);
}

TEST_F(Sauvegarde, ALinkLoopIsRefusedAndStaysALink) {
    // The target is the bare name, resolved from the link's own folder: `map.tvl` points to
    // itself.
    fs::create_symlink(fichier.filename(), fichier);
    const Enregistre fait = enregistrer(fichier.string(), "1\n");
    EXPECT_EQ(fait.issue, Enregistre::Issue::Echec);
    EXPECT_NE(fait.raison.find("boucle de liens symboliques"), std::string::npos) << fait.raison;
    // is_symlink looks at the link without following it, so it works on a loop where opening the
    // file would fail.
    EXPECT_TRUE(fs::is_symlink(fichier));
    EXPECT_EQ(noms(dossier), std::set<std::string>{"map.tvl"});
}

TEST(Raison, EveryCauseIsSaidInFrenchNeverInTheSystemsEnglish) {
    const struct {
        int numero;
        const char* cause;
    } causes[] = {
        {EACCES, "permission refusée"},
        {EPERM, "permission refusée"},
        {ENAMETOOLONG, "nom trop long"},
        {ELOOP, "boucle de liens symboliques"},
        {EROFS, "système de fichiers en lecture seule"},
        {ENOSPC, "plus de place sur le disque"},
        {EDQUOT, "quota de disque dépassé"},
        {ENOENT, "fichier ou dossier introuvable"},
        {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    };
    // The same number is tried in both standard categories, which are distinct objects: a
    // translation that recognised one alone would fail here.
    for (const auto& [numero, cause] : causes) {
        EXPECT_EQ(plateforme::enFrancais(std::error_code(numero, std::generic_category())), cause);
        EXPECT_EQ(plateforme::enFrancais(std::error_code(numero, std::system_category())), cause);
    }
    // Numbers outside the table need no particular sentence, just one that is not empty and does
    // not contain the system's own text. strerror's answer is copied at once, as a later call may
    // overwrite it.
    for (int numero = 1; numero < 134; ++numero) {
        const std::string anglais = std::strerror(numero);
        const std::string dit =
            plateforme::enFrancais(std::error_code(numero, std::system_category()));
        EXPECT_EQ(dit.find(anglais), std::string::npos) << numero << ": " << dit;
        EXPECT_FALSE(dit.empty()) << numero;
    }
}

TEST(Raison, TheTemporaryFolderIsAnAbsoluteTmpdirOrTmp) {
    const char* avant = std::getenv("TMPDIR");
    // Copied because changing the environment may invalidate the pointer from getenv; afterwards
    // `avant` serves just to tell unset from set.
    const std::string garde = avant ? avant : "";
    const struct {
        const char* tmpdir; // null: unset
        const char* dossier;
    } cas[] = {{nullptr, "/tmp"}, {"", "/tmp"}, {"/var/tmp", "/var/tmp"}, {"relatif", ""}};
    for (const auto& [tmpdir, dossier] : cas) {
        if (tmpdir) {
            setenv("TMPDIR", tmpdir, 1);
        } else {
            unsetenv("TMPDIR");
        }
        std::string raison;
        EXPECT_EQ(dossierTemporaire(raison).string(), dossier) << (tmpdir ? tmpdir : "(absent)");
        // A reason is given exactly when no folder is: "relatif" expects an empty path, so
        // `raison` must be filled; the other three expect it empty.
        EXPECT_EQ(raison.empty(), dossier[0] != '\0') << raison;
    }
    // The environment belongs to the whole process, so later tests would see the last value tried.
    // A variable that was unset is unset again, not left empty.
    if (avant) {
        setenv("TMPDIR", garde.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

} // namespace
