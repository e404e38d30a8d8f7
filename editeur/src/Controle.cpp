/*
 * Judges whether boards can be played and saved, with the long searches run on one worker thread
 * so that askers get an answer at once. They go through chercher, which returns stored figures, or
 * queues a request and returns null. travailler takes requests from the front, analyses with the
 * lock released and stores the result in avis (full) or enFond (without replays and routes). What
 * the threads share sits in Partage, under verrou. The caller polls nouveautes and then asks
 * again, and juger turns a board and its figures into a verdict.
 */
#include "editeur/Controle.hpp"

#include "analyse/Bilan.hpp"
#include "editeur/Bibliotheque.hpp"
#include "enums.hpp"

#include <algorithm>
#include <utility>

// partage has to exist before chercheur starts, since the thread is handed a shared pointer to it.
// Members are initialised in the order the class declares them, so that order matters.
Controle::Controle()
    : partage(std::make_shared<Partage>()), chercheur(&Controle::travailler, partage) {}

Controle::~Controle() {
    {
        const std::lock_guard garde(partage->verrou);
        // Set under the lock, so that the worker cannot test its predicate, miss the change and
        // then sleep through the wake-up. Waiting requests are dropped, but an analysis under way
        // runs to its end before join returns.
        partage->fini = true;
        partage->demandes.clear();
    }
    partage->reveil.notify_all();
    chercheur.join();
}

const Controle::Avis* Controle::avis(const analyse::Grille& grille) {
    return chercher(grille, true);
}

const Controle::Avis* Controle::chercher(const analyse::Grille& grille, bool montree) {
    std::string cle = analyse::ligneDe(grille);
    const std::lock_guard garde(partage->verrou);
    Partage& p = *partage;
    if (const auto trouve = p.avis.find(cle); trouve != p.avis.end()) {
        // The pointer is used after the lock is released, so stored entries must stay where they
        // are: nothing here erases or replaces one.
        return &trouve->second;
    }
    if (const auto trouve = p.enFond.find(cle); !montree && trouve != p.enFond.end()) {
        return &trouve->second;
    }
    // Every figure of the board under way lands where every asker looks.
    if (p.enCours == cle && (p.enCoursComplet || !montree)) {
        return nullptr;
    }
    // At most one board shown waits, first in the queue.
    auto enTete = [&p, &cle](bool montreeSeulement) {
        return !p.demandes.empty() && p.demandes.front().cle == cle &&
               (p.demandes.front().montree || !montreeSeulement);
    };
    if (montree) {
        // Only the board on screen now matters among those shown: the other was left.
        if (!p.demandes.empty() && p.demandes.front().montree && !enTete(true)) {
            p.demandes.pop_front();
        }
        if (enTete(false) && p.demandes.front().complet) {
            return nullptr;
        }
        // A board a save or the overview waits for stays asked for, now first.
        const bool gardee = p.gardees.contains(cle);
        p.demandes.push_front({std::move(cle), grille, !gardee, true});
    } else if (enTete(true)) {
        // The board on screen is also wanted by another asker: it loses its shown mark, so that
        // moving to another board no longer drops it, and gardees remembers that it is queued.
        p.demandes.front().montree = false;
        p.gardees.insert(std::move(cle));
    } else if (p.gardees.insert(cle).second) {
        p.demandes.push_back({std::move(cle), grille, false, false});
    }
    p.reveil.notify_all();
    return nullptr;
}

bool Controle::occupe() {
    const std::lock_guard garde(partage->verrou);
    return !partage->demandes.empty() || !partage->enCours.empty();
}

Controle::Jouabilite Controle::jouabilite(const analyse::Grille& grille) {
    // A board refused for what is seen is never searched.
    const Jouabilite vue = juger(grille, nullptr);
    return vue.etat == Jouabilite::Etat::Refuse ? vue : juger(grille, avis(grille));
}

Controle::Jouabilite Controle::juger(const analyse::Grille& grille, const Avis* a) {
    using Etat = Jouabilite::Etat;
    for (const int joueur : {JOUEUR1, JOUEUR2}) {
        const auto n = std::count(grille.begin(), grille.end(), joueur);
        if (n != 1) {
            return {Etat::Refuse, (n == 0 ? "aucun départ pour le joueur "
                                          : "plusieurs départs pour le joueur ") +
                                      std::to_string(joueur)};
        }
    }
    if (std::find(grille.begin(), grille.end(), static_cast<int>(DIAMANT)) == grille.end()) {
        return {Etat::Refuse, "aucun diamant"};
    }
    if (a == nullptr) {
        return {Etat::Calcul, ""};
    }
    // A player who cannot score is proven; a search that could not end proves nothing.
    Jouabilite verdict{Etat::Jouable, ""};
    for (int j = 0; j < 2; ++j) {
        // Impossible returns at once, even when player 1 was NonJuge: a proven refusal outweighs
        // an unfinished search.
        switch (a->rapport.recherches[j].issue) {
        case analyse::Issue::Atteint:
            break;
        case analyse::Issue::Impossible:
            return {Etat::Refuse, "le joueur " + std::to_string(j + 1) + " ne peut pas marquer"};
        case analyse::Issue::TropDObjets:
            verdict = {Etat::NonJuge, "plus de " + std::to_string(analyse::nbObjetsMax) +
                                          " clefs et mines à portée"};
            break;
        case analyse::Issue::TropDEtats:
            verdict = {Etat::NonJuge, "recherche trop longue"};
            break;
        }
    }
    return verdict;
}

