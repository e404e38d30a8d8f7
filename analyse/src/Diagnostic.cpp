/*
 * Turns a line of text, or a grid already decoded, into a Rapport: the faults found plus what was
 * measured on the way. analyserLigne checks the raw bytes first, then, if the line can be loaded,
 * decodes it and hands the grid to analyserGrille. That one looks in turn at the starts, the
 * symmetries, the presence of a diamond and each player's shortest game, each step adding its
 * faults to the same list. Whether keys matter is asked there only of a grid without faults, while
 * clefsComptent answers it for a bare grid with searches of its own.
 */
#include "analyse/Diagnostic.hpp"

#include "plateau/Plateau.hpp"

#include <algorithm>

// The cell codes and move rules.
using namespace plateau;

namespace analyse {

namespace {

// Past this many forbidden bytes in one line, the rest are counted, not listed.
constexpr int nbCaracteresDetailles = 5;

std::string decrireCaractere(char c) {
    // Where char is signed, a byte from 0x80 up would be negative: it would fail the range test,
    // then index outside the table of digits below.
    const auto octet = static_cast<unsigned char>(c);
    if (octet >= 0x21 && octet < 0x7f) {
        return std::string("'") + c + "'";
    }
    // One digit for each half of the byte: 0xe9 gives e (14) then 9, so "\xe9". A space lands here
    // too, as the quoted range starts at 0x21.
    static const char chiffres[] = "0123456789abcdef";
    return std::string("\\x") + chiffres[octet >> 4] + chiffres[octet & 0xf];
}

std::string decrirePosition(std::size_t k) {
    // Counted from 1, as a player counts them on the board.
    return "position " + std::to_string(k + 1) + " (rangée " + std::to_string(k / nbColonnes + 1) +
           ", colonne " + std::to_string(k % nbColonnes + 1) + ")";
}

// The bytes of the line itself: its end, its length and the characters among its cells.
void verifierOctets(const LigneBrute& ligne, std::vector<Defaut>& defauts) {
    const std::string& texte = ligne.texte;
    if (ligne.bom) {
        defauts.push_back(
            {Genre::Bom, "marque d'ordre des octets UTF-8 (BOM) en début de fichier"});
    }
    // Only the first CR is reported. One inside the text comes before a line merely ended by CR,
    // whose offset is the length of the text: "ab\rcd" gives 2, and "abcd" ended by CR gives 4.
    const std::size_t cr = texte.find('\r');
    if (cr != std::string::npos || ligne.fin == "\r") {
        const std::size_t ou = cr != std::string::npos ? cr : texte.size();
        defauts.push_back({Genre::RetourChariot,
                           "fin de ligne CR seule après l'octet " + std::to_string(ou) +
                               " : le jeu ne coupe les lignes qu'au saut de ligne (LF)",
                           static_cast<int>(ou)});
    }
    const std::size_t n = texte.size();
    const auto cases = static_cast<std::size_t>(nbCases);
    // Leaving here keeps an empty line from being called too short as well.
    if (n == 0) {
        defauts.push_back({Genre::LigneVide, "ligne vide (le jeu ne peut pas la charger)"});
        return;
    }
    if (!ligneChargeable(texte)) {
        defauts.push_back(
            {Genre::TropCourte, "trop courte : " + std::to_string(n) + " caractères au lieu de " +
                                    std::to_string(nbCases) + " (le jeu ne peut pas la charger)"});
    } else if (n > cases) {
        // A line that is too long still loads. The fault points at index nbCases, the first
        // character past the cells.
        defauts.push_back({Genre::TropLongue,
                           "trop longue : " + std::to_string(n) + " caractères au lieu de " +
                               std::to_string(nbCases) + " (le jeu ignore la suite)",
                           nbCases});
    }
    int interdits = 0;
    // Bounded both ways: a short line is checked as far as it goes, and the tail of a long one is
    // not searched for forbidden characters.
    for (std::size_t k = 0; k < std::min(n, cases); ++k) {
        const char c = texte[k];
        if (estCaractereDeCase(c)) {
            continue;
        }
        // The count goes on after the listing stops: with 8 forbidden characters, five are listed
        // and the last fault speaks of 3 others.
        if (++interdits <= nbCaracteresDetailles) {
            defauts.push_back(
                {Genre::Caractere,
                 "caractère " + decrireCaractere(c) + " interdit en " + decrirePosition(k),
                 static_cast<int>(k)});
        }
    }
    if (interdits > nbCaracteresDetailles) {
        defauts.push_back({Genre::Caractere, "et " +
                                                 std::to_string(interdits - nbCaracteresDetailles) +
                                                 " autres caractères interdits"});
    }
}

} // namespace

bool Rapport::nonJuge() const {
    // all_of is true on an empty list, hence the first test: a board without faults has been
    // judged. One fault of another kind is enough to make the answer false.
    return !defauts.empty() && std::all_of(defauts.begin(), defauts.end(), [](const Defaut& d) {
        return d.genre == Genre::TropDObjets || d.genre == Genre::TropDEtats;
    });
}

std::string messageNumerote(int numeroLigne, const std::string& message) {
    return "ligne " + std::to_string(numeroLigne) + " : " + message;
}

std::string coups(int n) {
    // French keeps the singular for 0 as well as 1: "0 coup", "1 coup", "2 coups".
    return std::to_string(n) + (n > 1 ? " coups" : " coup");
}

bool clefsComptent(const Grille& grille) {
    int departs[2] = {-1, -1};
    for (int k = 0; k < nbCases; ++k) {
        // The subtraction gives an index of 0 or 1, which relies on JOUEUR2 being the code right
        // after JOUEUR1. Of several starts for one player, the first in cell order is kept.
        if ((grille[k] == JOUEUR1 || grille[k] == JOUEUR2) && departs[grille[k] - JOUEUR1] < 0) {
            departs[grille[k] - JOUEUR1] = k;
        }
    }
    int coups[2] = {-1, -1};
    for (int j = 0; j < 2; ++j) {
        if (departs[j] >= 0) {
            // A player without a start, or whose search did not reach a score, keeps -1 in what
            // roleClefs receives.
            const Recherche r = plusCourtePartie(grille, departs[j], j + 1);
            coups[j] = r.issue == Issue::Atteint ? r.coups : -1;
        }
    }
    const RoleClefs role = roleClefs(grille, departs, coups, nbEtatsMax);
    return role == RoleClefs::Raccourci || role == RoleClefs::Porte;
}

namespace {

// Each player's start cell, or the fault of having none or more than one.
void noterDeparts(const Grille& grille, Rapport& rapport) {
    std::vector<int> departs[2];
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == JOUEUR1 || grille[k] == JOUEUR2) {
            departs[grille[k] - JOUEUR1].push_back(k);
        }
    }
    for (int j = 0; j < 2; ++j) {
        const std::string joueur = std::to_string(j + 1);
        if (departs[j].empty()) {
            rapport.defauts.push_back(
                {Genre::SansDepart, "pas de case de départ pour le joueur " + joueur});
        } else if (departs[j].size() > 1) {
            // The position given is that of the second start, the first cell that is one too many.
            rapport.defauts.push_back({Genre::DepartDouble,
                                       "départ du joueur " + joueur + " en double (" +
                                           std::to_string(departs[j].size()) + " cases)",
                                       departs[j][1]});
        } else {
            // Written only when the start is unique. noterRecherches skips a player whose start is
            // still negative.
            rapport.departs[j] = departs[j].front();
        }
    }
}

