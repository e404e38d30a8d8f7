/*
 * Runs the checker's command from its arguments to its exit status: it reads the library, has each
 * line the game would load analysed, and writes the faults, figures and summary in French. A first
 * pass in executer fills parallel vectors of reports, courses and races, where index n is the same
 * board throughout. Duplicates can be looked for only once all reports exist, so a second pass
 * prints and classes each board through signalerPlateau. The measuring is done by the analysis
 * library; the helpers here choose which numbers to show, against which total, and put them into
 * words. Collective figures come last, after the summary, and leave the status unchanged.
 */
#include "verifier/Verification.hpp"

#include "analyse/Analyse.hpp"
#include "plateau/Dossier.hpp"
#include "plateforme/Fichiers.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace verif {

namespace {

using namespace analyse;

// Both ways the search can give up fall through to the shared "non jugé", since neither says
// whether the player can score. With no default case, the compiler can warn when a value is added
// to Issue.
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
    return "non jugé";
}

// "1 plateau", "12 plateaux".
std::string plateaux(long n) {
    // French keeps the singular for zero, so only counts above 1 take the plural.
    return std::to_string(n) + (n > 1 ? " plateaux" : " plateau");
}

// Adding half the total before the integer division rounds to the nearest percent: 1 out of 8
// gives (100 + 4) / 8 = 13. An empty total gives 0 % instead of dividing by zero.
std::string pourcent(long n, long total) {
    return std::to_string(total == 0 ? 0 : (n * 100 + total / 2) / total) + " %";
}

// "titre : a 3 (1 %), b 5 (2 %)" over every value of an enumeration, shares of `total`.
template <typename Valeurs, typename Nombre, typename Nom>
void repartir(std::ostream& sortie, const char* titre, const Valeurs& valeurs,
              const Nombre* nombres, Nom nom, long total) {
    sortie << titre << " :";
    for (const auto v : valeurs) {
        // The enumerator's own value is the index, so nombres needs a slot for each value listed,
        // whatever order valeurs puts them in.
        const long n = nombres[static_cast<int>(v)];
        // The first value is recognised by comparing with valeurs[0], so the list must not repeat
        // that value or a comma would go missing.
        sortie << (v == valeurs[0] ? " " : ", ") << nom(v) << ' ' << n << " (" << pourcent(n, total)
               << ')';
    }
    sortie << '\n';
}

// The races with one player slower, and how the slower wins those the faster starts.
void afficherDuels(const Figures& f, std::ostream& sortie) {
    // Two kinds of share alternate in this function: races won are divided by the races played in
    // the same setting, boards by nbDuels.
    sortie
        << "  courses jouées, un joueur 10 % plus lent (voir doc/course.md) : le plus lent gagne "
        << pourcent(f.gagneesLent, f.coursesDuels) << " (" << f.gagneesLent << " sur "
        << f.coursesDuels << ")\n";
    sortie << "    plateaux où il gagne au moins une course sur quatre : " << f.nbPartContestee
           << " (" << pourcent(f.nbPartContestee, f.nbDuels) << ") ; disputés : " << f.nbContestees
           << " (" << pourcent(f.nbContestees, f.nbDuels) << ")\n";
    sortie << "    quand le plus rapide appuie le premier : le plus lent gagne "
           << pourcent(f.gagneesLentSecond, f.coursesSecond) << " (" << f.gagneesLentSecond
           << " sur " << f.coursesSecond << ") ; au moins une course sur quatre sur "
           << plateaux(f.nbContesteesSecond) << " (" << pourcent(f.nbContesteesSecond, f.nbDuels)
           << ")\n";
    repartir(sortie, "      ses victoires alors", lesMecanismes, f.victoiresParMecanisme,
             nomMecanisme, f.gagneesLentSecond);
    // The boards are summed from the very counts about to be shown, so the shares split up the
    // boards where the slower player wins at least once, not all of nbDuels.
    long avecVictoires = 0;
    for (const int n : f.plateauxParMecanisme) {
        avecVictoires += n;
    }
    repartir(sortie, "      plateaux où il en gagne, par la façon la plus fréquente", lesMecanismes,
             f.plateauxParMecanisme, nomMecanisme, avecVictoires);
    sortie << "    entre joueurs avisés (un meneur qui évite de payer pour l'autre, un pion en "
              "retard qui prend la clef dont l'autre a besoin), quand le plus rapide appuie le "
              "premier : le plus lent gagne "
           << pourcent(f.gagneesLentSecondAvises, f.coursesSecondAvises) << " ("
           << f.gagneesLentSecondAvises << " sur " << f.coursesSecondAvises
           << ") ; au moins une course sur quatre sur " << plateaux(f.nbContesteesSecondAvises)
           << " (" << pourcent(f.nbContesteesSecondAvises, f.nbDuels) << ")\n";
    sortie << "      plateaux disputés seulement contre un meneur distrait : "
           << f.nbContesteesDistrait << " (" << pourcent(f.nbContesteesDistrait, f.nbDuels)
           << ")\n";
}

