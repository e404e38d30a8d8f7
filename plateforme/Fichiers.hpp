// Files as the game and its tools open and write them, the same on every system: reading never
// blocks on what is not a regular file, and writing a library never loses the old one.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

// A file opened for reading only if it is a regular file; a FIFO, a device, a folder or a socket
// is never opened in a way that could block, and counts as a file that cannot be read.
class FichierLu {
public:
    explicit FichierLu(const std::string& chemin);
    ~FichierLu();
    FichierLu(const FichierLu&) = delete;
    FichierLu& operator=(const FichierLu&) = delete;

    bool ouvert() const { return fd >= 0; }
    std::uint64_t taille() const { return octets; }
    // A path that names this very file, whatever happens to `chemin` after it was opened.
    std::string cheminOuvert() const;
    // The whole file, or nothing when it holds more than `maximum` bytes or cannot be read.
    bool lireTout(std::uint64_t maximum, std::vector<unsigned char>& contenu);
    // The file as a stream, read from where it stands.
    std::istream& flux();

private:
    class Tampon;

    int fd = -1;
    std::uint64_t octets = 0;
    std::unique_ptr<Tampon> tampon;
    std::unique_ptr<std::istream> fluxLu;
};

// Writing a file so that nothing is lost whatever happens midway: the new bytes go to a
// temporary file beside it, reach the disk, and only then take the old file's name; the old
// file stays beside it as FICHIER~.
// Returns an empty string once the file is in place, else why it is not (the old file is then
// untouched). A link at `chemin` is replaced by the file, never written through.
std::string enregistrer(const std::string& chemin, const std::string& octets);
