#include "verifier/Verification.hpp"

#include "analyse/Analyse.hpp"
#include "plateau/Dossier.hpp"
#include "plateforme/Fichiers.hpp"

#include <algorithm>
#include <ostream>

namespace verif {

namespace {

using namespace analyse;

std::string decrireFigure(const Recherche& r) {
    switch (r.issue) {
    case Issue::Atteint:
        return coups(r.coups);
    case Issue::Impossible:
        return "ne peut pas marquer";
    case Issue::TropDObjets:
    case Issue::TropDEtats:
        break;
    }
    return "non calculé";
}

std::string pourcent(long n, long total) {
    return std::to_string(total == 0 ? 0 : (n * 100 + total / 2) / total) + " %";
}

void afficherFigures(const Figures& f, std::ostream& sortie) {
    const int total = f.nbCorrectes;
    sortie << "figures sur " << total << " plateaux jouables et équitables :\n";
    sortie << "  symétries :";
    for (const Symetrie s : lesSymetries) {
        const int n = f.parSymetrie[static_cast<int>(s)];
        sortie << ' ' << nomSymetrie(s) << ' ' << n << " (" << pourcent(n, total) << "),";
    }
    sortie << " aucune " << total - f.nbSymetriques << '\n';
    sortie << "  clefs utiles : " << f.nbClefsComptent << " (" << pourcent(f.nbClefsComptent, total)
           << ")\n";
    if (total > 0) {
        const int moins = f.parCoups.begin()->first;
        const int plus = f.parCoups.rbegin()->first;
        sortie << "  longueurs : de " << coups(moins) << " à " << coups(plus) << " ; 30 coups ou "
               << "plus : " << f.auMoins(30) << " (" << pourcent(f.auMoins(30), total) << ")\n";
        for (int debut = moins / 5 * 5; debut <= plus; debut += 5) {
            const int n = f.dansBande(debut);
            sortie << "    " << debut << " à " << debut + 4 << " coups : " << n << " ("
                   << pourcent(n, total) << ")\n";
        }
    }
    sortie << "  doublons : " << f.doublons.size() << '\n';
    const int courses = f.nbCourses;
    // "titre : a 3 (1 %), b 5 (2 %)" over every value of an enumeration.
    auto repartition = [&](const char* titre, const auto& valeurs, const int* nombres, auto nom) {
        sortie << titre << " :";
        for (const auto v : valeurs) {
            const int n = nombres[static_cast<int>(v)];
            sortie << (v == valeurs[0] ? " " : ", ") << nom(v) << ' ' << n << " ("
                   << pourcent(n, courses) << ')';
        }
        sortie << '\n';
    };
    repartition("  course à deux (voir doc/course.md)", lesVerdicts, f.parVerdict, nomVerdict);
    auto ligne = [&](const char* nom, int n) {
        sortie << "    " << nom << " : " << n << " (" << pourcent(n, courses) << ")\n";
    };
    ligne("un seul plus court chemin", f.nbUneRoute);
    ligne("pions qui ne peuvent pas se rencontrer", f.nbSepares);
    ligne("course en ligne droite", f.nbLigneDroite);
    repartition("    clefs", lesRolesClefs, f.parRoleClefs, nomRoleClefs);
    ligne("clef disputée", f.nbClefDisputee);
    ligne("mine déminée pour l'autre", f.nbMineOfferte);
    ligne("interaction (une clef prise ou une mine déminée change l'arrivée de l'autre)",
          f.nbInteragit);
    sortie << "    écart du gagnant : au plus " << decrireEcart(f.ecartMax) << " ; plus de "
           << coups(ecartMaxLivre) << " : " << f.nbEcartTropGrand << " ("
           << pourcent(f.nbEcartTropGrand, courses) << ")\n";
    ligne("clef que personne ne peut prendre", f.nbClefImprenable);
    sortie
        << "  courses jouées, un joueur 10 % plus lent (voir doc/course.md) : le plus lent gagne "
        << pourcent(f.gagneesLent, f.coursesDuels) << " (" << f.gagneesLent << " sur "
        << f.coursesDuels << ")\n";
    sortie << "    plateaux où il gagne au moins une course sur quatre : " << f.nbPartContestee
           << " (" << pourcent(f.nbPartContestee, f.nbDuels) << ") ; disputés : " << f.nbContestees
           << " (" << pourcent(f.nbContestees, f.nbDuels) << ")\n";
}

// One board's race on one line: verdict, routes, meeting, dash, keys.
std::string decrireCourse(const Course& c) {
    const long routes = std::min(c.routes[0], c.routes[1]);
    std::string texte = resumeCourse(c) + " ; ";
    texte +=
        routes >= nbRoutesMax ? "au moins " + std::to_string(nbRoutesMax) : std::to_string(routes);
    texte += routes > 1 ? " plus courts chemins" : " seul plus court chemin";
    texte += c.seRencontrent ? " ; les pions peuvent se rencontrer"
                             : " ; les pions ne se rencontrent jamais";
    if (c.ligneDroite) {
        texte += " ; en ligne droite";
    }
    return texte + " ; clefs : " + nomRoleClefs(c.clefs);
}

// What one pawn does to the other's race: the interaction, the swing, keys out of reach.
std::string decrireInteraction(const Course& c) {
    std::string texte = c.interagit() ? "interaction : " : "sans interaction : ";
    texte += c.interagit() ? "une clef prise ou une mine déminée change l'arrivée de l'autre"
                           : "rien de ce que fait un pion ne change l'arrivée de l'autre";
    texte += " ; écart du gagnant : " + decrireEcart(c.ecart);
    if (c.clefImprenable) {
        texte += " ; une clef que personne ne peut prendre";
    }
    return texte;
}

std::string decrireDuels(const Course& c, const Duels& d) {
    if (d.courses == 0) {
        return "courses jouées, un joueur 10 % plus lent : personne ne marque";
    }
    return "courses jouées, un joueur 10 % plus lent : le plus lent en gagne " +
           pourcent(d.gagneesLent, d.courses) + " (" + std::to_string(d.gagneesLent) + " sur " +
           std::to_string(d.courses) + ")" + (estDispute(c, d) ? " ; course disputée" : "");
}

// What the command line asks for.
struct Options {
    bool details = false;
    bool figures = false;
    bool strict = false;
    std::string chemin;
};

// False, having said why, on an argument the checker does not take.
bool lireOptions(const std::vector<std::string>& arguments, Options& options,
                 std::ostream& erreurs) {
    for (const std::string& argument : arguments) {
        if (argument == "--details") {
            options.details = true;
        } else if (argument == "--figures") {
            options.figures = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument.empty() || argument.starts_with("-") || !options.chemin.empty()) {
            erreurs << "tarvelin_verifier : "
                    << (argument.empty() ? std::string(nomVide)
                                         : "argument inattendu : " + argument)
                    << "\nUtilisation : tarvelin_verifier [--details] [--figures] [--strict] "
                       "[fichier]\n";
            return false;
        } else {
            options.chemin = argument;
        }
    }
    if (options.chemin.empty()) {
        options.chemin = plateau::cheminBibliotheque;
    }
    return true;
}

// The analysis of each line the game reads.
struct Analyses {
    std::vector<Rapport> rapports;
    std::vector<Course> courses;
    std::vector<Duels> duels;
};

Analyses analyserLignes(const std::vector<LigneBrute>& lignes, int nbLues, const Options& o) {
    Analyses a;
    for (int n = 0; n < nbLues; ++n) {
        Bilan bilan = analyser(lignes[n]);
        // The races cost as much as the rest of the analysis: only where they are shown.
        a.duels.push_back(bilan.rapport.correct() && (o.details || o.figures)
                              ? simulerDuels(bilan.rapport.grille)
                              : Duels{});
        a.rapports.push_back(std::move(bilan.rapport));
        a.courses.push_back(bilan.course);
    }
    return a;
}

// Writes what is wrong with line n (and its details when asked); true when it is a good board.
bool signalerLigne(int n, const Analyses& a, const std::vector<int>& doublons, const Options& o,
                   std::ostream& sortie) {
    const Rapport& rapport = a.rapports[n];
    const Course& course = a.courses[n];
    auto signaler = [&](const std::string& message) {
        sortie << messageNumerote(n + 1, message) << '\n';
    };
    for (const Defaut& defaut : rapport.defauts) {
        signaler(defaut.message);
    }
    bool bonne = rapport.correct();
    if (o.strict && rapport.lisible && rapport.symetries == 0) {
        signaler("aucune symétrie (miroir, retournement ou demi-tour)");
        bonne = false;
    }
    if (o.strict && doublons[n] >= 0) {
        signaler("même plateau que la ligne " + std::to_string(doublons[n] + 1) +
                 " (à une symétrie ou un échange des joueurs près)");
        bonne = false;
    }
    if (o.strict && rapport.correct() && !equitableEnCourse(course)) {
        signaler("non équitable en course : " + resumeCourse(course));
        bonne = false;
    }
    if (o.strict && course.clefImprenable) {
        signaler("une clef que personne ne peut prendre (un leurre)");
        bonne = false;
    }
    if (o.details && rapport.cherche[0] && rapport.cherche[1]) {
        signaler("joueur 1 : " + decrireFigure(rapport.recherches[0]) +
                 ", joueur 2 : " + decrireFigure(rapport.recherches[1]));
    }
    if (o.details && rapport.correct()) {
        signaler(decrireCourse(course));
        signaler(decrireInteraction(course));
        signaler(decrireDuels(course, a.duels[n]));
    }
    return bonne;
}

} // namespace

int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
    Options options;
    if (!lireOptions(arguments, options, erreurs)) {
        return 2;
    }
    const std::string& chemin = options.chemin;
    std::vector<LigneBrute> lignes;
    std::string erreur;
    if (!lireFichier(chemin, lignes, erreur)) {
        erreurs << "tarvelin_verifier : " << erreur << '\n';
        return 2;
    }
    // The game stops at its capacity: what lies beyond is reported, not checked.
    const int nbLues = std::min(static_cast<int>(lignes.size()), nbCartesMax);
    const Analyses analyses = analyserLignes(lignes, nbLues, options);
    const std::vector<int> doublons =
        options.strict ? chercherDoublons(analyses.rapports) : std::vector<int>();

