#include "Course.hpp"

#include "Recherche.hpp"
#include "Regle.hpp"
#include "enums.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace analyse {

namespace {

constexpr int infini = 1 << 20;

// The cell next to `k` in direction `d` (up, down, left, right), or -1 off the board.
int voisine(int k, int d) {
    static constexpr int dLigne[] = {-1, 1, 0, 0};
    static constexpr int dColonne[] = {0, 0, -1, 1};
    const int ligne = k / nbColonnes + dLigne[d];
    const int colonne = k % nbColonnes + dColonne[d];
    if (ligne < 0 || ligne >= nbLignes || colonne < 0 || colonne >= nbColonnes) {
        return -1;
    }
    return ligne * nbColonnes + colonne;
}

// One press of one pawn: where it ends, its keys, and the key and mine cells taken over by
// either pawn (bit i for the i-th such cell in reading order).
struct Pression {
    enum { Bloquee, Point, Faite } issue = Bloquee;
    int cas = 0;
    int cles = 0;
    std::uint32_t masque = 0;
};

// A pawn's best plan on the board as it stands.
struct Plan {
    int distance = infini;
    unsigned premiers = 0; // bit d: some shortest route starts in direction d
    long routes = 0;
};

// Open addressing over 32-bit states, emptied in constant time: the searches run by the
// thousand, and a general-purpose map spends more on its nodes than the search on its states.
template <typename Valeur> class Table {
public:
    void vider() {
        if (++tampon == 0) {
            std::fill(tampons.begin(), tampons.end(), 0u);
            tampon = 1;
        }
        taille = 0;
    }
    // The value of `cle`, inserted as `valeur` when absent; `nouveau` says which.
    Valeur& inserer(std::uint32_t cle, const Valeur& valeur, bool& nouveau) {
        if (2 * (taille + 1) > cles.size()) {
            agrandir();
        }
        std::size_t i = place(cle);
        nouveau = tampons[i] != tampon;
        if (nouveau) {
            tampons[i] = tampon;
            cles[i] = cle;
            valeurs[i] = valeur;
            ++taille;
        }
        return valeurs[i];
    }
    Valeur& operator[](std::uint32_t cle) { return valeurs[place(cle)]; }

private:
    std::size_t place(std::uint32_t cle) const {
        const std::size_t masque = cles.size() - 1;
        std::size_t i = (cle * 0x9e3779b1u) & masque;
        while (tampons[i] == tampon && cles[i] != cle) {
            i = (i + 1) & masque;
        }
        return i;
    }
    void agrandir() {
        std::vector<std::uint32_t> anciennesCles(std::max<std::size_t>(1024, 2 * cles.size()));
        std::vector<Valeur> anciennesValeurs(anciennesCles.size());
        std::vector<std::uint32_t> anciensTampons(anciennesCles.size(), 0u);
        anciennesCles.swap(cles);
        anciennesValeurs.swap(valeurs);
        anciensTampons.swap(tampons);
        const std::uint32_t ancien = tampon;
        tampon = 1;
        for (std::size_t i = 0; i < anciennesCles.size(); ++i) {
            if (anciensTampons[i] == ancien) {
                const std::size_t j = place(anciennesCles[i]);
                tampons[j] = tampon;
                cles[j] = anciennesCles[i];
                valeurs[j] = anciennesValeurs[i];
            }
        }
    }

    std::vector<std::uint32_t> cles;
    std::vector<Valeur> valeurs;
    std::vector<std::uint32_t> tampons; // a slot is full when it holds the current stamp
    std::uint32_t tampon = 1;
    std::size_t taille = 0;
};

// The board with its key and mine cells numbered, and every pawn's plan on it, remembered.
class Terrain {
public:
    Terrain(const Grille& grille, const int departs[2]) : grille(grille) {
        objet.fill(-1);
        for (int k = 0; k < nbCases; ++k) {
            if (grille[k] == MINE || grille[k] == CLEF) {
                if (nbObjets < 32) {
                    (grille[k] == MINE ? masqueMines : masqueClefs) |= 1u << nbObjets;
                    objet[k] = nbObjets;
                }
                ++nbObjets;
            }
        }
        this->departs[0] = departs[0];
        this->departs[1] = departs[1];
    }

