/*
 * Checks a library of boards line by line and prints numbered faults, a summary and, on request,
 * details of each board or figures over the whole set. The entry point reads the options, loads
 * the lines, then makes two passes: the first analyses every line and fills four vectors sharing
 * one index, the second turns them into messages and counts the good boards. The helpers before it
 * only put results into French, either as a string for one board or straight onto the stream for
 * the whole library. The figures come last, from the same four vectors, and have no effect on the
 * exit status.
 */
#include "Verification.hpp"

#include "Analyse.hpp"
#include "plateau/Dossier.hpp"

#include <algorithm>
#include <cstdio>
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
    // Both searches that gave up on a limit end here: neither a length nor an impossibility was
    // established, so no number is shown.
    return "non calculé";
}

// The winner's lead in presses, or a loser left without a way to score.
std::string decrireEcart(int ecart) {
    // Any value from ecartSansFin upwards stands for an endless lead and must not be printed as a
    // count of presses.
    return ecart >= ecartSansFin ? "sans fin (le perdant ne peut plus marquer)" : coups(ecart);
}

// "1 plateau", "12 plateaux".
std::string plateaux(long n) {
    // French keeps the singular for zero as well as one, hence the test on more than 1: "0
    // plateau", "1 plateau", "2 plateaux".
    return std::to_string(n) + (n > 1 ? " plateaux" : " plateau");
}

// Whole percentage rounded to nearest: adding half the total before the integer division does the
// rounding, so 2 of 3 gives (200 + 1) / 3 = 67 and 1 of 8 gives (100 + 4) / 8 = 13. A total of
// zero gives 0 % instead of a division by zero, which lets callers pass empty sets.
std::string pourcent(long n, long total) {
    return std::to_string(total == 0 ? 0 : (n * 100 + total / 2) / total) + " %";
}

// "titre : a 3 (1 %), b 5 (2 %)" over every value of an enumeration, shares of `total`.
template <typename Valeurs, typename Nombre, typename Nom>
void repartir(std::ostream& sortie, const char* titre, const Valeurs& valeurs,
              const Nombre* nombres, Nom nom, long total) {
    sortie << titre << " :";
    for (const auto v : valeurs) {
        // The enumerator's integer value is the index, so the array needs an entry for each listed
        // value, whatever their order in the list.
        const long n = nombres[static_cast<int>(v)];
        // The first value is recognised by comparing with valeurs[0], not by position, so the list
        // must not repeat its first value or a comma would be lost.
        sortie << (v == valeurs[0] ? " " : ", ") << nom(v) << ' ' << n << " (" << pourcent(n, total)
               << ')';
    }
    sortie << '\n';
}

// The races with one player slower, and how the slower wins those the faster starts.
void afficherDuels(const Figures& f, std::ostream& sortie) {
    // Two kinds of share alternate here: those of races won are taken over the races played, those
    // of contested boards over nbDuels.
    sortie
        << "  courses jouées, un joueur 10 % plus lent (voir doc/course.md) : le plus lent gagne "
        << pourcent(f.gagneesLent, f.coursesDuels) << " (" << f.gagneesLent << " sur "
        << f.coursesDuels << ")\n";
    sortie << "    plateaux où il gagne au moins une course sur quatre : " << f.nbContestees << " ("
           << pourcent(f.nbContestees, f.nbDuels) << ")\n";
    sortie << "    quand le plus rapide appuie le premier : le plus lent gagne "
           << pourcent(f.gagneesLentSecond, f.coursesSecond) << " (" << f.gagneesLentSecond
           << " sur " << f.coursesSecond << ") ; au moins une course sur quatre sur "
           << plateaux(f.nbContesteesSecond) << " (" << pourcent(f.nbContesteesSecond, f.nbDuels)
           << ")\n";
    // Shares of the slower player's own wins, not of the races, so they show how those wins are
    // split.
    repartir(sortie, "      ses victoires alors", lesMecanismes, f.victoiresParMecanisme,
             nomMecanisme, f.gagneesLentSecond);
    // The base for the next line is the sum of its own counts, so its shares add up to about 100
    // %; with no such board it is zero and pourcent prints 0 %.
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
    // The smallest and largest distances are read from the two ends of the container, which needs
    // at least one entry.
    if (!f.parEcartDeparts.empty()) {
        char dispersion[16];
        // One decimal, then the point becomes the comma French uses: 2.5 is printed as 2,5. The
        // size given to snprintf bounds the text to the buffer.
        std::snprintf(dispersion, sizeof dispersion, "%.1f", f.dispersionEcart());
        std::string texte = dispersion;
        std::replace(texte.begin(), texte.end(), '.', ',');
        sortie << "  distance entre les départs : de " << f.parEcartDeparts.begin()->first << " à "
               << f.parEcartDeparts.rbegin()->first << " cases ; quartiles "
               << f.quantileEcart(0.25) << ", " << f.quantileEcart(0.5) << ", "
               << f.quantileEcart(0.75) << " ; écart-type " << texte << '\n';
    }
}