// The fewest presses of each player who has a start, and the faults of a search that found
// none or gave up, or of players who need different numbers.
void noterRecherches(const Grille& grille, Rapport& rapport) {
    auto& defauts = rapport.defauts;
    // Both searches run before any fault is written, as the faults below compare the two players.
    for (int j = 0; j < 2; ++j) {
        if (rapport.departs[j] < 0) {
            continue;
        }
        rapport.cherche[j] = true;
        rapport.recherches[j] = plusCourtePartie(grille, rapport.departs[j], j + 1);
    }
    const Recherche* r = rapport.recherches;
    for (int j = 0; j < 2; ++j) {
        if (!rapport.cherche[j]) {
            continue;
        }
        const std::string joueur = std::to_string(j + 1);
        switch (r[j].issue) {
        case Issue::Impossible:
            defauts.push_back(
                {Genre::NePeutPasMarquer, "le joueur " + joueur + " ne peut pas marquer"});
            break;
        case Issue::TropDObjets:
            // Said once when both players reach too many.
            if (j == 0 || !rapport.cherche[0] ||
                rapport.recherches[0].issue != Issue::TropDObjets) {
                defauts.push_back(
                    {Genre::TropDObjets, "non jugé : plus de " + std::to_string(nbObjetsMax) +
                                             " cases de clef ou de mine à portée des pions"});
            }
            break;
        case Issue::TropDEtats:
            defauts.push_back(
                {Genre::TropDEtats, "non jugé : recherche abandonnée pour le joueur " + joueur +
                                        " (plus de " + std::to_string(nbEtatsMax) + " états)"});
            break;
        case Issue::Atteint:
            break;
        }
    }
    // The numbers of presses are compared only when both searches reached a score. With 7 and 9,
    // the fault reads "joueur 1 : 7 coups, joueur 2 : 9 coups".
    if (rapport.cherche[0] && rapport.cherche[1] && r[0].issue == Issue::Atteint &&
        r[1].issue == Issue::Atteint && r[0].coups != r[1].coups) {
        defauts.push_back({Genre::Inequitable, "inéquitable (joueur 1 : " + coups(r[0].coups) +
                                                   ", joueur 2 : " + coups(r[1].coups) + ")"});
    }
}

} // namespace

