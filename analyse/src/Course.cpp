#include "analyse/Course.hpp"

#include "analyse/Diagnostic.hpp"
#include "analyse/Duel.hpp"
#include "analyse/Recherche.hpp"
#include "plateau/Regle.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

// The cell codes and move rules.
using namespace plateau;

namespace analyse {

namespace {

constexpr int infini = distanceInfinie;

// Both pawns and the board between two presses.
struct EtatCourse {
    int cas[2];
    int cles[2];
    std::uint32_t masque;
    int aPresser; // the pawn whose press comes next
};

// The race played by sensible pawns, one pawn pressing first at every step.
class Partie {
public:
    Partie(Terrain& terrain, Course& course, int premier)
        : terrain(terrain), course(course), premier(premier) {}

    // Whether the pawn pressing first can force the win from `e`, whatever shortest routes the
    // other takes. Every sensible state is visited, so the figures see every branch.
    bool resoudre(const EtatCourse& e) {
        const std::uint64_t cle = static_cast<std::uint64_t>(e.cas[0]) |
                                  static_cast<std::uint64_t>(e.cas[1]) << 8 |
                                  static_cast<std::uint64_t>(std::min(e.cles[0], 31)) << 16 |
                                  static_cast<std::uint64_t>(std::min(e.cles[1], 31)) << 21 |
                                  static_cast<std::uint64_t>(e.aPresser) << 26 |
                                  static_cast<std::uint64_t>(e.masque) << 27;
        if (const auto it = vus.find(cle); it != vus.end()) {
            return it->second;
        }
        if (terrain.abandon || ++terrain.etats > nbEtatsCourseMax) {
            terrain.abandon = true;
            return false;
        }
        const Plan plans[2] = {terrain.planifier(0, e.cas[0], e.cles[0], e.masque),
                               terrain.planifier(1, e.cas[1], e.cles[1], e.masque)};
        const int j = e.aPresser;
        const int autre = 1 - j;
        if (plans[0].distance == infini && plans[1].distance == infini) {
            course.impasse = true;
            vus.emplace(cle, false);
            return false;
        }
        // A pawn on its way presses along one of its shortest routes. A pawn with no way to
        // score may still spoil the other's race by taking a key it needs: it stands still or
        // walks anywhere, whichever keeps the other from winning.
        const bool bloque = plans[j].distance == infini;
        const bool flane = bloque && terrain.resteClef(e.masque);
        // The first pawn chooses its press; the other may make any of its own.
        const bool choisit = j == premier;
        bool gagne = !choisit;
        auto noter = [&](bool issue) { gagne = choisit ? gagne || issue : gagne && issue; };
        if (bloque) {
            EtatCourse n = e;
            n.aPresser = autre;
            noter(resoudre(n));
        }
        for (int d = 0; d < 4; ++d) {
            if (bloque ? !flane : ((plans[j].premiers >> d) & 1u) == 0) {
                continue;
            }
            const Pression p = terrain.presser(j, e.cas[j], e.cles[j], e.masque, d);
            if (p.issue == Pression::Bloquee) {
                continue;
            }
            if (p.issue == Pression::Point) {
                // The loser's arrival minus the winner's, on the board as it stands when the
                // winner scores: in this step the loser has pressed already unless the winner
                // presses first.
                const int reste = plans[autre].distance;
                course.ecart = std::max(
                    course.ecart, reste >= infini ? ecartSansFin : reste - (j == premier ? 1 : 0));
                noter(j == premier);
                continue;
            }
            EtatCourse n = e;
            n.cas[j] = p.cas;
            n.cles[j] = p.cles;
            n.masque = p.masque;
            n.aPresser = autre;
            if (p.masque != e.masque && !bloque) {
                noterEffetSurAutre(e, j, p, plans[autre].distance);
            }
            noter(resoudre(n));
        }
        vus.emplace(cle, gagne);
        return gagne;
    }

private:
    // A key taken or a mine cleared that changes the other's best arrival: a key it then
    // misses, a mine that shortens its way.
    void noterEffetSurAutre(const EtatCourse& e, int j, const Pression& p, int avant) {
        const int autre = 1 - j;
        const int apres = terrain.planifier(autre, e.cas[autre], e.cles[autre], p.masque).distance;
        if (apres != avant) {
            course.changeAutre[j] = true;
        }
        if (p.cles > e.cles[j] && apres > avant) {
            course.prendClefAutre[j] = true;
        }
        if (p.cles < e.cles[j] && apres < avant) {
            course.deminePourAutre[j] = true;
        }
    }

    Terrain& terrain;
    Course& course;
    const int premier;
    std::unordered_map<std::uint64_t, bool> vus;
};

// The cells a pawn can walk to before scoring: crates and diamonds stop it, and mines too until
// it finds a key on its way.
std::array<bool, nbCases> zone(const Grille& grille, int depart) {
    const unsigned arrets = arret(CAISSE) | arret(DIAMANT);
    Distances d = distancesCases(grille, {depart}, arrets | arret(MINE));
    for (int k = 0; k < nbCases; ++k) {
        if (d[k] > 0 && grille[k] == CLEF) {
            d = distancesCases(grille, {depart}, arrets);
            break;
        }
    }
    std::array<bool, nbCases> vu{};
    for (int k = 0; k < nbCases; ++k) {
        vu[k] = d[k] >= 0;
    }
    return vu;
}

int distanceDroite(const Grille& grille, int depart) {
    int meilleure = infini;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == DIAMANT) {
            meilleure = std::min(meilleure, std::abs(k / nbColonnes - depart / nbColonnes) +
                                                std::abs(k % nbColonnes - depart % nbColonnes));
        }
    }
    return meilleure;
}