// Two bases are in use: the first half takes its shares over the correct boards, the race half
// over nbCourses.
void afficherFigures(const Figures& f, std::ostream& sortie) {
    const int total = f.nbCorrectes;
    sortie << "figures sur " << total << " plateaux jouables et équitables :\n";
    sortie << "  symétries :";
    for (const Symetrie s : lesSymetries) {
        const int n = f.parSymetrie[static_cast<int>(s)];
        sortie << ' ' << nomSymetrie(s) << ' ' << n << " (" << pourcent(n, total) << "),";
    }
    // Worked out from nbSymetriques and not from the counts just printed: a board can have several
    // symmetries at once, and subtracting each count could remove it more than once.
    sortie << " aucune " << total - f.nbSymetriques << '\n';
    sortie << "  clefs utiles : " << f.nbClefsComptent << " (" << pourcent(f.nbClefsComptent, total)
           << ")\n";
    // The ends of parCoups are read below, so an empty set of boards has to skip the lengths.
    if (total > 0) {
        const int moins = f.parCoups.begin()->first;
        const int plus = f.parCoups.rbegin()->first;
        sortie << "  longueurs : de " << coups(moins) << " à " << coups(plus) << " ; 30 coups ou "
               << "plus : " << f.auMoins(30) << " (" << pourcent(f.auMoins(30), total) << ")\n";
        // Integer division brings the first band down to a multiple of 5: lengths from 13 to 27
        // give bands starting at 10, 15, 20 and 25, the last one covering 25 to 29. A band without
        // boards is still printed, with 0.
        for (int debut = moins / 5 * 5; debut <= plus; debut += 5) {
            const int n = f.dansBande(debut);
            sortie << "    " << debut << " à " << debut + 4 << " coups : " << n << " ("
                   << pourcent(n, total) << ")\n";
        }
    }
    sortie << "  doublons : " << f.doublons.size() << '\n';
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
    // The player with fewer shortest paths decides: one side with a single route is enough for the
    // board to be described that way.
    const long routes = std::min(c.routes[0], c.routes[1]);
    std::string texte = resumeCourse(c) + " ; ";
    // A count that reaches nbRoutesMax is given as a lower bound, not as an exact number.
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

std::string decrireDuels(const Duels& d) {
    // Without a finished race there is no share to give; the caller tests the same count before
    // asking for decrireSecond.
    if (d.courses == 0) {
        return "courses jouées, un joueur 10 % plus lent : personne ne marque";
    }
    return "courses jouées, un joueur 10 % plus lent : le plus lent en gagne " +
           pourcent(d.gagneesLent, d.courses) + " (" + std::to_string(d.gagneesLent) + " sur " +
           std::to_string(d.courses) + ")" +
           (d.partLent >= partContestee ? " ; course disputée" : "");
}

// The same races, only those the faster pawn started, and how the slower won them; then
// between players who look ahead.
std::string decrireSecond(const Duels& d, const Duels& avises) {
    std::string texte = "quand le plus rapide appuie le premier : le plus lent en gagne " +
                        pourcent(d.gagneesLentSecond, d.coursesSecond) + " (" +
                        std::to_string(d.gagneesLentSecond) + " sur " +
                        std::to_string(d.coursesSecond) + ")";
    // The most frequent way of winning means something only if the slower player won at least
    // once.
    if (d.gagneesLentSecond > 0) {
        texte += std::string(", surtout par ") + nomMecanisme(d.mecanisme());
    }
    texte +=
        " ; entre joueurs avisés : " + pourcent(avises.gagneesLentSecond, avises.coursesSecond);
    // Needs both sets of races, since it compares the result against ordinary players with the one
    // between players who look ahead.
    if (contesteContreDistrait(d, avises)) {
        texte += " ; disputé seulement contre un meneur distrait";
    }
    return texte;
}

} // namespace

