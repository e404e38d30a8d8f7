// Makes symmetric, fair boards for the map library, the same ones from the same seed.
#include "generateur/Generateur.hpp"
#include "plateforme/Raison.hpp"
#include "plateforme/Sortie.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return plateforme::executerProgramme("tarvelin_generateur", [&] {
        const int statut =
            gen::executer(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
        return plateforme::terminer(std::cout, std::cerr, "tarvelin_generateur", statut);
    });
}
