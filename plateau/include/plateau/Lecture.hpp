// The one reader of a library file: how its bytes split into lines, for the game, the launcher,
// the editor, the checker and the generator alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace plateau {

constexpr std::string_view bomUtf8 = "\xEF\xBB\xBF";
constexpr std::size_t sansLimite = std::numeric_limits<std::size_t>::max();

// One line as the game splits the file: at every line feed, a CR just before it dropped.
struct LigneBrute {
    bool bom = false;  // a UTF-8 byte-order mark before the text (first line only)
    std::string texte; // the bytes up to the line end, BOM excluded (at most what was kept)
    std::string fin;   // "\n", "\r\n", "\r" (last line only) or "" (last line without end)

    // The line exactly as it stands in the file, when it was kept whole.
    std::string octets() const;
    // What the game keeps of the line: its first 140 bytes.
    std::string_view cellules() const;
};

// Where each line goes as soon as it is split; it is only lent, and reused for the next one.
using Destination = std::function<void(const LigneBrute&)>;

// Splits a library's bytes into lines, given block by block. A UTF-8 byte-order mark at the very
// start is no part of the first line (alone, it makes no line); a line feed ends a line, a CR
// just before it (or at the end of the file) is no part of it; a final line feed opens no empty
// line, a last line without one counts. Only `capacite` lines are taken, each kept to its first
// `garder` bytes, so that what a reader does not need costs it no memory.
class Decoupage {
public:
    Decoupage(Destination destination, std::size_t capacite = sansLimite,
              std::size_t garder = sansLimite);

    // False once `capacite` lines are taken: later bytes would change nothing.
    bool ajouter(std::string_view bloc);
    // The last line, ended by the end of the file. Returns the number of lines.
    std::size_t finir();

private:
    void terminer(bool sautDeLigne);

    Destination destination;
    std::size_t capacite;
    std::size_t garder;
    std::size_t nbLignes = 0;
    LigneBrute ligne;
    std::uint64_t longueur = 0; // the whole line's bytes, kept or not
    char dernier = '\0';        // its last byte
    bool debut = true;
};

// A whole file's bytes, every line kept whole.
std::vector<LigneBrute> decouperLignes(std::string_view contenu);
// The file again: the lines' bytes one after the other.
std::string assembler(const std::vector<LigneBrute>& lignes);
// A library read from a stream, as the game reads it: at most `capacite` lines, each kept to its
// first `garder` bytes, and nothing past the first octetsLusMax bytes (a line cut there counts).
// Returns the number of lines.
std::size_t lireFlux(std::istream& flux, std::size_t capacite, std::size_t garder,
                     const Destination& destination);

} // namespace plateau