// The openings and the spread of the steps between the starts.
void afficherOuvertures(const Figures& f, std::ostream& sortie) {
    const int total = f.nbCorrectes;
    sortie << "  ouvertures (une clef ou une mine à " << porteeOuverture
           << " cases au plus d'un départ) : " << plateaux(f.nbOuvertures) << " ("
           << pourcent(f.nbOuvertures, total) << ") ; la plus fréquente : " << f.ouvertureMax
           << " (" << pourcent(f.ouvertureMax, total) << ")\n";
    // With no distance recorded there is no first or last entry to read, so the whole line is left
    // out.
    if (!f.parEcartDeparts.empty()) {
        char dispersion[16];
        std::snprintf(dispersion, sizeof dispersion, "%.1f", f.dispersionEcart());
        std::string texte = dispersion;
        // The number is formatted with one decimal and a point, then given the French decimal
        // comma: 2.5 becomes 2,5.
        std::replace(texte.begin(), texte.end(), '.', ',');
        // The first and last keys serve as the shortest and longest distance, which relies on the
        // container being sorted by distance.
        sortie << "  distance entre les départs : de " << f.parEcartDeparts.begin()->first << " à "
               << f.parEcartDeparts.rbegin()->first << " cases ; quartiles "
               << f.quantileEcart(0.25) << ", " << f.quantileEcart(0.5) << ", "
               << f.quantileEcart(0.75) << " ; écart-type " << texte << '\n';
    }
}