Rapport analyserGrille(const Grille& grille) {
    Rapport rapport;
    rapport.lisible = true;
    rapport.grille = grille;
    noterDeparts(grille, rapport);
    rapport.symetries = symetries(grille);
    // Without a diamond no search is run, so the report carries this fault without also saying
    // that each player cannot score.
    if (std::find(grille.begin(), grille.end(), DIAMANT) == grille.end()) {
        rapport.defauts.push_back({Genre::SansDiamant, "aucun diamant"});
        return rapport;
    }
    noterRecherches(grille, rapport);
    // No fault here means that each player has one start and that both searches reached a score in
    // the same number of presses, since any other outcome has added a fault. The two numbers read
    // below are therefore valid.
    if (rapport.defauts.empty()) {
        const int nombres[2] = {rapport.recherches[0].coups, rapport.recherches[1].coups};
        const RoleClefs role = roleClefs(grille, rapport.departs, nombres, nbEtatsMax);
        rapport.clefsComptent = role == RoleClefs::Raccourci || role == RoleClefs::Porte;
    }
    return rapport;
}

Rapport analyserLigne(const LigneBrute& ligne) {
    std::vector<Defaut> defauts;
    verifierOctets(ligne, defauts);
    Rapport rapport;
    // grilleDe reads nbCases characters without checking the length, so only a line that passes
    // this test may be decoded. Otherwise the report keeps its default values and the faults of
    // the text.
    if (ligneChargeable(ligne.texte)) {
        rapport = analyserGrille(grilleDe(ligne.cellules()));
    }
    // Faults of the text come ahead of those of the grid.
    defauts.insert(defauts.end(), rapport.defauts.begin(), rapport.defauts.end());
    rapport.defauts = std::move(defauts);
    // analyserGrille knows nothing of the faults in the bytes and may have set the flag for a grid
    // that looked faultless, so it is taken back once the whole list is known.
    if (!rapport.correct()) {
        rapport.clefsComptent = false;
    }
    return rapport;
}

} // namespace analyse
