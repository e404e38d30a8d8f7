// A throw-away working folder for one run of the game: the pictures, font and board it reads.
#pragma once

#include "Rgb.hpp"

#include <filesystem>
#include <string>

namespace e2e {

class WorkDir {
public:
    // A fresh folder under /tmp, removed with everything in it by the destructor.
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const std::filesystem::path& path() const { return root; }

    // A PNG of one plain colour at `relative` (parent folders created). The size is deliberately
    // unlike anything the game draws, so a picture shown unstretched leaves part of the scene
    // black.
    void writePicture(const std::filesystem::path& relative, Rgb colour, unsigned width = 37,
                      unsigned height = 23) const;

    // A system font (the game's own, Liberation Sans Narrow, unless told otherwise) as
    // asset/font/police.ttf.
    void
    copyFont(const std::filesystem::path& font =
                 "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf") const;

    void writeFile(const std::filesystem::path& relative, const std::string& content) const;

private:
    std::filesystem::path root;
};

} // namespace e2e
