#include "EcranVirtuel.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The server's environment: the test's own, less what makes a sanitizer's run load its runtime
// into every program (the tests under AddressSanitizer preload it), since Xvfb's own leaks at
// exit are none of the game's.
std::vector<std::string> environnementServeur() {
    std::vector<std::string> env;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string_view entree(*v);
        if (!entree.starts_with("LD_PRELOAD=") && !entree.starts_with("ASAN_OPTIONS=") &&
            !entree.starts_with("UBSAN_OPTIONS=") && !entree.starts_with("TSAN_OPTIONS=")) {
            env.emplace_back(entree);
        }
    }
    return env;
}

// What the server writes on the pipe named by -displayfd: its number and a newline, once it
// listens. Empty if it closes the pipe (it died) or the time is up.
std::string lireNumero(int fd, std::chrono::seconds delai) {
    const auto limite = std::chrono::steady_clock::now() + delai;
    std::string lu;
    while (lu.find('\n') == std::string::npos) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            return {};
        }
        pollfd attente{fd, POLLIN, 0};
        const int pret = poll(&attente, 1, static_cast<int>(reste.count()));
        if (pret < 0 && errno == EINTR) {
            continue;
        }
        if (pret <= 0) {
            return {};
        }
        char tampon[32];
        const ssize_t n = read(fd, tampon, sizeof tampon);
        if (n <= 0) {
            return {};
        }
        lu.append(tampon, static_cast<std::size_t>(n));
    }
    return lu.substr(0, lu.find('\n'));
}

} // namespace

EcranVirtuel::EcranVirtuel() {
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    const std::string fd = std::to_string(tube[1]);
    std::vector<std::string> arguments{"Xvfb", "-displayfd",   fd,          "-noreset", "-screen",
                                       "0",    "1920x1080x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = environnementServeur();
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    const pid_t parent = getpid();

    serveur = fork();
    if (serveur < 0) {
        const int erreur = errno;
        close(tube[0]);
        close(tube[1]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(erreur));
    }
    if (serveur == 0) {
        // The server goes with the test, even one killed at its time limit.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127);
        }
        // Its write end stays open across exec; its chatter (keyboard map warnings) goes nowhere.
        fcntl(tube[1], F_SETFD, 0);
        const int rien = open("/dev/null", O_RDWR);
        if (rien >= 0) {
            dup2(rien, STDIN_FILENO);
            dup2(rien, STDOUT_FILENO);
            dup2(rien, STDERR_FILENO);
        }
        execvpe("Xvfb", argv.data(), envp.data());
        _exit(127);
    }
    close(tube[1]);
    // A loaded machine with many servers starting at once: seconds, not tenths.
    const std::string numero = lireNumero(tube[0], std::chrono::seconds(30));
    close(tube[0]);
    if (numero.empty()) {
        kill(serveur, SIGKILL);
        waitpid(serveur, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    affichage = ":" + numero;
    setenv("DISPLAY", affichage.c_str(), 1);
}

EcranVirtuel::~EcranVirtuel() {
    kill(serveur, SIGTERM);
    while (waitpid(serveur, nullptr, 0) < 0 && errno == EINTR) {
    }
}
