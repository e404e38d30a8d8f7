// Files as the game and its tools open and write them, the same on every system: reading never
// blocks on what is not a regular file, and writing a library never loses the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

// Which file stands at a path and in what state: enough to tell that another program changed or
// replaced it since it was read or written here.
struct Empreinte {
    bool existe = false;
    std::uint64_t appareil = 0;
    std::uint64_t inode = 0;
    std::uint64_t taille = 0;
    std::int64_t secondes = 0;
    std::int64_t nanosecondes = 0;

    bool operator==(const Empreinte&) const = default;
};

// The file a path names now, through links; an empty print when there is none.
Empreinte empreinteDe(const std::string& chemin);

// A file opened for reading only if it is a regular file; a FIFO, a device, a folder or a socket
// is never opened in a way that could block, and counts as a file that cannot be read.
class FichierLu {
public:
    explicit FichierLu(const std::string& chemin);
    ~FichierLu();
    FichierLu(const FichierLu&) = delete;
    FichierLu& operator=(const FichierLu&) = delete;

    bool ouvert() const { return fd >= 0; }
    // Why it was not opened, in French ("ce n'est pas un fichier ordinaire", "permission
    // refusée"…); empty once opened.
    const std::string& raison() const { return pourquoiFerme; }
    std::uint64_t taille() const { return octets; }
    // The file as it was opened.
    const Empreinte& empreinte() const { return vue; }
    // A path that names this very file, whatever happens to `chemin` after it was opened.
    std::string cheminOuvert() const;
    // The whole file, or nothing when it holds more than `maximum` bytes or cannot be read.
    bool lireTout(std::uint64_t maximum, std::vector<unsigned char>& contenu);
    // The file as a stream, read from where it stands.
    std::istream& flux();
    // The whole file into `contenu`, read to its end whatever its size says (a file of /proc
    // says 0): Complet, Long once it holds more than `maximum` bytes, or Erreur when a read
    // fails midway, which is no end of file.
    enum class Lu { Complet, Long, Erreur };
    Lu lireAuPlus(std::size_t maximum, std::string& contenu);

private:
    class Tampon;

    int fd = -1;
    std::uint64_t octets = 0;
    Empreinte vue;
    std::string pourquoiFerme;
    std::unique_ptr<Tampon> tampon;
    std::unique_ptr<std::istream> fluxLu;
};

// Why an empty name is refused wherever a program is given a file: it names none.
inline constexpr const char* nomVide = "un nom de fichier vide ne désigne aucun fichier";

// Where a library named `chemin` is read and saved: through links, link after link, to the
// file they lead to, also when none stands there yet (a save makes it), so that the link stays.
// A name that is no link is given back as it is; a loop of links is left as it is, for the
// reading or the save to refuse.
std::string ouMene(const std::string& chemin);

// What stands at a library's path, before it is read or saved over.
struct Place {
    enum class Etat {
        Absente, // nothing yet, or a link to a file not yet made: a save may make it
        Fichier, // a regular file
        Autre,   // a folder, a device, a pipe: never opened, a pipe would block
        Erreur,  // no file can be there: a folder on the way that is a file, a link loop…
    };
    Etat etat = Etat::Absente;
    // Why, in French, for Autre ("ce n'est pas un fichier ordinaire") and Erreur ("un élément du
    // chemin n'est pas un dossier", "boucle de liens symboliques", "permission refusée"…).
    std::string raison;
};
Place placeDe(const std::string& chemin);

// How a library is written (see enregistrer).
struct Ecriture {
    // The old file kept beside the new one as FICHIER~.
    bool copie = false;
    // The folders on the way made when missing.
    bool creerDossiers = false;
    // The file that must still be at the path (or its absence): anything else was put there by
    // another program since it was read, and is not written over. Null: no such check.
    const Empreinte* attendue = nullptr;
};

struct Enregistre {
    enum class Issue {
        Ecrit,  // the new file is in place
        Change, // the file on disk is no longer the one expected: nothing written
        Echec,  // refused or failed, the reason in French: nothing written
    };
    Issue issue = Issue::Echec;
    std::string raison;
    // The file now in place, when written.
    Empreinte empreinte;
};

// The one way a library is written, so that nothing is lost whatever happens midway: the new
// bytes go to a temporary file in the same folder (".NAME.tarvelin-XXXXXX"), reach the disk, and
// only then take the file's name; the folder's new entry reaches the disk too. On any failure the
// old file, and its old backup, are as they were, and no temporary file is left. A file that is
// read-only or belongs to another user is refused, as a text editor does. A link at `chemin` is
// replaced by the file, never written through: the editor and the generator give it the file a
// link leads to (ouMene). Temporary files of this same file left by a
// writer that was killed are removed first.
Enregistre enregistrer(const std::string& chemin, const std::string& octets,
                       const Ecriture& facon = {});

// The folder for the programs' temporary folders: on Linux $TMPDIR, where an empty one counts as
// unset and a relative one, which would name another folder from each program's own, is refused;
// /tmp without it. On Windows the system's own. Empty, with the reason in French in `raison`.
std::filesystem::path dossierTemporaire(std::string& raison);

// Removes the temporary files a writer of this file left when it was killed midway, as a save
// does first; those of a writer still at work stay.
void nettoyerTemporaires(const std::string& chemin);
