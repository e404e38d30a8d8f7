/*
 * Finds a lone pawn's shortest way to a diamond by exploring the board level by level, one key
 * press per level. A state packs the pawn's cell with a mask of the key and mine cells already
 * taken over, so the same cell counts as new once the mask differs. The board is scanned first to
 * number those cells, then two lists alternate as the current and next level while a shared bitset
 * drops states already met.
 */
#include "Recherche.hpp"

#include "Regle.hpp"
#include "enums.hpp"

#include <bit>
#include <cstdint>
#include <vector>

namespace analyse {

Recherche plusCourtePartie(const Grille& grille, int depart, int joueur) {
    // Key and mine cells get one bit each in the state: set once the pawn has taken the cell over.
    std::array<int, nbCases> objet;
    objet.fill(-1);
    std::uint32_t masqueClefs = 0;
    int nbObjets = 0;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == MINE || grille[k] == CLEF) {
            // Checked before a bit is given out, so 20 objects pass and the 21st is refused, even
            // one the pawn could never reach. The largest state then stays below 140 * 2^20, which
            // fits 32 bits.
            if (nbObjets == nbObjetsMax) {
                return {Issue::TropDObjets, 0};
            }
            if (grille[k] == CLEF) {
                masqueClefs |= 1u << nbObjets;
            }
            objet[k] = nbObjets++;
        }
    }

    // A state is mask * 140 + cell; every state fits a dense bitset (18 MB at the 20-cell cap).
    const std::size_t nbEtats = static_cast<std::size_t>(nbCases) << nbObjets;
    std::vector<std::uint64_t> vus((nbEtats + 63) / 64);
    auto marquer = [&vus](std::uint32_t etat) {
        std::uint64_t& mot = vus[etat / 64];
        const std::uint64_t bit = std::uint64_t{1} << (etat % 64);
        const bool nouveau = (mot & bit) == 0;
        mot |= bit;
        return nouveau;
    };

    std::vector<std::uint32_t> courant{static_cast<std::uint32_t>(depart)};
    std::vector<std::uint32_t> suivant;
    marquer(courant.front());
    long explores = 1;
    static constexpr int dLigne[] = {-1, 1, 0, 0};
    static constexpr int dColonne[] = {0, 0, -1, 1};

    for (int profondeur = 0; !courant.empty(); ++profondeur) {
        suivant.clear();
        for (const std::uint32_t etat : courant) {
            const std::uint32_t masque = etat / nbCases;
            const int caseJoueur = static_cast<int>(etat % nbCases);
            // Keys in hand need no place in the state, as the mask implies them: three keys taken
            // and one mine cleared leave 3 - 1 = 2.
            const int nbreCle =
                std::popcount(masque & masqueClefs) - std::popcount(masque & ~masqueClefs);
            for (int d = 0; d < 4; ++d) {
                const int ligne = caseJoueur / nbColonnes + dLigne[d];
                const int colonne = caseJoueur % nbColonnes + dColonne[d];
                // The column test also stops a sideways step from wrapping onto the neighbouring
                // row.
                if (ligne < 0 || ligne >= nbLignes || colonne < 0 || colonne >= nbColonnes) {
                    continue;
                }
                const int cible = ligne * nbColonnes + colonne;
                const bool prise = objet[cible] >= 0 && ((masque >> objet[cible]) & 1u) != 0;
                // A cell taken over holds the player's number, as in the game.
                const int code = prise ? joueur : grille[cible];
                std::uint32_t prochain = 0;
                switch (effetDeplacement(code, nbreCle)) {
                case Effet::Bloque:
                    continue;
                case Effet::Point:
                    // States in `courant` are `profondeur` presses from the start, so the first
                    // diamond met is the nearest.
                    return {Issue::Atteint, profondeur + 1};
                case Effet::RetourDepart:
                    // Only the position is reset; the mask, and so the keys held, carries over.
                    prochain = masque * nbCases + static_cast<std::uint32_t>(depart);
                    break;
                case Effet::Deminage:
                case Effet::PriseClef:
                    prochain = (masque | (1u << objet[cible])) * nbCases +
                               static_cast<std::uint32_t>(cible);
                    break;
                case Effet::Pas:
                    prochain = masque * nbCases + static_cast<std::uint32_t>(cible);
                    break;
                }
                // Marking on discovery, not on expansion, keeps a state from being queued twice
                // within one level.
                if (marquer(prochain)) {
                    if (++explores > nbEtatsMax) {
                        return {Issue::TropDEtats, 0};
                    }
                    suivant.push_back(prochain);
                }
            }
        }
        courant.swap(suivant);
    }
    return {Issue::Impossible, 0};
}

} // namespace analyse
