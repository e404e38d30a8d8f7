/*
 * Runs a program as a child process, collects what it writes and reports how it ended. The
 * constructor forks and starts a reader thread, which appends both pipes to strings shared under
 * `verrou`. Whichever method reaps the child stores its code in `statut` and then lets the reader
 * finish, so the captured text is normally complete once a code is known. `statut` also stops
 * later calls from signalling a pid that is no longer the child's; it is not covered by the lock.
 */
#include "Process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace e2e {

namespace {

constexpr auto kPas = std::chrono::milliseconds(20);

// Takes the state of a child that has ended, not one merely stopped. Death by signal follows the
// shell's convention: SIGKILL, 9, gives 137.
int codeDeSortie(int etat) {
    if (WIFEXITED(etat)) {
        return WEXITSTATUS(etat);
    }
    return 128 + WTERMSIG(etat);
}

} // namespace

Process::Process(const std::string& binary, const std::filesystem::path& workDir,
                 const std::vector<std::string>& arguments)
    : programme(binary) {
    // Built before the fork: the child may only call async-signal-safe functions.
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int tubeOut[2];
    int tubeErr[2];
    // Close-on-exec keeps these descriptors out of other programs started meanwhile, whose copy of
    // a write end would hold back end of file. The copies dup2 makes do not inherit the flag, so
    // the child keeps its 1 and 2.
    if (pipe2(tubeOut, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    if (pipe2(tubeErr, O_CLOEXEC) != 0) {
        int e = errno;
        close(tubeOut[0]);
        close(tubeOut[1]);
        throw std::system_error(e, std::generic_category(), "pipe");
    }
    const std::string dossier = workDir.string();
    const pid_t parent = getpid();

    enfant = fork();
    if (enfant == 0) {
        // Only async-signal-safe calls between fork and exec: the test process has threads.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect would send no signal; a changed parent pid
        // reveals it.
        if (getppid() != parent) {
            _exit(126);
        }
        int nul = open("/dev/null", O_RDONLY);
        if (nul < 0 || dup2(nul, STDIN_FILENO) < 0 || dup2(tubeOut[1], STDOUT_FILENO) < 0 ||
            dup2(tubeErr[1], STDERR_FILENO) < 0 || chdir(dossier.c_str()) != 0) {
            _exit(126);
        }
        execv(binary.c_str(), argv.data());
        // Said on the captured stderr: a binary being re-linked meanwhile is missing for a moment.
        const char message[] = "cannot execute the program (exec failed)\n";
        ssize_t ignore = write(STDERR_FILENO, message, sizeof message - 1);
        (void)ignore;
        _exit(127);
    }
    // Saved before the closes, which may overwrite fork's error.
    int e = errno;
    // While the parent held a write end, the reader would never see end of file.
    close(tubeOut[1]);
    close(tubeErr[1]);
    if (enfant < 0) {
        close(tubeOut[0]);
        close(tubeErr[0]);
        throw std::system_error(e, std::generic_category(), "fork");
    }
    // Drained all the time, so a chatty game never blocks on a full pipe.
    lecteur = std::thread([this, o = tubeOut[0], r = tubeErr[0]] { lire(o, r); });
}

// The reader must be joined before its members go: destroying a joinable thread terminates the
// test program.
Process::~Process() {
    kill();
    finirLecture();
}

// Runs on the reader thread and owns both descriptors, closing them on every path.
void Process::lire(int fdOut, int fdErr) {
    pollfd fds[2] = {{fdOut, POLLIN, 0}, {fdErr, POLLIN, 0}};
    int ouverts = 2;
    while (ouverts > 0) {
        {
            std::lock_guard<std::mutex> garde(verrou);
            if (arreterLecture) {
                break;
            }
        }
        // The 50 ms limit lets the stop flag be noticed even when both pipes stay silent.
        if (poll(fds, 2, 50) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char tampon[4096];
            ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
            if (n > 0) {
                std::lock_guard<std::mutex> garde(verrou);
                (i == 0 ? sortie : erreurs).append(tampon, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --ouverts;
            }
        }
    }
    for (auto& f : fds) {
        if (f.fd >= 0) {
            close(f.fd);
        }
    }
    std::lock_guard<std::mutex> garde(verrou);
    lectureFinie = true;
}

void Process::finirLecture() {
    // Already joined, or never started: repeated calls are harmless.
    if (!lecteur.joinable()) {
        return;
    }
    // The pipes reach end of file as soon as the program is gone and the last bytes are read,
    // which a loaded machine may delay; only something the program started could hold them for
    // good: stop reading after a generous while.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limite) {
        {
            std::lock_guard<std::mutex> garde(verrou);
            if (lectureFinie) {
                break;
            }
        }
        std::this_thread::sleep_for(kPas);
    }
    {
        std::lock_guard<std::mutex> garde(verrou);
        arreterLecture = true;
    }
    lecteur.join();
}

std::optional<int> Process::waitExit(std::chrono::milliseconds timeout) {
    const auto limite = std::chrono::steady_clock::now() + timeout;
    // A child can be reaped only once, so a known code is returned without asking again. The
    // deadline is tested after waitpid, so a zero timeout still checks once.
    while (!statut) {
        int etat = 0;
        pid_t r = waitpid(enfant, &etat, WNOHANG);
        if (r == enfant) {
            statut = codeDeSortie(etat);
            // May outlast the caller's timeout if something still holds the pipes.
            finirLecture();
            break;
        }
        if (r < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
        if (std::chrono::steady_clock::now() >= limite) {
            break;
        }
        std::this_thread::sleep_for(kPas);
    }
    return statut;
}

bool Process::running() {
    return !waitExit(std::chrono::milliseconds(0));
}

bool Process::waitOutput(const std::string& part, std::chrono::milliseconds timeout) {
    const auto limite = std::chrono::steady_clock::now() + timeout;
    // running() drains the pipes when it finds the program gone, so the last search below also
    // sees text written just before the exit.
    while (out().find(part) == std::string::npos && running() &&
           std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(kPas);
    }
    return out().find(part) != std::string::npos;
}

void Process::kill() {
    if (enfant > 0 && !statut) {
        ::kill(enfant, SIGKILL);
        int etat = 0;
        // Blocks until the child is reaped; SIGKILL ends even a suspended one.
        while (waitpid(enfant, &etat, 0) < 0 && errno == EINTR) {
        }
        statut = codeDeSortie(etat);
        finirLecture();
    }
}

void Process::suspend() {
    if (enfant > 0 && !statut) {
        ::kill(enfant, SIGSTOP);
        // Back only once every thread of it has stopped, so that nothing sent next is read yet.
        int etat = 0;
        pid_t r = -1;
        while ((r = waitpid(enfant, &etat, WUNTRACED)) < 0 && errno == EINTR) {
        }
        // WUNTRACED reports a stop as well as an end; here the program ended before it could stop.
        if (r == enfant && !WIFSTOPPED(etat)) {
            statut = codeDeSortie(etat);
            finirLecture();
        }
    }
}

void Process::resume() {
    if (enfant > 0 && !statut) {
        ::kill(enfant, SIGCONT);
    }
}

std::string Process::out() const {
    // Returns a copy, since the reader may append as soon as the lock is released.
    std::lock_guard<std::mutex> garde(verrou);
    return sortie;
}

std::string Process::err() const {
    std::lock_guard<std::mutex> garde(verrou);
    return erreurs;
}

std::string Process::describe() {
    // running() comes first: when false it has set `statut`, which makes the dereference valid.
    std::string etat =
        programme + (running() ? " is running" : " exited with code " + std::to_string(*statut));
    return etat + "\n--- its stdout so far ---\n" + out() + "--- its stderr so far ---\n" + err() +
           "---";
}

} // namespace e2e
