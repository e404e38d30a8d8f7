// A throw-away working folder for one run of the game: the pictures, font and board it reads.
#pragma once

#include "DossierJeu.hpp"
#include "Rgb.hpp"

#include <filesystem>
#include <string>

namespace e2e {

// The shared test folder, in the harness's terms: colours as read back from the screen, and the
// game started inside it rather than the test process moved into it.
class WorkDir {
public:
    const std::filesystem::path& path() const { return dossier.chemin(); }

    // A PNG of one plain colour at `relative`. The default size is deliberately unlike anything
    // the game draws, so a picture shown unstretched leaves part of the scene black.
    void writePicture(const std::filesystem::path& relative, Rgb colour, unsigned width = 37,
                      unsigned height = 23) const {
        dossier.image(relative.string(), sf::Color(colour.r, colour.g, colour.b), width, height);
    }

    // The game's own font unless told otherwise, as asset/font/police.ttf.
    void copyFont() const { dossier.police(); }
    void copyFont(const std::filesystem::path& font) const { dossier.police(font); }

    void writeFile(const std::filesystem::path& relative, const std::string& content) const {
        dossier.fichier(relative.string(), content);
    }

private:
    DossierJeu dossier{false};
};

} // namespace e2e
