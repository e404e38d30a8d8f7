// What the loader's tests share: the game's verdict on a picture, and a PNG made by hand.
#pragma once

#include "Chargement.hpp"
#include "DossierJeu.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

inline const std::string kMessage = "Erreur lors du chargement de l'image essai.png";

// Loads essai.png as a piece's texture the way the game does: taken silently, or refused with its
// one line.
inline void verdictDuJeu(bool accepte) {
    testing::internal::CaptureStdout();
    sf::Texture texture;
    EXPECT_EQ(charger(texture, "essai.png", kMessage, UsageImage::Piece), accepte);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), accepte ? "" : kMessage + "\n");
}

// A 2 by 2 RGBA PNG made by hand from its filtered rows (each a filter byte and 8 bytes), so that
// the rows may hold what no encoder writes; `autre`, when given, names an extra empty chunk put
// before the pixels, and `blocsVides` empty blocks lengthen the pixels' stream.
inline std::string pngFait(const std::string& rangees, const char* autre = nullptr,
                           int blocsVides = 0) {
    std::string compresse(compressBound(static_cast<uLong>(rangees.size())), '\0');
    uLongf taille = static_cast<uLongf>(compresse.size());
    compress(reinterpret_cast<Bytef*>(compresse.data()), &taille,
             reinterpret_cast<const Bytef*>(rangees.data()), static_cast<uLong>(rangees.size()));
    compresse.resize(taille);
    // Empty stored blocks before the rest: the same pixels in a stream as long as one likes.
    compresse.insert(2, static_cast<std::size_t>(blocsVides) * 5, '\0');
    for (int i = 0; i < blocsVides; ++i) {
        compresse[static_cast<std::size_t>(2 + 5 * i + 3)] = '\xff';
        compresse[static_cast<std::size_t>(2 + 5 * i + 4)] = '\xff';
    }
    const std::string entete("\0\0\0\2\0\0\0\2\x08\x06\0\0\0", 13);
    return std::string("\x89PNG\r\n\x1a\n", 8) + blocPng("IHDR", entete) +
           (autre != nullptr ? blocPng(autre, "") : "") + blocPng("IDAT", compresse) +
           blocPng("IEND", "");
}
