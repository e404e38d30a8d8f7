// A library file as raw lines (plateau/Lecture.hpp): each line's exact bytes and line end, so
// that a line left alone is written back byte for byte.
#pragma once

#include "plateau/Lecture.hpp"
#include "plateforme/Fichiers.hpp"

#include <string>
#include <vector>

namespace analyse {

using plateau::assembler;
using plateau::bomUtf8;
using plateau::decouperLignes;
using plateau::LigneBrute;

// Reads and splits a file, opened as the game opens it: never blocking, a regular file only.
// On failure returns false and says why in French in `erreur` ("impossible d'ouvrir <chemin>",
// with the reason for what is no regular file, a read that failed, or the file is larger than
// the game reads, plateau::octetsLusMax: written back, it would lose its end). `empreinte`, when
// given, receives which file was read.
bool lireFichier(const std::string& chemin, std::vector<LigneBrute>& lignes, std::string& erreur,
                 Empreinte* empreinte = nullptr);

} // namespace analyse