// The race, and the played races on its terrain when `duels` is given and the race ended
// within its bound (`joues` then says so).
Course jouerCourse(const Grille& grille, Duels* duels, std::vector<CourseJouee>* journal,
                   bool& joues) {
    Course course;
    int departs[2];
    if (!trouverDeparts(grille, departs) ||
        std::find(grille.begin(), grille.end(), DIAMANT) == grille.end()) {
        return course;
    }
    Terrain terrain(grille, departs, nbEtatsCourseMax);
    if (terrain.objets() > nbObjetsMax) {
        course.verdict = VerdictCourse::TropGrand;
        return course;
    }
    for (int j = 0; j < 2; ++j) {
        const Plan plan = terrain.planifier(j, departs[j], 0, 0);
        course.coups[j] = plan.distance == infini ? -1 : plan.distance;
        course.routes[j] = plan.routes;
        course.ligneDroite =
            course.ligneDroite || plan.distance == distanceDroite(grille, departs[j]);
    }
    const auto zone1 = zone(grille, departs[0]);
    const auto zone2 = zone(grille, departs[1]);
    for (int k = 0; k < nbCases; ++k) {
        course.seRencontrent = course.seRencontrent || (zone1[k] && zone2[k]);
        course.clefImprenable =
            course.clefImprenable || (grille[k] == CLEF && !zone1[k] && !zone2[k]);
    }
    if (terrain.abandon) {
        course.verdict = VerdictCourse::TropGrand;
        course.etats = terrain.etats;
        return course;
    }
    if (course.coups[0] < 0 || course.coups[1] < 0) {
        course.etats = terrain.etats;
        return course;
    }
    course.clefs = roleClefs(grille, departs, course.coups, nbEtatsCourseMax);
    for (int premier = 0; premier < 2; ++premier) {
        Partie partie(terrain, course, premier);
        course.gagneEnTete[premier] =
            partie.resoudre({{departs[0], departs[1]}, {0, 0}, 0, premier});
    }
    course.etats = terrain.etats;
    if (terrain.abandon) {
        course.verdict = VerdictCourse::TropGrand;
    } else if (course.impasse) {
        course.verdict = VerdictCourse::Impasse;
    } else if (!course.gagneEnTete[0] || !course.gagneEnTete[1]) {
        course.verdict = VerdictCourse::Avantage;
    } else {
        course.verdict = VerdictCourse::Equitable;
    }
    if (duels != nullptr && !terrain.abandon) {
        // The played races get the whole bound of states, as on a terrain of their own.
        terrain.etats = 0;
        *duels = simulerDuels(terrain, departs, nbDuels, journal);
        joues = true;
    }
    return course;
}

} // namespace

Course analyserCourse(const Grille& grille) {
    bool joues = false;
    return jouerCourse(grille, nullptr, nullptr, joues);
}

Course analyserCourse(const Grille& grille, Duels& duels, std::vector<CourseJouee>* journal) {
    bool joues = false;
    const Course course = jouerCourse(grille, &duels, journal, joues);
    if (!joues) {
        duels = simulerDuels(grille, nbDuels, journal);
    }
    return course;
}

std::string decrireEcart(int ecart) {
    return ecart >= ecartSansFin ? "sans fin (le perdant ne peut plus marquer)" : coups(ecart);
}

bool equitableEnCourse(const Course& course) {
    return course.verdict == VerdictCourse::Equitable;
}

const char* nomVerdict(VerdictCourse verdict) {
    switch (verdict) {
    case VerdictCourse::Equitable:
        return "équitable";
    case VerdictCourse::Impasse:
        return "impasse";
    case VerdictCourse::Avantage:
        return "avantage";
    case VerdictCourse::Injouable:
        return "injouable";
    case VerdictCourse::TropGrand:
        break;
    }
    return "non jugée";
}

const char* nomRoleClefs(RoleClefs role) {
    switch (role) {
    case RoleClefs::SansClef:
        return "sans clef";
    case RoleClefs::Inutiles:
        return "inutiles";
    case RoleClefs::Raccourci:
        return "raccourci";
    case RoleClefs::Porte:
        break;
    }
    return "porte";
}

std::string resumeCourse(const Course& course) {
    switch (course.verdict) {
    case VerdictCourse::Equitable: {
        std::string phrase = "course équitable : le plus rapide gagne";
        if (course.prendClefAutre[0] || course.prendClefAutre[1]) {
            phrase += ", clef disputée";
        }
        if (course.deminePourAutre[0] || course.deminePourAutre[1]) {
            phrase += ", mine déminée pour l'autre";
        }
        return phrase;
    }
    case VerdictCourse::Impasse:
        return "course en impasse : aucun joueur ne peut marquer sans offrir la victoire à l'autre";
    case VerdictCourse::Avantage:
        if (course.gagneEnTete[0] != course.gagneEnTete[1]) {
            return std::string("course à l'avantage du joueur ") +
                   (course.gagneEnTete[0] ? "1" : "2") +
                   " : l'autre perd même en jouant le premier";
        }
        return "course sans maître : aucun joueur ne peut forcer la victoire, même en jouant le "
               "premier";
    case VerdictCourse::Injouable:
        return "course injouable : un départ ou le diamant manque, ou un joueur ne peut pas "
               "marquer";
    case VerdictCourse::TropGrand:
        break;
    }
    return "course non jugée : trop de clefs et de mines à portée ou trop d'états pour la juger";
}

} // namespace analyse
