#include "DecodeurSimple.hpp"

#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

// zlib sums a byte at a time, each step waiting for the last: that added an eighth to the
// instructions of loading a board's pieces. Sixteen bytes at a time, the sum of a block and its sum
// weighted by place come from SSE2's sums of differences and multiply-adds, reduced every 16 KiB,
// long before a lane could overflow.
std::uint32_t DecodeurSimple::sommeAdler(const unsigned char* octets, std::size_t taille) {
    std::uint32_t s1 = 1;
    std::uint32_t s2 = 0;
#ifdef __SSE2__
    constexpr std::uint32_t base = 65521;
    constexpr std::size_t morceau = 16384;
    const __m128i zero = _mm_setzero_si128();
    const __m128i poidsHaut = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i poidsBas = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (taille >= 16) {
        const std::size_t n = std::min(morceau, taille - taille % 16);
        __m128i somme = zero;       // the bytes, two lanes
        __m128i precedentes = zero; // the running sum before each block
        __m128i ponderee = zero;    // each byte times its distance to the block's end
        for (std::size_t i = 0; i < n; i += 16) {
            const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(octets + i));
            precedentes = _mm_add_epi32(precedentes, somme);
            somme = _mm_add_epi32(somme, _mm_sad_epu8(bloc, zero));
            ponderee = _mm_add_epi32(
                ponderee, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(bloc, zero), poidsHaut),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(bloc, zero), poidsBas)));
        }
        const auto total = [](__m128i v) {
            alignas(16) std::uint32_t l[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(l), v);
            return std::uint64_t{l[0]} + l[1] + l[2] + l[3];
        };
        const std::uint64_t octetsSommes = total(somme);
        s2 = static_cast<std::uint32_t>(
            (s2 + std::uint64_t{s1} * n + 16 * total(precedentes) + total(ponderee)) % base);
        s1 = static_cast<std::uint32_t>((s1 + octetsSommes) % base);
        octets += n;
        taille -= n;
    }
#endif
    return static_cast<std::uint32_t>(adler32((s2 << 16) | s1, octets, static_cast<uInt>(taille)));
}

namespace {

std::uint32_t grandBoutiste(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

#ifdef __SSE2__
// The Paeth predictor of a row, one pixel at a time, its channels side by side in 16-bit lanes:
// a picture of plain drawings is mostly Paeth rows, and a byte at a time took three quarters of
// the background's decoding.
template <std::size_t parPixel>
void paethSse2(unsigned char* r, const unsigned char* haut, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i octet = _mm_set1_epi16(0xff);
    // The mask bits of the pixel's channels, two bytes each.
    constexpr int canaux = (1 << (2 * parPixel)) - 1;
    // Four bytes read whatever the pixel's size: the byte after an RGB pixel is always in the
    // buffer (the next pixel, the next row's filter, or the byte past the rows), and its lane
    // is never written back.
    const auto lire = [&](const unsigned char* p) {
        std::uint32_t v = 0;
        std::memcpy(&v, p, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero);
    };
    const auto absolue = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    const auto choisir = [](__m128i masque, __m128i oui, __m128i non) {
        return _mm_or_si128(_mm_and_si128(masque, oui), _mm_andnot_si128(masque, non));
    };
    __m128i a = zero; // left
    __m128i c = zero; // upper left
    for (std::size_t i = 0; i < n; i += parPixel) {
        const __m128i b = lire(haut + i); // above
        const __m128i bMoinsC = _mm_sub_epi16(b, c);
        const __m128i aMoinsC = _mm_sub_epi16(a, c);
        const __m128i pa = absolue(bMoinsC);
        const __m128i pb = absolue(aMoinsC);
        const __m128i pc = absolue(_mm_add_epi16(bMoinsC, aMoinsC));
        // a unless b or c is nearer; b unless c is nearer than both: the ties as the format says.
        const __m128i versB = _mm_cmpgt_epi16(pa, pb);
        const __m128i versC = _mm_cmpgt_epi16(_mm_min_epi16(pa, pb), pc);
        __m128i prediction = a;
        // In a drawing's plain areas every channel takes its left neighbour: that branch is
        // foreseen, and the next pixel need not wait for the comparisons.
        if ((_mm_movemask_epi8(_mm_or_si128(versB, versC)) & canaux) != 0) {
            prediction = choisir(versC, c, choisir(versB, b, a));
        }
        a = _mm_and_si128(_mm_add_epi16(lire(r + i), prediction), octet);
        const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, zero)));
        std::memcpy(r + i, &v, parPixel);
        c = b;
    }
}
#else
// The Paeth predictor of a byte from its left, upper and upper-left neighbours.
unsigned char paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) {
        return static_cast<unsigned char>(a);
    }
    return static_cast<unsigned char>(pb <= pc ? b : c);
}
#endif

