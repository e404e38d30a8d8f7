// The map library as the game reads it: the input is asset/data/map.tvl, then every line and a
// random draw are loaded into the grid and every cell is read back.
#include "Carte.hpp"
#include "DossierFuzz.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The pawns are placed from these: they must name a cell whatever the file held.
void verifierDeparts(Carte& carte) {
    const int* pos = carte.getPosJoueurs();
    for (int k = 0; k < 4; k += 2) {
        verifier(pos[k] >= 0 && pos[k] < Carte::nbLignes);
        verifier(pos[k + 1] >= 0 && pos[k + 1] < Carte::nbColonnes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    entrerDossierJetable();
    {
        std::ofstream fichier("asset/data/map.tvl", std::ios::binary | std::ios::trunc);
        fichier.write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
        verifier(static_cast<bool>(fichier));
    }

    auto carte = std::make_unique<Carte>();
    // The constructor seeds the draw with the clock; a fixed seed makes each input replay alike.
    std::srand(1);
    const int nb = carte->getNbCarte();
    verifier(nb >= 0 && nb <= Carte::nbCartesMax);

    for (int numero = -1; numero < nb + 3; ++numero) {
        const int charge = carte->chargerCarte(numero);
        if (numero < 0) {
            verifier(charge >= -1 && charge < nb);
        } else {
            verifier(charge == -1 || (charge == numero && numero < nb));
        }
        for (int i = 0; i < Carte::nbLignes; ++i) {
            for (int j = 0; j < Carte::nbColonnes; ++j) {
                // Any byte is a code: its signed value minus '0'.
                const int code = carte->get(i, j);
                verifier(code >= -128 - '0' && code <= 127 - '0');
            }
        }
        verifierDeparts(*carte);
    }
    return 0;
}