void afficherFigures(const Figures& f, std::ostream& sortie) {
    const int total = f.nbCorrectes;
    sortie << "figures sur " << total << " plateaux jouables et équitables :\n";
    sortie << "  symétries :";
    for (const Symetrie s : lesSymetries) {
        const int n = f.parSymetrie[static_cast<int>(s)];
        sortie << ' ' << nomSymetrie(s) << ' ' << n << " (" << pourcent(n, total) << "),";
    }
    // Subtracts the number of symmetric boards, not the sum of the counts just printed: one board
    // can have several symmetries and would otherwise be taken off more than once.
    sortie << " aucune " << total - f.nbSymetriques << '\n';
    sortie << "  clefs utiles : " << f.nbClefsComptent << " (" << pourcent(f.nbClefsComptent, total)
           << ")\n";
    // parCoups has no entry to start from when no board is correct, so the lengths are skipped.
    if (total > 0) {
        const int moins = f.parCoups.begin()->first;
        const int plus = f.parCoups.rbegin()->first;
        sortie << "  longueurs : de " << coups(moins) << " à " << coups(plus) << " ; 30 coups ou "
               << "plus : " << f.auMoins(30) << " (" << pourcent(f.auMoins(30), total) << ")\n";
        // Bands are five presses wide and start at a multiple of five: with games from 13 to 27
        // presses, 13 / 5 * 5 gives 10, and the bands run 10 to 14, 15 to 19, 20 to 24 and 25 to
        // 29. Empty bands in between are printed as well.
        for (int debut = moins / 5 * 5; debut <= plus; debut += 5) {
            const int n = f.dansBande(debut);
            sortie << "    " << debut << " à " << debut + 4 << " coups : " << n << " ("
                   << pourcent(n, total) << ")\n";
        }
    }
    sortie << "  doublons : " << f.doublons.size() << '\n';
    // From here on shares are of the boards whose race was counted, no longer of nbCorrectes.
    const int courses = f.nbCourses;
    repartir(sortie, "  course à deux (voir doc/course.md)", lesVerdicts, f.parVerdict, nomVerdict,
             courses);
    auto ligne = [&](const char* nom, int n) {
        sortie << "    " << nom << " : " << n << " (" << pourcent(n, courses) << ")\n";
    };
    ligne("un seul plus court chemin", f.nbUneRoute);
    ligne("pions qui ne peuvent pas se rencontrer", f.nbSepares);
    ligne("course en ligne droite", f.nbLigneDroite);
    repartir(sortie, "    clefs", lesRolesClefs, f.parRoleClefs, nomRoleClefs, courses);
    ligne("clef disputée", f.nbClefDisputee);
    ligne("mine déminée pour l'autre", f.nbMineOfferte);
    ligne("interaction (une clef prise ou une mine déminée change l'arrivée de l'autre)",
          f.nbInteragit);
    sortie << "    écart du gagnant : au plus " << decrireEcart(f.ecartMax) << " ; plus de "
           << coups(ecartMaxLivre) << " : " << f.nbEcartTropGrand << " ("
           << pourcent(f.nbEcartTropGrand, courses) << ")\n";
    ligne("clef que personne ne peut prendre", f.nbClefImprenable);
    afficherDuels(f, sortie);
    afficherOuvertures(f, sortie);
}

// One board's race on one line: verdict, routes, meeting, dash, keys.
std::string decrireCourse(const Course& c) {
    // Keeps the smaller count of the two players: if one has a single shortest path and the other
    // five, the board is described as having a single one.
    const long routes = std::min(c.routes[0], c.routes[1]);
    std::string texte = resumeCourse(c) + " ; ";
    // A count that reaches nbRoutesMax is given as a lower bound rather than an exact number.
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
    // The same test picks both the label and the sentence after it, so the two must be changed
    // together.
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
    // With no race to divide by, a share of 0 % would wrongly read as the slower player losing
    // them all.
    if (d.courses == 0) {
        return "courses jouées, un joueur 10 % plus lent : personne ne marque";
    }
    return "courses jouées, un joueur 10 % plus lent : le plus lent en gagne " +
           pourcent(d.gagneesLent, d.courses) + " (" + std::to_string(d.gagneesLent) + " sur " +
           std::to_string(d.courses) + ")" + (estDispute(c, d) ? " ; course disputée" : "");
}

// The same races, only those the faster pawn started, and how the slower won them; then
// between players who look ahead.
std::string decrireSecond(const Duels& d, const Duels& avises) {
    // The first share and the mechanism come from d, the ordinary races, and the closing share
    // from avises; comparing the two tells whether the board is contested only against a careless
    // leader.
    std::string texte = "quand le plus rapide appuie le premier : le plus lent en gagne " +
                        pourcent(d.gagneesLentSecond, d.coursesSecond) + " (" +
                        std::to_string(d.gagneesLentSecond) + " sur " +
                        std::to_string(d.coursesSecond) + ")";
    // A most frequent way of winning exists only if the slower player won at least once.
    if (d.gagneesLentSecond > 0) {
        texte += std::string(", surtout par ") + nomMecanisme(d.mecanisme());
    }
    texte +=
        " ; entre joueurs avisés : " + pourcent(avises.gagneesLentSecond, avises.coursesSecond);
    if (contesteContreDistrait(d, avises)) {
        texte += " ; disputé seulement contre un meneur distrait";
    }
    return texte;
}

// What the checker makes of one board once every fault is said.
enum class Sort { Correct, Fautif, NonJuge };

// Details and figures also make executer play the simulated races, while strict makes it search
// for duplicates; the plain run does neither.
struct Options {
    bool details = false;
    bool figures = false;
    bool strict = false;
};

