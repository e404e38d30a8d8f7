// What the board-analysis library says of the boards being edited: each player's search, the
// race of both, the races played with one pawn slower, and each pawn's route. They run on a thread
// of their own, so that a board with many keys and mines never freezes the window; each board is
// searched once however often it is shown or saved.
#pragma once

#include "analyse/Course.hpp"
#include "analyse/Diagnostic.hpp"
#include "analyse/Duel.hpp"
#include "analyse/Plateau.hpp"
#include "editeur/Routes.hpp"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Bibliotheque;

class Controle {
public:
    // One board's figures: each player alone, then, when both can score, the race, the slower
    // pawn's share of wins and the routes (a board the game refuses has no race to show).
    struct Avis {
        analyse::Rapport rapport;
        analyse::Course course;
        analyse::Duels duels;
        Routes routes;
        // For the board on screen, a few of those races press by press, for the replay: the
        // first the slower pawn wins and the first it loses, a few of each.
        std::vector<analyse::CourseJouee> rejeux;
    };
    // Everything, for the board on screen.
    static Avis analyser(const analyse::Grille& grille);
    // For the overview and the saves, at the checker's cost: the race, the contest figure
    // and the routes only on a board without fault, the others' marks past it being left grey.
    static Avis analyserEnFond(const analyse::Grille& grille);

    Controle();
    // The searches asked for are dropped; one under way is left to end on its own, as quitting
    // must not wait for it.
    ~Controle();
    Controle(const Controle&) = delete;
    Controle& operator=(const Controle&) = delete;

    // The figures of a board once searched. Null while its search runs: it is then the next one
    // searched, ahead of those a save asked for, and a board shown before it is dropped.
    const Avis* avis(const analyse::Grille& grille);
    // Whether the game can play a board, or a whole library. A board the analysis could not
    // judge (too many keys and mines in reach, or a search past its bound) is not refused: the
    // game plays it, and it is saved with a warning.
    struct Jouabilite {
        enum class Etat { Calcul, Jouable, NonJuge, Refuse };
        Etat etat = Etat::Calcul;
        // When refused or not judged: why, as "aucun diamant", "le joueur 2 ne peut pas
        // marquer", "recherche trop longue"...
        std::string raison;
        // For a library refused: its first board refused, from 0.
        int plateau = -1;
    };
    // What the figures `avis` (null while searched) say of a board's chances to be played.
    static Jouabilite juger(const analyse::Grille& grille, const Avis* avis);
    // The figures of a board once searched, without putting it ahead of the others: it waits
    // for its turn behind the boards already asked for. Those of `analyserEnFond`, or all of
    // them when the board was shown.
    const Avis* avisEnFond(const analyse::Grille& grille) { return chercher(grille, false); }
    // An unfair board is playable. Refused at once for what is seen without a search (the
    // starts, the diamond); still in Calcul while the search runs.
    Jouabilite jouabilite(const analyse::Grille& grille);
    // Calcul while some board is still searched (every one missing is then asked for).
    Jouabilite jouabilite(const Bibliotheque& bibliotheque);
    // Whether a search has ended since the last call: the strip has new figures to show.
    bool nouveautes();
    // Whether some search is asked for or under way.
    bool occupe();

private:
    struct Demande {
        std::string cle;
        analyse::Grille grille;
        bool montree;
        // Asked for by the board on screen: every figure.
        bool complet;
    };

    // What the editor and the searching thread share; the thread holds it as long as it runs.
    struct Partage {
        std::mutex verrou;
        std::condition_variable reveil;
        // Figures are never changed once in: a pointer to them stays valid without the lock.
        std::unordered_map<std::string, Avis> avis;
        std::unordered_map<std::string, Avis> enFond;
        std::deque<Demande> demandes;
        // Boards asked for by the overview or a save, queued or under way: never queued twice.
        std::unordered_set<std::string> gardees;
        // The board being searched, and whether for every figure; empty between two searches.
        std::string enCours;
        bool enCoursComplet = false;
        bool fini = false;
        bool nouveau = false;
    };

    const Avis* chercher(const analyse::Grille& grille, bool montree);
    static void travailler(std::shared_ptr<Partage> partage);

    std::shared_ptr<Partage> partage;
    // Joined when the editor ends: a search still running is finished, not cut off by the end
    // of the process (Wine then reports the editor killed).
    std::thread chercheur;
};
