// The Linux side of the launcher: /proc for its own place, the XDG folders, symbolic links,
// flock and fork/exec.
#include "plateforme/FichiersSysteme.hpp"
#include "plateforme/Lancement.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace plateforme {

// Locates the program and the player's data folder, creates links, guards files with advisory
// locks and starts other programs. A program is either run as a child that is waited for, with
// signals relayed to it through the shared enfant, or put in place of the current process by
// devenir. Failures come back as French text: relier and devenir return it, so empty means success
// for relier, while dossierDuJoueur and executer fill raison and return an empty string or -1.
const bool programmesChezLeJoueur = true;
const char* const ouSontVosPlateaux =
    "$XDG_DATA_HOME/tarvelin/plateaux.tvl (~/.local/share/tarvelin/plateaux.tvl).";

std::string monExecutable() {
    std::error_code erreur;
    return std::filesystem::read_symlink("/proc/self/exe", erreur).string();
}

// An empty result means failure, and raison is written only then. A relative XDG_DATA_HOME is
// ignored in favour of HOME: with HOME=/home/u the result is /home/u/.local/share/tarvelin. The
// folder is named here, not created.
std::string dossierDuJoueur(std::string& raison) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/tarvelin";
    }
    // Never the root of the filesystem for want of a home.
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/' && home[1] != '\0') {
        return std::string(home) + "/.local/share/tarvelin";
    }
    raison = "ni HOME ni XDG_DATA_HOME ne désigne votre dossier personnel : impossible de savoir "
             "où ranger vos plateaux.";
    return "";
}

// The text of cible is stored as it stands, so a relative one is resolved from the folder of the
// link, not from the working directory. The target need not exist, but a lien that already exists
// is an error.
std::string relier(const std::string& cible, const std::string& lien) {
    if (::symlink(cible.c_str(), lien.c_str()) != 0) {
        return "impossible de créer le lien " + lien + " : " + systeme::pourquoi(errno);
    }
    return "";
}

Verrou::Verrou(const std::string& chemin, bool attendre, bool transmis) {
    // Passed on: left open across exec.
    const int fermeture = transmis ? 0 : O_CLOEXEC;
    int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | fermeture, 0666);
    if (fd < 0) {
        // flock does not need write access, so a file that can only be read can still be locked.
        // O_NOFOLLOW stays on both attempts: a symbolic link as the last element of the path is
        // refused.
        fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | fermeture);
    }
    if (fd < 0) {
        return;
    }
    int fait;
    do {
        fait = ::flock(fd, LOCK_EX | (attendre ? 0 : LOCK_NB));
    } while (fait != 0 && errno == EINTR);
    // The descriptor is kept even when the lock was not obtained, so the destructor closes it
    // either way; only tenu tells whether the lock is held.
    poignee = fd;
    tenu = fait == 0;
}

Verrou::~Verrou() {
    if (poignee >= 0) {
        ::close(static_cast<int>(poignee));
    }
}

bool occupe(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Tests by trying to take the lock without waiting. If that succeeds, closing the descriptor
    // gives it back at once; a file that cannot be opened counts as free.
    const bool pris = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return pris;
}

bool erreursALaConsole() {
    return ::isatty(STDERR_FILENO) == 1;
}

namespace {

// The pointers borrow the text of executable and arguments, so both must outlive the vector and
// stay unchanged. The final null is the end marker execv requires.
std::vector<char*> argv(const std::string& executable, const std::vector<std::string>& arguments) {
    std::vector<char*> v;
    v.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : arguments) {
        v.push_back(const_cast<char*>(a.c_str()));
    }
    v.push_back(nullptr);
    return v;
}

volatile sig_atomic_t enfant = 0;

void transmettre(int signal) {
    // Zero means no child. The test matters because kill with pid 0 would signal the launcher's
    // whole process group.
    if (enfant > 0) {
        ::kill(enfant, signal);
    }
}

} // namespace

int executer(const std::string& executable, const std::vector<std::string>& arguments,
             const std::string& dossier, std::string& raison) {
    // Built before the fork, so the child has no vector to allocate between fork and exec.
    std::vector<char*> v = argv(executable, arguments);
    // The child tells its parent why exec failed through a pipe closed by a successful exec.
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) {
        raison = "impossible de lancer " + executable + " : " + systeme::pourquoi(errno);
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        raison = "impossible de lancer " + executable + " : " + systeme::pourquoi(errno);
        ::close(tube[0]);
        ::close(tube[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(tube[0]);
        int numero = 0;
        // Changing folder in the child leaves the launcher's own working directory alone. A failed
        // chdir skips the exec and reports its errno by the same route.
        if (::chdir(dossier.c_str()) == 0) {
            ::execv(executable.c_str(), v.data());
        }
        numero = errno;
        [[maybe_unused]] const ssize_t n = ::write(tube[1], &numero, sizeof numero);
        ::_exit(127);
    }
    ::close(tube[1]);
    enfant = pid;
    struct sigaction action {};
    action.sa_handler = transmettre;
    sigemptyset(&action.sa_mask);
    // Installed after the fork, so the child does not inherit this handler setup.
    for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        ::sigaction(s, &action, nullptr);
    }
    int numero = 0;
    ssize_t lus;
    do {
        // Blocks until the child either writes an errno or closes its end by a successful exec,
        // which gives 0 bytes. The parent's own write end had to be closed first, or that end of
        // file would never come.
        lus = ::read(tube[0], &numero, sizeof numero);
    } while (lus < 0 && errno == EINTR);
    ::close(tube[0]);
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    enfant = 0;
    // A full int means the program never started. The child has been reaped by then, so no zombie
    // is left.
    if (lus == static_cast<ssize_t>(sizeof numero)) {
        raison = "impossible de lancer " + executable + " : " + systeme::pourquoi(numero);
        return -1;
    }
    // A child killed by a signal is reported as shells do: SIGTERM, number 15, gives 143.
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

// On success this never returns: the program replaces the launcher under the same process id, and
// descriptors without O_CLOEXEC, such as a Verrou made with transmis, stay open in it. After a
// failed exec the working directory has already changed.
std::string devenir(const std::string& executable, const std::vector<std::string>& arguments,
                    const std::string& dossier) {
    std::vector<char*> v = argv(executable, arguments);
    if (::chdir(dossier.c_str()) != 0) {
        return "impossible d'entrer dans " + dossier + " : " + systeme::pourquoi(errno);
    }
    ::execv(executable.c_str(), v.data());
    return "impossible de lancer " + executable + " : " + systeme::pourquoi(errno);
}

} // namespace plateforme