// Says every fault and figure of board `n` asked for; `avises`, its races between players who
// look ahead; `doublon` is the earlier line it repeats, or -1.
Sort signalerPlateau(int n, const Rapport& rapport, const Course& course, const Duels& duels,
                     const Duels& avises, int doublon, const Options& options,
                     std::ostream& sortie) {
    // Boards are numbered from 0 inside the program and from 1 in the messages.
    auto signaler = [&](const std::string& message) {
        sortie << messageNumerote(n + 1, message) << '\n';
    };
    for (const Defaut& defaut : rapport.defauts) {
        signaler(defaut.message);
    }
    // A board the analysis could not judge is not counted among the faulty ones.
    bool fautif = !rapport.correct() && !rapport.nonJuge();
    // Kept apart from fautif because the strict checks below may still raise either flag.
    bool nonJuge = rapport.nonJuge();
    // A line that could not be read has no board whose symmetry could be judged, and its own
    // faults have already been reported.
    if (options.strict && rapport.lisible && rapport.symetries == 0) {
        signaler("aucune symétrie (miroir, retournement ou demi-tour)");
        fautif = true;
    }
    if (options.strict && doublon >= 0) {
        signaler("même plateau que la ligne " + std::to_string(doublon + 1) +
                 " (à une symétrie ou un échange des joueurs près)");
        fautif = true;
    }
    // A race too large to analyse is not proof of unfairness: it is announced without the "non
    // équitable" label and marks the board as not judged, while the other failing verdicts mark it
    // faulty.
    if (options.strict && rapport.correct() && !equitableEnCourse(course)) {
        const bool jugee = course.verdict != VerdictCourse::TropGrand;
        signaler((jugee ? "non équitable en course : " : "") + resumeCourse(course));
        fautif = fautif || jugee;
        nonJuge = nonJuge || !jugee;
    }
    if (options.strict && course.clefImprenable) {
        signaler("une clef que personne ne peut prendre (un leurre)");
        fautif = true;
    }
    // A player's result means something only if the search ran for that player, so the pair is
    // shown only when both did.
    if (options.details && rapport.cherche[0] && rapport.cherche[1]) {
        signaler("joueur 1 : " + decrireFigure(rapport.recherches[0]) +
                 ", joueur 2 : " + decrireFigure(rapport.recherches[1]));
    }
    if (options.details && rapport.correct()) {
        signaler(decrireCourse(course));
        signaler(decrireInteraction(course));
        signaler(decrireDuels(course, duels));
        // When nobody scores in the played races, decrireDuels has already said so and there is
        // nothing to break down.
        if (duels.courses > 0) {
            signaler(decrireSecond(duels, avises));
        }
    }
    // A proven fault outweighs a missing verdict: a duplicate whose race is too large to judge
    // counts as faulty, so each board falls into exactly one class.
    return fautif ? Sort::Fautif : nonJuge ? Sort::NonJuge : Sort::Correct;
}

// The options and the file named; false, with the usage said, on an argument it does not know.
bool lireOptions(const std::vector<std::string>& arguments, Options& options, std::string& chemin,
                 std::ostream& erreurs) {
    // Options may come in any order around the file name. The first argument without a leading
    // dash becomes the path; a second one, an unknown option or an empty argument stops the
    // reading, with the options seen so far already set.
    for (const std::string& argument : arguments) {
        if (argument == "--details") {
            options.details = true;
        } else if (argument == "--figures") {
            options.figures = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument.empty() || argument.starts_with("-") || !chemin.empty()) {
            erreurs << "tarvelin_verifier : "
                    << (argument.empty() ? std::string(nomVide)
                                         : "argument inattendu : " + argument)
                    << "\nUtilisation : tarvelin_verifier [--details] [--figures] [--strict] "
                       "[fichier]\n";
            return false;
        } else {
            chemin = argument;
        }
    }
    // Applied only after the loop, because an empty chemin is how the loop knows that no file has
    // been named yet.
    if (chemin.empty()) {
        chemin = plateau::cheminBibliotheque;
    }
    return true;
}

} // namespace

