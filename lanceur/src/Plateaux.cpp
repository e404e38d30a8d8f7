/*
 * Turns a library file into a list of boards, and lists of boards back into the text of a library.
 * lirePlateaux filters a file down to its distinct playable lines; composer mixes two such lists
 * into one of bounded length, taking its chance from the caller's generator; contenu joins the
 * result for writing. They share no state.
 */
#include "lanceur/Plateaux.hpp"

#include "plateau/Lecture.hpp"
#include "plateau/Plateau.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Raison.hpp"

#include <algorithm>
#include <set>

namespace lanceur {

Lecture lirePlateaux(const std::string& chemin, std::vector<std::string>& plateaux,
                     std::string& raison) {
    // Emptied first, so a caller that gets Absente or Illisible holds no board from an earlier
    // read; `raison` is written only with Illisible.
    plateaux.clear();
    const Place place = placeDe(chemin);
    if (place.etat == Place::Etat::Absente) {
        return Lecture::Absente;
    }
    // A link loop, a name too long, a folder on the way that may not be entered.
    if (place.etat == Place::Etat::Erreur) {
        raison = chemin + " ne peut pas être lu : " + place.raison + ".";
        return Lecture::Illisible;
    }
    if (place.etat == Place::Etat::Autre) {
        raison = chemin + " n'est pas un fichier ordinaire : déplacez-le.";
        return Lecture::Illisible;
    }
    FichierLu fichier(chemin);
    if (!fichier.ouvert()) {
        raison = chemin + " ne peut pas être lu : rendez-le lisible (chmod u+r).";
        return Lecture::Illisible;
    }
    std::set<std::string> vus;
    plateau::lireFlux(fichier.flux(), plateau::nbCartesMax, plateau::nbCases,
                      [&](const plateau::LigneBrute& ligne) {
                          // A repeated line fails to insert and is skipped: A, B, A gives A, B.
                          if (plateau::plateauJouable(ligne.texte) &&
                              vus.insert(ligne.texte).second) {
                              plateaux.push_back(ligne.texte);
                          }
                      });
    // Also the answer for a file without a playable board: the list is then empty.
    return Lecture::Lue;
}

std::vector<std::string> composer(const std::vector<std::string>& miens,
                                  const std::vector<std::string>& livres, bool seulsLesMiens,
                                  std::mt19937& hasard) {
    const auto max = static_cast<std::size_t>(plateau::nbCartesMax);
    if (seulsLesMiens) {
        return {miens.begin(), miens.begin() + static_cast<long>(std::min(miens.size(), max))};
    }
    const std::set<std::string> aMoi(miens.begin(), miens.end());
    std::vector<std::string> autres;
    for (const std::string& l : livres) {
        if (!aMoi.contains(l)) {
            autres.push_back(l);
        }
    }
    if (miens.empty()) {
        autres.resize(std::min(autres.size(), max));
        return autres;
    }
    // Two thirds shipped, drawn at random when there are more, kept in their order.
    const std::size_t nbLivres = std::min(autres.size(), max - (max + 2) / 3);
    // With a limit of 500, (500 + 2) / 3 keeps 167 lines for the player and leaves at most 333
    // shipped. Shuffling positions, then cutting the list, draws without repeats.
    std::vector<std::size_t> indices(autres.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = i;
    }
    std::shuffle(indices.begin(), indices.end(), hasard);
    indices.resize(nbLivres);
    std::sort(indices.begin(), indices.end());
    // Half as many lines of the player's: a third of the whole. Without shipped boards, the
    // player's alone.
    const std::size_t nbMiens = nbLivres == 0 ? std::min(miens.size(), max) : (nbLivres + 1) / 2;
    std::vector<std::string> melange = miens;
    std::shuffle(melange.begin(), melange.end(), hasard);
    std::vector<std::string> lignes;
    // 333 shipped boards call for (333 + 1) / 2 = 167 lines. Three boards of the player's fill
    // them in turn, two coming 56 times and one 55; the shuffle decides which. An empty `miens`
    // has returned above, so the modulo never divides by zero.
    for (std::size_t i = 0; i < nbMiens; ++i) {
        lignes.push_back(melange[i % melange.size()]);
    }
    for (const std::size_t i : indices) {
        lignes.push_back(autres[i]);
    }
    return lignes;
}

std::string contenu(const std::vector<std::string>& lignes) {
    std::string texte;
    for (const std::string& l : lignes) {
        texte += l;
        texte += '\n';
    }
    return texte;
}

} // namespace lanceur