    int correctes = 0;
    int coupsMin = 0;
    int coupsMax = 0;
    for (int n = 0; n < nbLues; ++n) {
        if (signalerLigne(n, analyses, doublons, options, sortie)) {
            const int c = analyses.rapports[n].coups();
            coupsMin = correctes == 0 ? c : std::min(coupsMin, c);
            coupsMax = correctes == 0 ? c : std::max(coupsMax, c);
            ++correctes;
        }
    }

    bool toutBon = correctes == nbLues && nbLues > 0;
    if (nbLues == 0) {
        sortie << chemin << " : aucun plateau\n";
    }
    if (lignes.size() > static_cast<std::size_t>(nbLues)) {
        sortie << chemin << " : " << lignes.size() << " lignes, le jeu ne lit que les " << nbLues
               << " premières\n";
        toutBon = false;
    }
    sortie << chemin << " : " << nbLues << (nbLues > 1 ? " plateaux, " : " plateau, ") << correctes
           << (correctes > 1 ? " corrects, " : " correct, ") << nbLues - correctes << " en défaut";
    if (correctes > 0) {
        sortie << " ; parties de " << coups(coupsMin) << " à " << coups(coupsMax);
    }
    sortie << '\n';
    if (options.figures) {
        afficherFigures(calculerFigures(analyses.rapports, analyses.courses, analyses.duels),
                        sortie);
    }
    return toutBon ? 0 : 1;
}

} // namespace verif