int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
    Options options;
    std::string chemin;
    if (!lireOptions(arguments, options, chemin, erreurs)) {
        return 2;
    }
    std::vector<LigneBrute> lignes;
    std::string erreur;
    // A file that cannot be read ends the run before anything goes to sortie.
    if (!lireFichier(chemin, lignes, erreur)) {
        erreurs << "tarvelin_verifier : " << erreur << '\n';
        return 2;
    }
    // The game stops at its capacity: what lies beyond is reported, not checked.
    const int nbLues = std::min(static_cast<int>(lignes.size()), nbCartesMax);
    std::vector<Rapport> rapports;
    std::vector<Course> courses;
    std::vector<Duels> duels;
    std::vector<Duels> avises;
    for (int n = 0; n < nbLues; ++n) {
        // The played races cost as much as the rest of the analysis: only where they are shown.
        Bilan bilan = analyser(lignes[n], options.details || options.figures);
        // An entry is added even when these races are not played: an empty Duels keeps avises
        // aligned with the other vectors.
        avises.push_back(bilan.rapport.correct() && (options.details || options.figures)
                             ? simulerDuelsAvises(bilan.rapport.grille)
                             : Duels{});
        // The report is moved out, so this must stay after the simulation above, which still reads
        // its grid.
        rapports.push_back(std::move(bilan.rapport));
        courses.push_back(bilan.course);
        duels.push_back(bilan.duels);
    }
    // Left empty outside strict mode, so it must not be indexed then; the loop below passes -1
    // instead.
    const std::vector<int> doublons =
        options.strict ? chercherDoublons(rapports) : std::vector<int>();

    int correctes = 0;
    int nonJuges = 0;
    int coupsMin = 0;
    int coupsMax = 0;
    for (int n = 0; n < nbLues; ++n) {
        const Sort sort = signalerPlateau(n, rapports[n], courses[n], duels[n], avises[n],
                                          options.strict ? doublons[n] : -1, options, sortie);
        if (sort == Sort::Correct) {
            const int c = rapports[n].coups();
            // The first correct board sets both bounds; starting the minimum from its initial 0
            // would keep it at 0 for good.
            coupsMin = correctes == 0 ? c : std::min(coupsMin, c);
            coupsMax = correctes == 0 ? c : std::max(coupsMax, c);
            ++correctes;
        }
        nonJuges += sort == Sort::NonJuge;
    }

    // Boards that could not be judged prevent success just as faulty ones do, and an empty library
    // does not pass for want of faults.
    bool toutBon = correctes == nbLues && nbLues > 0;
    if (nbLues == 0) {
        sortie << chemin << " : aucun plateau\n";
    }
    // With 501 lines and a capacity of 500, the last is only mentioned here, yet it is enough to
    // make the status 1.
    if (lignes.size() > static_cast<std::size_t>(nbLues)) {
        sortie << chemin << " : " << lignes.size() << " lignes, le jeu ne lit que les " << nbLues
               << " premières\n";
        toutBon = false;
    }
    // What is neither correct nor unjudged is faulty: of 10 boards with 7 correct and 1 not
    // judged, 2 are at fault.
    const int fautifs = nbLues - correctes - nonJuges;
    sortie << chemin << " : " << nbLues << (nbLues > 1 ? " plateaux, " : " plateau, ") << correctes
           << (correctes > 1 ? " corrects, " : " correct, ") << fautifs << " en défaut";
    if (nonJuges > 0) {
        sortie << ", " << nonJuges << (nonJuges > 1 ? " non jugés" : " non jugé");
    }
    // The range covers correct boards only, so without one both bounds would still be meaningless
    // zeros.
    if (correctes > 0) {
        sortie << " ; parties de " << coups(coupsMin) << " à " << coups(coupsMax);
    }
    sortie << '\n';
    if (options.figures) {
        afficherFigures(calculerFigures(rapports, courses, duels, avises), sortie);
    }
    return toutBon ? 0 : 1;
}

} // namespace verif