// Undoes the filter of one row of `n` bytes in place; `haut` is the row above, unfiltered, or
// null for the first row. False on a filter that does not exist.
bool defiltrer(unsigned char filtre, unsigned char* r, const unsigned char* haut, std::size_t n,
               std::size_t parPixel) {
    const auto dessus = [&](std::size_t i) { return haut != nullptr ? int{haut[i]} : 0; };
    // Paeth with no row above predicts from the left alone, as Sub does.
    if (filtre == 4 && haut == nullptr) {
        filtre = 1;
    }
    switch (filtre) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = parPixel; i < n; ++i) {
            r[i] = static_cast<unsigned char>(r[i] + r[i - parPixel]);
        }
        return true;
    case 2:
        for (std::size_t i = 0; haut != nullptr && i < n; ++i) {
            r[i] = static_cast<unsigned char>(r[i] + haut[i]);
        }
        return true;
    case 3:
        for (std::size_t i = 0; i < n; ++i) {
            const int gauche = i >= parPixel ? r[i - parPixel] : 0;
            r[i] = static_cast<unsigned char>(r[i] + ((gauche + dessus(i)) >> 1));
        }
        return true;
    case 4:
#ifdef __SSE2__
        if (parPixel == 3) {
            paethSse2<3>(r, haut, n);
        } else {
            paethSse2<4>(r, haut, n);
        }
#else
        for (std::size_t i = 0; i < n; ++i) {
            const bool bord = i < parPixel;
            r[i] = static_cast<unsigned char>(
                r[i] + paeth(bord ? 0 : r[i - parPixel], haut[i], bord ? 0 : haut[i - parPixel]));
        }
#endif
        return true;
    default:
        return false;
    }
}

} // namespace

// zlib's inflating of one picture's pixel stream, ended however the decoding ends.
struct DecodeurSimple::Flux {
    z_stream z{};
    bool ouvert = false;
    Flux() { ouvert = inflateInit(&z) == Z_OK; }
    ~Flux() {
        if (ouvert) {
            inflateEnd(&z);
        }
    }
    Flux(const Flux&) = delete;
    Flux& operator=(const Flux&) = delete;
};

DecodeurSimple::DecodeurSimple(const std::vector<unsigned char>& octets, sf::Vector2u maximum,
                               Flux& flux)
    : octets(octets), maximum(maximum), flux(flux) {}

// libpng inflates a picture one row per zlib call, and a row shorter than the 258 bytes zlib's
// fast loop needs keeps all of the picture in zlib's slow loop: the board's pieces, 50 pixels
// wide, took a third longer than through SFML's decoder. Wider pictures pay libpng's Paeth
// filter a byte at a time and zlib's checksum a byte at a time, where this decoder takes a pixel
// and sixteen bytes. So a plain picture, 8-bit RGB or RGBA, not interlaced, with no chunk but
// plain ones, of any width, is inflated here in as few calls as it has pixel chunks, each
// inflated as it is met. Anything else, and anything not exactly regular
// (a CRC, a chunk out of place, a stream too short or corrupt), is left to libpng, which
// decides: a file is accepted, refused and decoded as libpng does. As libpng does, a stream
// that goes on past the last row is inflated one byte past it, no further, and refused.
bool DecodeurSimple::decoder(const std::vector<unsigned char>& octets, sf::Vector2u maximum,
                             PixelsDecodes& pixels) {
    Flux flux;
    DecodeurSimple decodeur(octets, maximum, flux);
    for (bool iend = false; !iend;) {
        if (!decodeur.lireMorceau(iend)) {
            return false;
        }
    }
    return decodeur.fluxComplet() && decodeur.reconstituer(pixels);
}

// One chunk, its length and CRC checked, taken in by its kind; `iend` set on the last.
bool DecodeurSimple::lireMorceau(bool& iend) {
    if (octets.size() - position < 12) {
        return false;
    }
    const std::uint32_t longueur = grandBoutiste(&octets[position]);
    if (longueur > octets.size() - position - 12) {
        return false;
    }
    const unsigned char* type = &octets[position + 4];
    const unsigned char* donnees = type + 4;
    const auto crc = crc32(crc32(0L, Z_NULL, 0), type, longueur + 4);
    if (crc != grandBoutiste(donnees + longueur)) {
        return false;
    }
    const std::string_view nom(reinterpret_cast<const char*>(type), 4);
    const auto lettre = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    if (!lettre(type[0]) || !lettre(type[1]) || !lettre(type[2]) || !lettre(type[3])) {
        // Not a chunk name at all.
        return false;
    }
    if (parPixel == 0) {
        if (!lireEntete(nom, donnees, longueur)) {
            return false;
        }
    } else if (nom == "IDAT") {
        if (!lireIdat(donnees, longueur)) {
            return false;
        }
    } else if (nom == "IEND") {
        iend = true;
    } else if ((type[0] & 0x20) == 0 || nom == "tRNS") {
        // A palette, a second header or a critical chunk unknown here; or a transparent
        // colour, which libpng turns into alpha.
        return false;
    } else if (idat == Idat::Dedans) {
        idat = Idat::Apres;
    }
    position += 12 + std::size_t{longueur};
    return true;
}

