/*
 * Creates a uniquely named folder under the system's temporary directory, fills it with the files
 * a run needs and deletes it with the object. Writers take paths relative to that root, create
 * missing parents and throw on the failures they detect.
 */
#include "WorkDir.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

WorkDir::WorkDir() {
    std::string modele = (fs::temp_directory_path() / "tarvelin-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    if (mkdtemp(tampon.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + modele);
    }
    root = tampon.data();
}

WorkDir::~WorkDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignore;
    fs::remove_all(root, ignore);
}

void WorkDir::writePicture(const fs::path& relative, Rgb colour, unsigned width,
                           unsigned height) const {
    fs::create_directories((root / relative).parent_path());
    sf::Image image;
    image.create(width, height, sf::Color(colour.r, colour.g, colour.b));
    if (!image.saveToFile((root / relative).string())) {
        throw std::runtime_error("cannot write picture " + (root / relative).string());
    }
}

void WorkDir::copyFont(const fs::path& font) const {
    if (!fs::is_regular_file(font)) {
        throw std::runtime_error("no font at " + font.string() + " (is its package installed?)");
    }
    const fs::path police = root / "asset/font/police.ttf";
    fs::create_directories(police.parent_path());
    // Overwriting lets a second call replace the first font.
    fs::copy_file(font, police, fs::copy_options::overwrite_existing);
}

void WorkDir::writeFile(const fs::path& relative, const std::string& content) const {
    fs::create_directories((root / relative).parent_path());
    std::ofstream fichier(root / relative, std::ios::binary);
    fichier << content;
    // A failed open also leaves the stream in a failed state, so it is caught here.
    if (!fichier) {
        throw std::runtime_error("cannot write " + (root / relative).string());
    }
}

} // namespace e2e
