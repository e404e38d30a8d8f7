#include "Controle.hpp"

#include "Bibliotheque.hpp"
#include "enums.hpp"

#include <algorithm>

const analyse::Rapport& Controle::rapport(const analyse::Grille& grille) {
    const std::string cle = analyse::ligneDe(grille);
    auto trouve = rapports.find(cle);
    if (trouve == rapports.end()) {
        trouve = rapports.emplace(cle, analyse::analyserGrille(grille)).first;
    }
    return trouve->second;
}

std::string Controle::refus(const analyse::Grille& grille) {
    for (const int joueur : {JOUEUR1, JOUEUR2}) {
        const auto n = std::count(grille.begin(), grille.end(), joueur);
        if (n != 1) {
            return (n == 0 ? "no start for player " : "several starts for player ") +
                   std::to_string(joueur);
        }
    }
    if (std::find(grille.begin(), grille.end(), static_cast<int>(DIAMANT)) == grille.end()) {
        return "no diamond";
    }
    const analyse::Rapport& r = rapport(grille);
    for (int j = 0; j < 2; ++j) {
        const std::string joueur = "player " + std::to_string(j + 1);
        switch (r.recherches[j].issue) {
        case analyse::Issue::Atteint:
            break;
        case analyse::Issue::Impossible:
            return joueur + " cannot score";
        case analyse::Issue::TropDObjets:
        case analyse::Issue::TropDEtats:
            // Not shown to be playable: too many keys and mines to search.
            return joueur + " cannot be checked (too many keys and mines)";
        }
    }
    return "";
}

std::string Controle::refus(const Bibliotheque& bibliotheque) {
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        if (std::string pourquoi = refus(bibliotheque.grille(n)); !pourquoi.empty()) {
            return "board " + std::to_string(n + 1) + ": " + pourquoi;
        }
    }
    return "";
}