// IHDR first: 8 bits per channel, RGB (2) or RGBA (6), deflate, no interlace.
bool DecodeurSimple::lireEntete(std::string_view nom, const unsigned char* donnees,
                                std::uint32_t longueur) {
    if (nom != "IHDR" || longueur != 13 || donnees[8] != 8 ||
        (donnees[9] != 2 && donnees[9] != 6) || donnees[10] != 0 || donnees[11] != 0 ||
        donnees[12] != 0) {
        return false;
    }
    largeur = grandBoutiste(donnees);
    hauteur = grandBoutiste(donnees + 4);
    parPixel = donnees[9] == 6 ? 4 : 3;
    ligne = 1 + parPixel * largeur;
    if (largeur == 0 || hauteur == 0 || largeur > maximum.x || hauteur > maximum.y ||
        !flux.ouvert) {
        return false;
    }
    // One byte more than the rows: a stream that fills it goes on past its last row.
    const std::size_t lignes = ligne * hauteur + 1;
    const std::size_t taille = std::max(std::size_t{4} * largeur * hauteur, lignes);
    tampon.reset(new unsigned char[taille]);
    brut = tampon.get() + (taille - lignes);
    // Read by the last RGB pixel's four-byte reads when the stream leaves it alone.
    brut[ligne * hauteur] = 0;
    // zlib's own check of the sum, a byte at a time, is left off: the sum of the rows is taken at
    // the end, sixteen bytes at a time.
    inflateValidate(&flux.z, 0);
    flux.z.next_out = brut;
    flux.z.avail_out = static_cast<uInt>(ligne * hauteur + 1);
    return true;
}

// A pixel chunk, inflated as it is met.
bool DecodeurSimple::lireIdat(const unsigned char* donnees, std::uint32_t longueur) {
    if (idat == Idat::Apres) {
        return false;
    }
    idat = Idat::Dedans;
    if (longueur == 0) {
        return true;
    }
    if (fin) {
        // Bytes after the stream's end: libpng decides what they mean.
        return false;
    }
    // libpng inflates row by row, so a distance back reaches no further than the window the
    // stream declares; inflated here in one piece, it could. A window smaller than the pixels
    // (and than deflate's largest) is left to libpng.
    const std::size_t fenetre = std::size_t{1} << ((donnees[0] >> 4) + 8);
    if (flux.z.total_in == 0 && fenetre < std::min<std::size_t>(ligne * hauteur + 1, 32768)) {
        return false;
    }
    flux.z.next_in = const_cast<Bytef*>(donnees);
    flux.z.avail_in = longueur;
    // A stream that fills the byte past the rows goes on past them: damaged, and libpng says so.
    const int etat = inflate(&flux.z, Z_NO_FLUSH);
    if ((etat != Z_OK && etat != Z_STREAM_END) || flux.z.avail_out == 0) {
        return false;
    }
    fin = etat == Z_STREAM_END;
    if (fin && flux.z.avail_in != 0) {
        return false;
    }
    for (std::uint32_t i = longueur - std::min<std::uint32_t>(longueur, 4); i < longueur; ++i) {
        queue = (queue << 8) | donnees[i];
    }
    return true;
}

// Every row, and the stream ended there with the rows' own sum.
bool DecodeurSimple::fluxComplet() const {
    return fin && flux.z.avail_out == 1 && sommeAdler(brut, ligne * hauteur) == queue;
}

// The rows unfiltered into RGBA pixels; false on a filter that does not exist.
bool DecodeurSimple::reconstituer(PixelsDecodes& pixels) {
    const unsigned char* haut = nullptr;
    for (std::uint32_t y = 0; y < hauteur; ++y) {
        unsigned char* r = brut + ligne * y;
        if (!defiltrer(r[0], r + 1, haut, ligne - 1, parPixel)) {
            return false;
        }
        haut = r + 1;
    }
    // The pixels laid from the buffer's start, over rows already read: pixel (x, y) lands at
    // 4 (w y + x), its row's bytes start at (w - 1) h - 1 + (3 w + 1) y + 1 for RGB, so every
    // pixel but the last lands before the bytes of those after it (read first, then written).
    // RGBA rows shift left by their filter bytes. Four bytes read per RGB pixel: past the last
    // lies the next row's filter byte, or the byte past the rows.
    unsigned char* sortie = tampon.get();
    for (std::uint32_t y = 0; y < hauteur; ++y) {
        const unsigned char* r = brut + ligne * y + 1;
        if (parPixel == 4) {
            std::memmove(sortie, r, ligne - 1);
            sortie += ligne - 1;
            continue;
        }
        for (std::uint32_t x = 0; x < largeur; ++x, sortie += 4) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, r + 3 * x, 4);
            std::memcpy(sortie, &pixel, 4);
            sortie[3] = 0xff;
        }
    }
    pixels.largeur = largeur;
    pixels.hauteur = hauteur;
    pixels.octets = std::move(tampon);
    brut = nullptr;
    return true;
}
