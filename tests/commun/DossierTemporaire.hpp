// A folder of its own for one test, in the system's temporary folder, on Linux and Windows alike.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

inline std::filesystem::path dossierTemporaire(const std::string& prefixe) {
    std::random_device hasard;
    for (int essai = 0; essai < 100; ++essai) {
        const std::filesystem::path chemin =
            std::filesystem::temp_directory_path() / (prefixe + std::to_string(hasard()));
        // False when the name is taken: another one is drawn.
        if (std::filesystem::create_directory(chemin)) {
            return chemin;
        }
    }
    throw std::runtime_error("no free name for a temporary folder " + prefixe);
}
