/*
 * Works out the route each pawn takes on a board, and which cells of it deserve a mark.
 * tracerRoutes finds the two starts, builds one terrain for both, and has suivre walk each pawn by
 * asking for a plan, pressing its first direction and carrying the new state into the next turn.
 * The two routes are then compared to place the marks. If the starts are not found or there are
 * too many objects, the result stays empty.
 */
#include "editeur/Routes.hpp"

#include "analyse/Recherche.hpp"
#include "enums.hpp"
#include "plateau/Regle.hpp"

#include <algorithm>
#include <bit>

namespace {

// A route never has more presses than the board has states to pass; this only bounds a walk.
constexpr int pressionsMax = 4 * analyse::nbCases;

bool sur(const std::vector<int>& route, int k) {
    return std::find(route.begin(), route.end(), k) != route.end();
}

// One pawn's route, its first shortest direction at every press; the mines it clears go to
// `deminees`.
std::vector<int> suivre(analyse::Terrain& terrain, const int departs[2], int joueur,
                        std::vector<int>& deminees) {
    std::vector<int> route{departs[joueur]};
    int cas = departs[joueur];
    int cles = 0;
    std::uint32_t masque = 0;
    for (int n = 0; n < pressionsMax; ++n) {
        const analyse::Plan plan = terrain.planifier(joueur, cas, cles, masque);
        // With no way through, or a search given up, the route is empty rather than cut short.
        if (plan.distance >= analyse::distanceInfinie || plan.premiers == 0 || terrain.abandon) {
            return {};
        }
        // Takes the lowest direction set: 0110 in binary gives 1. The zero case was ruled out
        // above.
        const int d = std::countr_zero(plan.premiers);
        const analyse::Pression p = terrain.presser(joueur, cas, cles, masque, d);
        if (p.issue == analyse::Pression::Point) {
            // The press that scores ends the walk, so the goal's cell is worked out from the
            // direction and added as the last one.
            const plateau::Voisine v =
                plateau::voisine(cas / analyse::nbColonnes, cas % analyse::nbColonnes,
                                 static_cast<plateau::Direction>(d));
            route.push_back(v.ligne * analyse::nbColonnes + v.colonne);
            return route;
        }
        // A key spent, say from 1 to 0, is the sign that this press cleared a mine.
        if (p.cles < cles) {
            deminees.push_back(p.cas);
        }
        route.push_back(p.cas);
        cas = p.cas;
        cles = p.cles;
        masque = p.masque;
    }
    return {};
}

} // namespace

Routes tracerRoutes(const analyse::Grille& grille, const analyse::Course& course) {
    Routes routes;
    int departs[2];
    if (!analyse::trouverDeparts(grille, departs)) {
        return routes;
    }
    analyse::Terrain terrain(grille, departs, analyse::nbEtatsCourseMax);
    if (terrain.objets() > analyse::nbObjetsMax) {
        return routes;
    }
    std::array<std::vector<int>, 2> deminees;
    for (int j = 0; j < 2; ++j) {
        routes.cases[j] = suivre(terrain, departs, j, deminees[j]);
    }
    for (const int k : routes.cases[0]) {
        if (grille[static_cast<std::size_t>(k)] == CLEF && sur(routes.cases[1], k) &&
            std::none_of(routes.marques.begin(), routes.marques.end(),
                         [k](const Routes::Marque& m) { return m.cas == k; })) {
            routes.marques.push_back({k, Routes::Enjeu::ClefDisputee});
        }
    }
    for (int j = 0; j < 2; ++j) {
        // Cleared mines are marked only when the race says that they helped the other pawn.
        for (const int k : course.deminePourAutre[j] ? deminees[j] : std::vector<int>{}) {
            routes.marques.push_back({k, Routes::Enjeu::MineOuverte});
        }
    }
    return routes;
}
