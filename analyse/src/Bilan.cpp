#include "analyse/Bilan.hpp"

namespace analyse {

namespace {

Bilan completer(Rapport rapport, const std::function<bool(const Rapport&)>& courseVoulue) {
    Bilan bilan{std::move(rapport), {}};
    if (bilan.rapport.correct() && (!courseVoulue || courseVoulue(bilan.rapport))) {
        bilan.course = analyserCourse(bilan.rapport.grille);
    }
    return bilan;
}

} // namespace

Bilan analyser(const Grille& grille, const std::function<bool(const Rapport&)>& courseVoulue) {
    return completer(analyserGrille(grille), courseVoulue);
}

Bilan analyser(const LigneBrute& ligne) {
    return completer(analyserLigne(ligne), nullptr);
}

} // namespace analyse