// Returns 2 for a wrong argument or an unreadable file, with the reason on `erreurs`; 1 when a
// board is at fault, when there is none or when there are more lines than the game reads; 0
// otherwise. Reports on the boards go to `sortie`.
int executer(const std::vector<std::string>& arguments, std::ostream& sortie,
             std::ostream& erreurs) {
    bool details = false;
    bool figures = false;
    bool strict = false;
    std::string chemin;
    for (const std::string& argument : arguments) {
        if (argument == "--details") {
            details = true;
        } else if (argument == "--figures") {
            figures = true;
        } else if (argument == "--strict") {
            strict = true;
        } else if (argument.starts_with("-") || !chemin.empty()) {
            // Reached by an unknown option and also by a second file name, since only one library
            // is checked per run.
            erreurs << "tarvelin_verifier : argument inattendu : " << argument
                    << "\nUtilisation : tarvelin_verifier [--details] [--figures] [--strict] "
                       "[fichier]\n";
            return 2;
        } else {
            chemin = argument;
        }
    }
    if (chemin.empty()) {
        chemin = plateau::cheminBibliotheque;
    }

    std::vector<LigneBrute> lignes;
    std::string erreur;
    if (!lireFichier(chemin, lignes, erreur)) {
        erreurs << "tarvelin_verifier : " << erreur << '\n';
        return 2;
    }
    // The game stops at its capacity: what lies beyond is reported, not checked.
    const int nbLues = std::min(static_cast<int>(lignes.size()), nbCartesMax);
    // Entry n of each of these vectors describes line n of the file, so every turn of the loop
    // must add exactly one element to all four.
    std::vector<Rapport> rapports;
    std::vector<Course> courses;
    std::vector<Duels> duels;
    std::vector<Duels> avises;
    for (int n = 0; n < nbLues; ++n) {
        Bilan bilan = analyser(lignes[n]);
        // The races cost as much as the rest of the analysis: only where they are shown.
        const bool jouees = bilan.rapport.correct() && (details || figures);
        // A board whose races are not played still gets a default Duels, which keeps the indexes
        // in step.
        duels.push_back(jouees ? simulerDuels(bilan.rapport.grille) : Duels{});
        avises.push_back(jouees ? simulerDuelsAvises(bilan.rapport.grille) : Duels{});
        // The move must come after both simulations, which read the board's grid from this report.
        // The course is a separate member and can still be copied afterwards.
        rapports.push_back(std::move(bilan.rapport));
        courses.push_back(bilan.course);
    }
    // Left empty without --strict, so any access by index has to test `strict` first.
    const std::vector<int> doublons = strict ? chercherDoublons(rapports) : std::vector<int>();

    int correctes = 0;
    int coupsMin = 0;
    int coupsMax = 0;
    for (int n = 0; n < nbLues; ++n) {
        const Rapport& rapport = rapports[n];
        auto signaler = [&](const std::string& message) {
            sortie << messageNumerote(n + 1, message) << '\n';
        };
        for (const Defaut& defaut : rapport.defauts) {
            signaler(defaut.message);
        }
        // Starts from the analysis alone; the strict rules below can only turn it to false, and
        // each reports its own reason, so one board may get several messages.
        bool bonne = rapport.correct();
        // A line that could not be read has no board to judge, so it is not blamed for lacking
        // symmetry as well.
        if (strict && rapport.lisible && rapport.symetries == 0) {
            signaler("aucune symétrie (miroir, retournement ou demi-tour)");
            bonne = false;
        }
        if (strict && doublons[n] >= 0) {
            signaler("même plateau que la ligne " + std::to_string(doublons[n] + 1) +
                     " (à une symétrie ou un échange des joueurs près)");
            bonne = false;
        }
        if (strict && rapport.correct() && !equitableEnCourse(courses[n])) {
            signaler("non équitable en course : " + resumeCourse(courses[n]));
            bonne = false;
        }
        if (strict && courses[n].clefImprenable) {
            signaler("une clef que personne ne peut prendre (un leurre)");
            bonne = false;
        }
        // Asks only that both searches were run, not that the board is correct, so a faulty board
        // can show its two figures too.
        if (details && rapport.cherche[0] && rapport.cherche[1]) {
            signaler("joueur 1 : " + decrireFigure(rapport.recherches[0]) +
                     ", joueur 2 : " + decrireFigure(rapport.recherches[1]));
        }
        // With --details, a correct board is exactly one whose races were simulated in the first
        // pass, so no default Duels is described here.
        if (details && rapport.correct()) {
            signaler(decrireCourse(courses[n]));
            signaler(decrireInteraction(courses[n]));
            signaler(decrireDuels(duels[n]));
            if (duels[n].courses > 0) {
                signaler(decrireSecond(duels[n], avises[n]));
            }
        }
        if (bonne) {
            const int c = rapport.coups();
            // The first good board sets both bounds, because the initial zeros are not lengths: 12
            // then 9 gives 12 to 12, then 9 to 12.
            coupsMin = correctes == 0 ? c : std::min(coupsMin, c);
            coupsMax = correctes == 0 ? c : std::max(coupsMax, c);
            ++correctes;
        }
    }

    // The second condition matters for an empty library, where 0 == 0 alone would count as
    // success.
    bool toutBon = correctes == nbLues && nbLues > 0;
    if (nbLues == 0) {
        sortie << chemin << " : aucun plateau\n";
    }
    if (lignes.size() > static_cast<std::size_t>(nbLues)) {
        sortie << chemin << " : " << lignes.size() << " lignes, le jeu ne lit que les " << nbLues
               << " premières\n";
        // Lines beyond the capacity fail the run even if every board that was read is good.
        toutBon = false;
    }
    sortie << chemin << " : " << nbLues << (nbLues > 1 ? " plateaux, " : " plateau, ") << correctes
           << (correctes > 1 ? " corrects, " : " correct, ") << nbLues - correctes << " en défaut";
    // With no good board the bounds are still their initial zeros and would read as real lengths.
    if (correctes > 0) {
        sortie << " ; parties de " << coups(coupsMin) << " à " << coups(coupsMax);
    }
    sortie << '\n';
    if (figures) {
        afficherFigures(calculerFigures(rapports, courses, duels, avises), sortie);
    }
    return toutBon ? 0 : 1;
}

} // namespace verif