    int objets() const { return nbObjets; }
    // Whether a key is still on the board.
    bool resteClef(std::uint32_t masque) const { return (masqueClefs & ~masque) != 0; }

    // The game's move rule for pawn `joueur` (0 or 1).
    Pression presser(int joueur, int cas, int cles, std::uint32_t masque, int d) const {
        Pression p;
        const int cible = voisine(cas, d);
        if (cible < 0) {
            return p;
        }
        const int o = objet[cible];
        // A cell taken over holds a player's number: floor.
        const int code = o >= 0 && ((masque >> o) & 1u) != 0 ? VIDE : grille[cible];
        p.issue = Pression::Faite;
        p.cas = cible;
        p.cles = cles;
        p.masque = masque;
        switch (effetDeplacement(code, cles)) {
        case Effet::Bloque:
            p.issue = Pression::Bloquee;
            break;
        case Effet::Point:
            p.issue = Pression::Point;
            break;
        case Effet::RetourDepart:
            p.cas = departs[joueur];
            break;
        case Effet::Deminage:
            p.cles = cles - 1;
            p.masque = masque | 1u << o;
            break;
        case Effet::PriseClef:
            p.cles = cles + 1;
            p.masque = masque | 1u << o;
            break;
        case Effet::Pas:
            break;
        }
        return p;
    }

    // Breadth-first over (cell, cells taken over) for one pawn alone from where it stands,
    // finishing the level where a diamond is first reached.
    Plan planifier(int joueur, int cas, int cles, std::uint32_t masque) {
        const std::uint64_t cle = static_cast<std::uint64_t>(joueur) |
                                  static_cast<std::uint64_t>(cas) << 1 |
                                  static_cast<std::uint64_t>(std::min(cles, 63)) << 9 |
                                  static_cast<std::uint64_t>(masque) << 15;
        if (const auto it = plans.find(cle); it != plans.end()) {
            return it->second;
        }
        Plan plan;
        noeuds.vider();
        courant.assign(1, etatDe(cas, masque));
        bool nouveau = false;
        noeuds.inserer(courant.front(), {0, 1, 0}, nouveau);
        for (int niveau = 0; !courant.empty() && plan.distance == infini && !abandon; ++niveau) {
            suivant.clear();
            for (const std::uint32_t u : courant) {
                const Noeud n = noeuds[u];
                const std::uint32_t masqueU = u >> 8;
                const std::uint32_t pris = masqueU & ~masque;
                const int clesU =
                    cles + std::popcount(pris & masqueClefs) - std::popcount(pris & masqueMines);
                // With a key for every mine left, more keys change nothing for this pawn.
                const bool assezDeClefs = clesU >= std::popcount(masqueMines & ~masqueU);
                for (int d = 0; d < 4; ++d) {
                    Pression p = presser(joueur, static_cast<int>(u & 0xffu), clesU, masqueU, d);
                    const unsigned premiers = niveau == 0 ? 1u << d : n.premiers;
                    if (p.issue == Pression::Bloquee) {
                        continue;
                    }
                    if (p.issue == Pression::Point) {
                        plan.distance = niveau + 1;
                        plan.premiers |= premiers;
                        plan.routes = std::min(nbRoutesMax, plan.routes + n.routes);
                        continue;
                    }
                    if (p.cles > clesU && assezDeClefs) {
                        p.masque = masqueU;
                    }
                    const std::uint32_t v = etatDe(p.cas, p.masque);
                    Noeud& noeud =
                        noeuds.inserer(v, Noeud{niveau + 1, n.routes, premiers}, nouveau);
                    if (nouveau) {
                        suivant.push_back(v);
                        if (++etats > nbEtatsCourseMax) {
                            abandon = true;
                            return plan;
                        }
                    } else if (noeud.niveau == niveau + 1) {
                        noeud.premiers |= premiers;
                        noeud.routes =
                            static_cast<int>(std::min<long>(nbRoutesMax, noeud.routes + n.routes));
                    }
                }
            }
            courant.swap(suivant);
        }
        if (abandon) {
            return plan;
        }
        plans.emplace(cle, plan);
        return plan;
    }

