// The working folder of a fuzz run: the game reads its files relative to the current folder.
#pragma once

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Creates a throw-away folder, enters it for the rest of the process and removes it at exit.
// It holds no pictures, so every load fails at once. The game reports each failure in French on
// stdout and SFML on its error stream; at hundreds of runs a second both would bury libFuzzer's
// own report, so both are silenced.
inline void entrerDossierJetable() {
    static std::string dossier;
    if (!dossier.empty()) {
        return;
    }
    std::string modele = (std::filesystem::temp_directory_path() / "tarvelin-fuzz-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    dossier = modele;
    std::filesystem::current_path(dossier);
    std::filesystem::create_directories("asset/data");
    std::atexit([] {
        std::error_code ignore;
        std::filesystem::remove_all(dossier, ignore);
    });

    std::fflush(stdout);
    const int nul = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nul < 0 || dup2(nul, STDOUT_FILENO) < 0) {
        std::perror("/dev/null");
        std::abort();
    }
    close(nul);
    sf::err().rdbuf(nullptr);

    // Every texture, loaded or not, needs SFML's shared GL context (so a display), and SFML
    // tears it down with the last texture. The game's window keeps it for the whole run; so does
    // this one, or each input would pay for a new X connection and GL context.
    static sf::Texture garde;
}
