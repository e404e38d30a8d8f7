// The board-analysis library: pure logic shared by the board checker, the board generator and
// the board editor. No window, no picture; only the game's cell codes and move rules.
//
// Plateau.hpp     A board as `Grille` (140 cell codes, reading order). `grilleDe` / `ligneDe`
//                 convert from and to the 140 characters of a map line. Symmetries
//                 (`Symetrie::Miroir` left-right, `Retournement` top-bottom, `DemiTour`
//                 half-turn): `image`, `estSymetrique`, `symetries` (bit mask),
//                 `completerSymetrie` (first half copied onto the second, starts swapped),
//                 `miroirGaucheSurDroite` (the editor's mirror), `formeCanonique` (equal exactly
//                 for boards that are the same up to mirror, flip, half-turn and the players).
// Recherche.hpp   The one search: `Terrain` plans a pawn alone on a board as it stands, by the
//                 game's move rules (plateau/Regle.hpp), within a budget of states it is given,
//                 over the keys and mines a pawn can reach (at most nbObjetsMax, past which a
//                 board is not judged); `plusCourtePartie` (fewest presses alone) and
//                 `roleClefs` (what keys do) use it.
// Lecture.hpp     A library file as `LigneBrute`s (BOM, text, exact line end): `lireFichier`,
//                 `decouperLignes`, `assembler`; `octets()` gives a line back byte for byte.
// Diagnostic.hpp  `analyserLigne` (a file line) and `analyserGrille` (a grid in memory) give a
//                 `Rapport`: faults (`Defaut`: kind, French message, byte position) without
//                 the line number, start cells, fewest presses per player, fairness, symmetry
//                 bits, whether keys matter (`clefsComptent`). `messageNumerote` prefixes a
//                 message with its line ("ligne 12 : ...").
// Course.hpp      `analyserCourse`: both pawns on one board, keys and mines shared; standoffs,
//                 who wins when both play shortest routes, stolen keys, mines cleared for the
//                 other, routes, meeting, straight dash, keys as short-cuts or gates, the
//                 interaction, the swing and keys no pawn can take; and `equitableEnCourse`,
//                 the one definition of a board fair in the race.
// Duel.hpp        `simulerDuels`: races played as two players would, one pressing 10 % slower,
//                 alone or on the race's terrain (`analyserCourse(grille, duels)`);
//                 `Duels::partLent`, the slower pawn's share of wins, and the same over the
//                 races the faster starts, with the `Mecanisme` of each win; `jugerDispute`,
//                 the one rule of a contest.
// Ouverture.hpp   `ouverture`: the keys and mines by the starts, the same for boards that open
//                 alike up to symmetries; `ecartDeparts`, the steps between the starts.
// Retouches.hpp   `chercherRetouches`: the edits of one cell (and its image by the board's
//                 symmetry) that make a board a contest, or bring it closest.
// Bilan.hpp       `analyser`: a board's `Rapport`, its `Course` and, when asked, its played
//                 races in one call, as the checker, the generator and the editor's overview
//                 make it.
// Figures.hpp     `calculerFigures` over a whole library: symmetry counts, keys matter, presses
//                 histogram and bands of 5, duplicates (`chercherDoublons`).
//
// Everything is in namespace `analyse`. Line numbers are the caller's: lines count from 1 in
// messages, rows and columns from 1 as well.
#pragma once

#include "analyse/Bilan.hpp"
#include "analyse/Course.hpp"
#include "analyse/Diagnostic.hpp"
#include "analyse/Duel.hpp"
#include "analyse/Figures.hpp"
#include "analyse/Lecture.hpp"
#include "analyse/Ouverture.hpp"
#include "analyse/Plateau.hpp"
#include "analyse/Recherche.hpp"
#include "analyse/Retouches.hpp"
