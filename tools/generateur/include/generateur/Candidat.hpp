// One board asked of the generator, and the search for it: candidates drawn from the board's own
// seed until one races as asked.
#pragma once

#include "generateur/Generateur.hpp"

#include <cstdint>
#include <string>

namespace gen {

using namespace analyse;

// What one board must be.
struct Demande {
    Famille famille;
    Symetrie s;
    int bas;
    int haut;
    bool clefsUtiles; // keys matter
    bool raccourci;   // a key shortens a way that exists without one
    bool interaction; // one pawn's key or mine changes the other's race
    bool conteste;    // the slower of two players wins from partContesteeVoulue to half the races
    // With `conteste`: the slower wins at least partContestee of the races the faster starts,
    // so the race is decided while it runs, not by the first press.
    bool enCourse = false;
    // Steps between the two starts; none asked with ecartMax 0.
    int ecartMin = 1;
    int ecartMax = 3;
};

// Attempts for one board before the generator gives up on its band.
constexpr int nbEssaisMax = 50'000;
// Attempts for a board asked for an interaction, or a contest, before it is made without one.
constexpr int nbEssaisDispute = 15'000;
constexpr int nbEssaisConteste = 400'000;

// Races of this many presses or more are not asked for an interaction: a contest early in a long
// race rarely keeps the winner within ecartMaxLivre presses. Caves are never asked for one: their
// thick walls rarely hold a mined short-cut.
constexpr int interactionMax = 30;

// Races of this many presses or more are not asked for a contest: over a longer race the slower
// player falls too far behind for what the board lets one pawn win from the other.
constexpr int contesteMax = 20;
// A contest: the slower player wins at least this share of races, and at most half.
constexpr double partContesteeVoulue = 0.3;

// The most boards, in percent of the library, that may open the same way (Ouverture.hpp): the
// first presses of a board that opens as many others are soon learnt by heart.
constexpr int ouvertureMax = 5;

// Races of this many presses or more are not asked for a key that shortens the way.
constexpr int raccourciMax = 20;

// Past these presses a family rarely makes a race in reasonable time: islands need many
// attempts to reach 25 presses through their bridges.
int coupsMaxFamille(Famille f);

// One board meeting the demand, from its own seed; empty when none is found in the attempts.
std::string chercherCarte(std::uint64_t graine, const Demande& d);

} // namespace gen
