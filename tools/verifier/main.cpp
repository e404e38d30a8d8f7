// Checks a map library: every board well formed and the same race for both players.
#include "plateforme/Raison.hpp"
#include "plateforme/Sortie.hpp"
#include "verifier/Verification.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return plateforme::executerProgramme("tarvelin_verifier", [&] {
        const int statut =
            verif::executer(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
        return plateforme::terminer(std::cout, std::cerr, "tarvelin_verifier", statut);
    });
}
