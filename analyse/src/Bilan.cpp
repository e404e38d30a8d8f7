/*
 * Judges a board first by its report, then races it only if that report is correct and the
 * caller's filter, when given, agrees; otherwise the race and duels keep their initial values.
 */
#include "analyse/Bilan.hpp"

namespace analyse {

namespace {

Bilan completer(Rapport rapport, const std::function<bool(const Rapport&)>& courseVoulue,
                bool duels) {
    Bilan bilan{std::move(rapport), {}, {}};
    // An empty filter means yes; calling an empty std::function would throw.
    if (bilan.rapport.correct() && (!courseVoulue || courseVoulue(bilan.rapport))) {
        bilan.course = duels ? analyserCourse(bilan.rapport.grille, bilan.duels)
                             : analyserCourse(bilan.rapport.grille);
    }
    return bilan;
}

} // namespace

Bilan analyser(const Grille& grille, const std::function<bool(const Rapport&)>& courseVoulue,
               bool duels) {
    return completer(analyserGrille(grille), courseVoulue, duels);
}

Bilan analyser(const LigneBrute& ligne, bool duels) {
    return completer(analyserLigne(ligne), nullptr, duels);
}

} // namespace analyse
