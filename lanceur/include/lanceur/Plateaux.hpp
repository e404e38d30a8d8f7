// The boards of a library as the game reads them, and the library a start composes from the
// player's boards and the shipped ones.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace lanceur {

// How a file of boards was found.
enum class Lecture {
    Lue,      // its boards are in the list
    Absente,  // no file there, or a link to a file not yet made: no board
    Illisible // something there that cannot be read: `raison` says what, in French
};

// The boards of a library, read as the game reads it (its first 500 lines, within its byte
// bound): each board fit to play, once, in the file's order.
Lecture lirePlateaux(const std::string& chemin, std::vector<std::string>& plateaux,
                     std::string& raison);

// The library of a start. Only the player's boards with `seulsLesMiens`, each once. Otherwise,
// when the player has boards, a third of its lines are theirs (each as often as the others) and
// two thirds shipped boards the player does not have, drawn at random where there are more than
// fit; without any, the shipped boards. Never more than 500 lines: the game draws one of them at
// random for each game of a match, so a player's board comes up about one game in three.
std::vector<std::string> composer(const std::vector<std::string>& miens,
                                  const std::vector<std::string>& livres, bool seulsLesMiens,
                                  std::mt19937& hasard);

// The lines of a library file, each ended by a line feed.
std::string contenu(const std::vector<std::string>& lignes);

} // namespace lanceur
