// The game run beside the editor on Linux: a child process that ends with the editor.
#include "plateforme/Processus.hpp"

#include "plateforme/FichiersSysteme.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plateforme {

namespace {

volatile std::sig_atomic_t finRecue = 0;

extern "C" void noterFin(int) {
    finRecue = 1;
}

} // namespace

void Processus::arreter() {
    if (enCours()) {
        ::kill(static_cast<pid_t>(identifiant), SIGTERM);
        int etat = 0;
        while (waitpid(static_cast<pid_t>(identifiant), &etat, 0) < 0 && errno == EINTR) {
        }
        identifiant = -1;
    }
}

bool Processus::lancer(const std::string& programme, const std::string& dossier,
                       std::string& erreur) {
    // Everything the child needs is ready before the fork: with the analysis thread running,
    // the child may only call what is safe in a forked copy of a threaded program.
    const char* const arguments[] = {programme.c_str(), nullptr};
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) {
        erreur = "impossible de lancer le jeu : " + systeme::pourquoi(errno);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t enfant = fork();
    if (enfant < 0) {
        erreur = "impossible de lancer le jeu : " + systeme::pourquoi(errno);
        close(tube[0]);
        close(tube[1]);
        return false;
    }
    if (enfant == 0) {
        // The errno of a failed chdir or exec goes back through the pipe, which a successful
        // exec closes empty.
        int numero = 0;
        // An editor that is killed takes the game with it: a full-screen game left over would
        // cover the desktop with nobody to come back to.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127);
        }
        if (chdir(dossier.c_str()) == 0) {
            execv(programme.c_str(), const_cast<char* const*>(arguments));
        }
        numero = errno;
        [[maybe_unused]] const ssize_t n = write(tube[1], &numero, sizeof numero);
        _exit(127);
    }
    close(tube[1]);
    int numero = 0;
    ssize_t lus = 0;
    while ((lus = read(tube[0], &numero, sizeof numero)) < 0 && errno == EINTR) {
    }
    close(tube[0]);
    identifiant = enfant;
    if (lus == static_cast<ssize_t>(sizeof numero)) {
        int etat = 0;
        while (waitpid(enfant, &etat, 0) < 0 && errno == EINTR) {
        }
        identifiant = -1;
        erreur = "impossible de lancer " + programme + " : " + systeme::pourquoi(numero);
        return false;
    }
    return true;
}

bool Processus::enCours() {
    if (identifiant < 0) {
        return false;
    }
    int etat = 0;
    const pid_t fini = waitpid(static_cast<pid_t>(identifiant), &etat, WNOHANG);
    if (fini == 0 || (fini < 0 && errno == EINTR)) {
        return true;
    }
    code = fini > 0 && WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    identifiant = -1;
    return false;
}

std::string Processus::executableCourant() {
    std::error_code erreur;
    return std::filesystem::read_symlink("/proc/self/exe", erreur).string();
}

long Processus::numero() const {
    return static_cast<long>(identifiant);
}

long Processus::numeroCourant() {
    return static_cast<long>(getpid());
}

bool Processus::existe(long numero) {
    // EPERM: it runs, under another user.
    return numero > 0 && (::kill(static_cast<pid_t>(numero), 0) == 0 || errno == EPERM);
}

void Processus::intercepterFin() {
    struct sigaction action {};
    action.sa_handler = noterFin;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool Processus::finDemandee() {
    return finRecue != 0;
}

} // namespace plateforme