    long etats = 0;
    bool abandon = false;

private:
    struct Noeud {
        int niveau;
        int routes; // at most nbRoutesMax
        unsigned premiers;
    };
    static std::uint32_t etatDe(int cas, std::uint32_t masque) {
        return masque << 8 | static_cast<std::uint32_t>(cas);
    }

    const Grille& grille;
    std::array<int, nbCases> objet;
    int nbObjets = 0;
    std::uint32_t masqueClefs = 0;
    std::uint32_t masqueMines = 0;
    int departs[2];
    std::unordered_map<std::uint64_t, Plan> plans;
    Table<Noeud> noeuds;
    std::vector<std::uint32_t> courant;
    std::vector<std::uint32_t> suivant;
};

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
    // A key taken that the other then misses, or a mine cleared that shortens its way.
    void noterEffetSurAutre(const EtatCourse& e, int j, const Pression& p, int avant) {
        const int autre = 1 - j;
        const int apres = terrain.planifier(autre, e.cas[autre], e.cles[autre], p.masque).distance;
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
    std::array<bool, nbCases> vu{};
    bool clef = false;
    for (bool mines = false;; mines = true) {
        std::vector<int> file;
        for (int k = 0; k < nbCases; ++k) {
            if (vu[k] || k == depart) {
                vu[k] = true;
                file.push_back(k);
            }
        }
        for (std::size_t n = 0; n < file.size(); ++n) {
            clef = clef || grille[file[n]] == CLEF;
            for (int d = 0; d < 4; ++d) {
                const int v = voisine(file[n], d);
                if (v >= 0 && !vu[v] && grille[v] != CAISSE && grille[v] != DIAMANT &&
                    (grille[v] != MINE || mines)) {
                    vu[v] = true;
                    file.push_back(v);
                }
            }
        }
        if (mines || !clef) {
            return vu;
        }
    }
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

RoleClefs roleClefs(const Grille& grille, const int departs[2], const int coups[2]) {
    if (std::find(grille.begin(), grille.end(), static_cast<int>(CLEF)) == grille.end()) {
        return RoleClefs::SansClef;
    }
    Grille sansClef = grille;
    std::replace(sansClef.begin(), sansClef.end(), static_cast<int>(CLEF), static_cast<int>(VIDE));
    Terrain terrain(sansClef, departs);
    RoleClefs role = RoleClefs::Inutiles;
    for (int j = 0; j < 2; ++j) {
        const int sans = terrain.planifier(j, departs[j], 0, 0).distance;
        if (sans > coups[j] && sans < infini) {
            return RoleClefs::Raccourci;
        }
        if (sans == infini) {
            role = RoleClefs::Porte;
        }
    }
    return role;
}

} // namespace

Course analyserCourse(const Grille& grille) {
    Course course;
    int departs[2] = {-1, -1};
    bool diamant = false;
    for (int k = 0; k < nbCases; ++k) {
        if (grille[k] == JOUEUR1 || grille[k] == JOUEUR2) {
            int& depart = departs[grille[k] - JOUEUR1];
            if (depart >= 0) {
                return course; // a doubled start: no race to judge
            }
            depart = k;
        }
        diamant = diamant || grille[k] == DIAMANT;
    }
    if (departs[0] < 0 || departs[1] < 0 || !diamant) {
        return course;
    }
    Terrain terrain(grille, departs);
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
    course.clefs = roleClefs(grille, departs, course.coups);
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
    return course;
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
    return "trop grande";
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
    return "course trop grande pour être jugée";
}

} // namespace analyse
