// The game's picture loading on arbitrary bytes: the input is the picture file, loaded as a
// texture and as an image through the one loader every picture of the game goes through. A
// decoder that loops is a hang, which libFuzzer's timeout reports as a failure. The loader's own
// decoding and libpng's must agree on every picture the own one takes, pixel for pixel.
#include "Chargement.hpp"
#include "DossierFuzz.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    entrerDossierJetable();
    {
        std::ofstream fichier("image.png", std::ios::binary | std::ios::trunc);
        fichier.write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
        verifier(static_cast<bool>(fichier));
    }

    sf::Texture texture;
    const bool ecran = charger(texture, "image.png", "", UsageImage::Ecran);
    const sf::Vector2u grande = Chargement::tailleMax(UsageImage::Ecran);
    verifier(!ecran || (texture.getSize().x > 0 && texture.getSize().x <= grande.x &&
                        texture.getSize().y > 0 && texture.getSize().y <= grande.y));

    // A picture small enough for a piece is one a screen takes too, at the same size.
    sf::Image image;
    if (charger(image, "image.png", "", UsageImage::Piece)) {
        const sf::Vector2u petite = Chargement::tailleMax(UsageImage::Piece);
        verifier(image.getSize().x <= petite.x && image.getSize().y <= petite.y);
        verifier(ecran && texture.getSize() == image.getSize());
    }

    for (const UsageImage usage : {UsageImage::Piece, UsageImage::Ecran}) {
        sf::Image propre;
        if (Chargement::lireImagePropre("image.png", usage, propre)) {
            sf::Image libpng;
            verifier(Chargement::lireImageLibpng("image.png", usage, libpng));
            const sf::Vector2u taille = propre.getSize();
            verifier(libpng.getSize() == taille);
            verifier(std::memcmp(propre.getPixelsPtr(), libpng.getPixelsPtr(),
                                 std::size_t{4} * taille.x * taille.y) == 0);
        }
    }
    return 0;
}
