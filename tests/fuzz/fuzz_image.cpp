// The game's picture loading on arbitrary bytes: the input is the picture file, loaded as a
// texture and as an image through the one loader every picture of the game goes through. A
// decoder that loops is a hang, which libFuzzer's timeout reports as a failure.
#include "Chargement.hpp"
#include "DossierFuzz.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    return 0;
}
