// The whole analysis of one board in one call, as the checker, the generator and the benchmarks
// make it, and the editor for its overview: its faults and figures, and its race when it has no
// fault. (The editor asks for the two halves apart for the board on screen: it shows a race
// verdict even for a board unfair alone.)
#pragma once

#include "analyse/Course.hpp"
#include "analyse/Diagnostic.hpp"
#include "analyse/Duel.hpp"

#include <functional>

namespace analyse {

struct Bilan {
    Rapport rapport;
    Course course; // left `Injouable` on a board with a fault
    Duels duels;   // the played races, when asked for, on a board whose race runs
};

// The race runs only on a board without fault that `courseVoulue`, when given, accepts: the
// generator refuses most candidates on their report alone, for a fraction of the race's cost.
// With `duels`, the races played with one pawn slower follow on the race's search.
Bilan analyser(const Grille& grille,
               const std::function<bool(const Rapport&)>& courseVoulue = nullptr,
               bool duels = false);
// A library line: its bytes and line end too.
Bilan analyser(const LigneBrute& ligne, bool duels = false);

} // namespace analyse