Controle::Jouabilite Controle::jouabilite(const Bibliotheque& bibliotheque) {
    // Every board missing is asked for at once, so that the save waits for one round only.
    bool manque = false;
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        // chercher stands before the || so that it runs for each board; the other way round, the
        // first one missing would stop the later requests.
        manque = chercher(bibliotheque.grille(n), false) == nullptr || manque;
    }
    if (manque) {
        return {};
    }
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        const analyse::Grille g = bibliotheque.grille(n);
        // The figures were all found in the first pass and none is removed since. A board that
        // could not be judged does not stop a save; the first refused one does.
        Jouabilite j = juger(g, chercher(g, false));
        if (j.etat == Jouabilite::Etat::Refuse) {
            j.plateau = n;
            return j;
        }
    }
    return {Jouabilite::Etat::Jouable, ""};
}

namespace {

// Races kept for the replay, of those the slower pawn wins and of those it loses.
constexpr int rejeuxGardes = 4;

// Keeps races in journal order, up to four of each kind, and drops those without a winner (gagnant
// below 0). With six won by the faster pawn and two by the slower, four and two remain.
std::vector<analyse::CourseJouee> garderRejeux(std::vector<analyse::CourseJouee> journal) {
    std::vector<analyse::CourseJouee> gardes;
    int nb[2] = {};
    for (analyse::CourseJouee& course : journal) {
        const int gagnee = course.gagnant == course.lent ? 1 : 0;
        if (course.gagnant >= 0 && nb[gagnee] < rejeuxGardes) {
            ++nb[gagnee];
            gardes.push_back(std::move(course));
        }
    }
    return gardes;
}

} // namespace

Controle::Avis Controle::analyser(const analyse::Grille& grille) {
    Avis avis{analyse::analyserGrille(grille), {}, {}, {}, {}};
    const analyse::Rapport& r = avis.rapport;
    // The race is simulated when both players were searched and both can score; otherwise course,
    // duels, rejeux and routes stay as built above.
    if (r.cherche[0] && r.cherche[1] && r.recherches[0].issue == analyse::Issue::Atteint &&
        r.recherches[1].issue == analyse::Issue::Atteint) {
        std::vector<analyse::CourseJouee> journal;
        avis.course = analyse::analyserCourse(grille, avis.duels, &journal);
        avis.rejeux = garderRejeux(std::move(journal));
        avis.routes = tracerRoutes(grille, avis.course);
    }
    return avis;
}

Controle::Avis Controle::analyserEnFond(const analyse::Grille& grille) {
    analyse::Bilan bilan = analyse::analyser(grille, nullptr, true);
    return {std::move(bilan.rapport), bilan.course, bilan.duels, {}, {}};
}

bool Controle::nouveautes() {
    const std::lock_guard garde(partage->verrou);
    return std::exchange(partage->nouveau, false);
}

void Controle::travailler(std::shared_ptr<Partage> partage) {
    Partage& p = *partage;
    std::unique_lock garde(p.verrou);
    for (;;) {
        p.reveil.wait(garde, [&p] { return p.fini || !p.demandes.empty(); });
        if (p.fini) {
            return;
        }
        Demande demande = std::move(p.demandes.front());
        p.demandes.pop_front();
        // Asked for twice, once shown and once kept: the figures may be in already.
        if (p.avis.contains(demande.cle) || (!demande.complet && p.enFond.contains(demande.cle))) {
            continue;
        }
        p.enCours = demande.cle;
        p.enCoursComplet = demande.complet;
        garde.unlock();
        Avis avis = demande.complet ? analyser(demande.grille) : analyserEnFond(demande.grille);
        garde.lock();
        // Both lines need demande.cle before it is moved away below. The whole change happens
        // under one lock, so no asker finds the board neither under way nor stored.
        p.gardees.erase(demande.cle);
        p.enCours.clear();
        (demande.complet ? p.avis : p.enFond).emplace(std::move(demande.cle), std::move(avis));
        p.nouveau = true;
    }
}
