// tarvelin_avec_ecran <program> <arguments...>: runs the program on a virtual X display of its
// own and returns its status; for the tests written in shell that play the game.
#include "EcranVirtuel.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> <arguments...>\n", argv[0]);
        return 2;
    }
    try {
        const EcranVirtuel ecran;
        const pid_t enfant = fork();
        if (enfant < 0) {
            std::perror("fork");
            return 1;
        }
        if (enfant == 0) {
            execvp(argv[1], argv + 1);
            std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
            _exit(127);
        }
        int statut = 0;
        while (waitpid(enfant, &statut, 0) < 0) {
            if (errno != EINTR) {
                std::perror("waitpid");
                return 1;
            }
        }
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
