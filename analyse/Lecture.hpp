// A library file as raw lines: each line's exact bytes and line end, so that a line left alone
// is written back byte for byte.
#pragma once

#include "Fichiers.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace analyse {

constexpr std::string_view bomUtf8 = "\xEF\xBB\xBF";
// A library of 500 full lines is 71 KB: a file past this is not a library, and reading it
// whole would only cost memory.
constexpr std::size_t tailleFichierMax = std::size_t{16} << 20;

// One line as the game splits the file: at every line feed, a CR just before it dropped.
struct LigneBrute {
    bool bom = false;  // a UTF-8 byte-order mark before the text (first line only)
    std::string texte; // the bytes up to the line end, BOM excluded
    std::string fin;   // "\n", "\r\n", "\r" (last line only) or "" (last line without end)

    // The line exactly as it stands in the file.
    std::string octets() const;
    // What the game keeps of the line: its first 140 bytes.
    std::string_view cellules() const;
};

// Splits a whole file. A final line end opens no empty line, as in the game's reader.
std::vector<LigneBrute> decouperLignes(std::string_view contenu);
// The file again: the lines' bytes one after the other.
std::string assembler(const std::vector<LigneBrute>& lignes);

// Reads and splits a file, opened as the game opens it: never blocking, a regular file only.
// On failure returns false and says why in French in `erreur` ("impossible d'ouvrir <chemin>",
// with the reason for what is no regular file, a read that failed, or the file is larger than
// tailleFichierMax). `empreinte`, when given, receives which file was read.
bool lireFichier(const std::string& chemin, std::vector<LigneBrute>& lignes, std::string& erreur,
                 Empreinte* empreinte = nullptr);

} // namespace analyse
