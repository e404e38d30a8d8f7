// The loader's own PNG decoder: plain pictures, inflated in a few zlib calls where libpng would
// make one per row, their checksum and Paeth rows undone several bytes at a time.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Pixels decoded from a picture: 4 bytes per pixel, rows top to bottom.
struct PixelsDecodes {
    std::uint32_t largeur = 0;
    std::uint32_t hauteur = 0;
    std::unique_ptr<unsigned char[]> octets;
};

class DecodeurSimple {
public:
    // Decodes a PNG's bytes no larger than `maximum` into `pixels` when the picture is one this
    // decoder takes; false, `pixels` untouched, for every other file, which libpng decides.
    static bool decoder(const std::vector<unsigned char>& octets, sf::Vector2u maximum,
                        PixelsDecodes& pixels);
    // zlib's Adler-32 of the bytes (adler32 from its start value), several times faster.
    static std::uint32_t sommeAdler(const unsigned char* octets, std::size_t taille);

private:
    struct Flux; // zlib's inflating of the pixel stream
    // Where the walk stands with the pixel chunks.
    enum class Idat { Avant, Dedans, Apres };

    DecodeurSimple(const std::vector<unsigned char>& octets, sf::Vector2u maximum, Flux& flux);
    bool lireMorceau(bool& iend);
    bool lireEntete(std::string_view nom, const unsigned char* donnees, std::uint32_t longueur);
    bool lireIdat(const unsigned char* donnees, std::uint32_t longueur);
    bool fluxComplet() const;
    bool reconstituer(PixelsDecodes& pixels);

    const std::vector<unsigned char>& octets;
    sf::Vector2u maximum;
    Flux& flux;
    std::size_t position = 8;
    std::uint32_t largeur = 0;
    std::uint32_t hauteur = 0;
    std::size_t parPixel = 0;
    std::size_t ligne = 0;
    // One buffer for the inflated rows and the pixels they become, which take its start: a
    // second buffer of a screen's size cost more in page faults than its rows' filters.
    std::unique_ptr<unsigned char[]> tampon;
    unsigned char* brut = nullptr; // the rows as inflated, at the buffer's end, and one byte more
    Idat idat = Idat::Avant;
    bool fin = false;        // the stream's end code met
    std::uint32_t queue = 0; // its last four bytes: after the end code, the Adler-32
};
