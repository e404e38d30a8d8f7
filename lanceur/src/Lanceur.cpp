#include "lanceur/Lanceur.hpp"

#include "lanceur/Plateaux.hpp"
#include "plateau/Dossier.hpp"
#include "plateforme/Fichiers.hpp"
#include "plateforme/Lancement.hpp"
#include "plateforme/Raison.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace lanceur {

namespace {

bool present(const fs::path& chemin) {
    std::error_code erreur;
    return fs::symlink_status(chemin, erreur).type() != fs::file_type::not_found;
}

// A folder made where none was, or already there, whoever made it meanwhile: true when there is
// one now, else why it could not be made in `erreur`.
bool faireDossier(const fs::path& chemin, std::error_code& erreur) {
    std::error_code creation;
    fs::create_directories(chemin, creation);
    if (fs::is_directory(chemin, erreur)) {
        return true;
    }
    if (creation) {
        erreur = creation;
    }
    return false;
}

// Where a chain of links leads, even to a file not yet made: the editor saves a file named
// through a link where the link leads, and the launcher writes it there too.
fs::path ouMene(fs::path chemin) {
    for (int i = 0; i < 40; ++i) {
        std::error_code erreur;
        if (!fs::is_symlink(chemin, erreur)) {
            break;
        }
        const fs::path cible = fs::read_symlink(chemin, erreur);
        if (erreur) {
            break;
        }
        chemin = cible.is_absolute() ? cible : chemin.parent_path() / cible;
    }
    return chemin;
}

std::string nomAuHasard(std::mt19937& hasard) {
    static const char chiffres[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string nom;
    for (int i = 0; i < 8; ++i) {
        nom += chiffres[hasard() % 36];
    }
    return nom;
}

// A game's folder, gone. Windows refuses to delete its read-only library: made writable then,
// and only then, as on Linux it is also the player's composee.tvl.
void retirerPartie(const fs::path& partie) {
    std::error_code erreur;
    fs::remove_all(partie, erreur);
    if (erreur) {
        fs::permissions(partie / "asset" / "data" / "map.tvl", fs::perms::owner_write,
                        fs::perm_options::add | fs::perm_options::nofollow, erreur);
        fs::remove_all(partie, erreur);
    }
}

std::mt19937& hasard() {
    static std::mt19937 generateur(std::random_device{}());
    return generateur;
}

} // namespace

Lanceur::Lanceur(std::string programme, Installation installation)
    : programme(std::move(programme)), installe(std::move(installation)) {}

void Lanceur::dire(const std::string& texte) const {
    std::cerr << programme << " : " << texte << std::endl;
}

fs::file_type Lanceur::genre(const std::string& chemin) const {
    std::error_code erreur;
    const fs::file_type type = fs::symlink_status(chemin, erreur).type();
    if (erreur && type != fs::file_type::not_found) {
        throw Refus(chemin + " : " + plateforme::enFrancais(erreur) + ".");
    }
    return type;
}

// A folder there, made if missing. A link that leads nowhere gives way: it held nothing. The
// player's folder itself may be a link to a folder elsewhere, never replaced.
void Lanceur::dossier(const std::string& chemin) const {
    std::error_code erreur;
    if (fs::is_directory(chemin, erreur)) {
        return;
    }
    const bool lien = genre(chemin) == fs::file_type::symlink;
    if (lien && chemin == joueur) {
        throw Refus(chemin + " est un lien vers " + fs::read_symlink(chemin, erreur).string() +
                    ", qui n'existe pas : rebranchez ce dossier ou retirez le lien.");
    }
    if (lien && !fs::exists(chemin, erreur)) {
        if (!fs::remove(chemin, erreur)) {
            throw Refus("impossible de retirer le lien brisé " + chemin + ".");
        }
    } else if (present(chemin)) {
        throw Refus(chemin +
                    " n'est pas un dossier : déplacez-le pour que Tarvelin puisse y ranger ses "
                    "fichiers.");
    }
    if (!faireDossier(chemin, erreur)) {
        throw Refus("impossible de créer le dossier " + chemin +
                    (erreur ? " : " + plateforme::enFrancais(erreur) : "") + ".");
    }
}

// The link, unless it is already there. An empty folder in its place gives way; anything else is
// the player's, never removed.
void Lanceur::lier(const std::string& cible, const std::string& lien) const {
    std::error_code erreur;
    const fs::file_type type = genre(lien);
    if (type == fs::file_type::symlink) {
        if (fs::read_symlink(lien, erreur) == cible) {
            return;
        }
        fs::remove(lien, erreur);
    } else if (type == fs::file_type::directory) {
        if (!fs::remove(lien, erreur)) {
            throw Refus(lien + " est un dossier qui n'est pas vide : déplacez-le pour que Tarvelin "
                               "y mette son lien.");
        }
    } else if (type != fs::file_type::not_found) {
        throw Refus(lien + " n'est pas un lien : déplacez-le pour que Tarvelin y mette son lien.");
    }
    if (const std::string raison = plateforme::relier(cible, lien); !raison.empty()) {
        throw Refus(raison + ".");
    }
}

std::vector<std::string> Lanceur::lire(const std::string& chemin) const {
    std::vector<std::string> lus;
    std::string raison;
    if (lirePlateaux(chemin, lus, raison) == Lecture::Illisible) {
        throw Refus(raison);
    }
    return lus;
}

void Lanceur::preparer() {
    std::string raison;
    joueur = plateforme::dossierDuJoueur(raison);
    if (joueur.empty()) {
        throw Refus(raison);
    }
    const fs::path j(joueur);
    plateaux = (j / "plateaux.tvl").string();
    data = (j / "asset" / "data").string();
    parties = (j / "parties").string();
    // Made before the lock, which lies in them: making a folder that another start has just
    // made is no failure. What stands there instead is looked at under the lock.
    std::error_code erreur;
    if (faireDossier(joueur, erreur) && faireDossier(parties, erreur)) {
        // A folder made read-only has its lock from an earlier start, or none: alone, it is
        // only read.
        preparation.emplace((fs::path(parties) / "verrou").string(), true, false);
    }
    dossier(joueur);
    if (plateforme::programmesChezLeJoueur) {
        dossier((j / "asset").string());
        dossier(data);
        // Checked again at every start: an upgrade or a moved installation shows at once.
        const fs::path donnees(installe.donnees);
        for (const char* partage : plateau::partagesDossierJeu) {
            dossier((j / partage).parent_path().string());
            lier((donnees / partage).string(), (j / partage).string());
        }
    }
}

// An older folder: asset/data/map.tvl a file of its own, the whole library as the old editor
// saved it. Its boards that are not shipped become the player's plateaux.tvl, unless there is one
// already; the file itself stays, as map.tvl.ancienne (or .2, .3... never over another). Each
// step leaves the old file where it was until it is kept elsewhere, so a start cut short loses
// nothing, and the next one finishes it and says what is true by then.
void Lanceur::reprendre() const {
    // What a start or an editor killed while writing plateaux.tvl left, at the latest at the
    // next start.
    nettoyerTemporaires(ouMene(plateaux).string());
    const fs::path ancienne = fs::path(data) / "map.tvl";
    std::error_code erreur;
    if (fs::is_symlink(ancienne, erreur) || !fs::is_regular_file(ancienne, erreur)) {
        return;
    }
    fs::path garde = ancienne.string() + ".ancienne";
    for (int n = 2; present(garde) && !fs::equivalent(garde, ancienne, erreur); ++n) {
        garde = ancienne.string() + ".ancienne." + std::to_string(n);
    }
    std::vector<std::string> anciens;
    std::string raison;
    if (lirePlateaux(ancienne.string(), anciens, raison) != Lecture::Lue) {
        throw Refus(ancienne.string() +
                    " ne peut pas être lu : rendez-le lisible (chmod u+r) pour reprendre vos "
                    "plateaux.");
    }
    const std::vector<std::string> livres = lire(installe.livres);
    const std::set<std::string> livresVus(livres.begin(), livres.end());
    std::vector<std::string> repris;
    for (const std::string& p : anciens) {
        if (!livresVus.contains(p)) {
            repris.push_back(p);
        }
    }
    if (!present(garde)) {
        fs::create_hard_link(ancienne, garde, erreur);
        if (erreur) {
            throw Refus("impossible de garder " + ancienne.string() + " sous " + garde.string() +
                        ".");
        }
    }
    // Written where a link named plateaux.tvl leads, as the editor would.
    const fs::path mes = ouMene(plateaux);
    bool ajoutes = false;
    // Only shipped boards: nothing of the player's to carry over, no file to make.
    if (!repris.empty() && !fs::exists(mes, erreur)) {
        const Empreinte absent;
        Ecriture facon;
        facon.attendue = &absent;
        const Enregistre ecrit = enregistrer(mes.string(), contenu(repris), facon);
        if (ecrit.issue == Enregistre::Issue::Echec) {
            throw Refus("impossible de créer " + plateaux + " : " + ecrit.raison + ".");
        }
    }
    // Whoever wrote it, the message says what it holds.
    std::vector<std::string> miens;
    if (lirePlateaux(mes.string(), miens, raison) == Lecture::Lue) {
        const std::set<std::string> a(miens.begin(), miens.end());
        ajoutes = std::all_of(repris.begin(), repris.end(),
                              [&](const std::string& p) { return a.contains(p); });
    }
    // Its backup, when it was the link to the shipped library, is no backup of anything.
    const fs::path sauvegarde = ancienne.string() + "~";
    if (fs::is_symlink(sauvegarde, erreur)) {
        fs::remove(sauvegarde, erreur);
    }
    // The composed library takes its place: no longer a file of the player's.
    if (!fs::remove(ancienne, erreur) && erreur) {
        throw Refus("impossible de remplacer " + ancienne.string() + ".");
    }
    if (repris.empty()) {
        return;
    }
    if (ajoutes) {
        dire("vos " + std::to_string(repris.size()) + " plateaux de " + ancienne.string() +
             " sont repris dans " + plateaux + " ; l'ancien fichier est gardé sous " +
             garde.string() + ".");
    } else {
        dire(ancienne.string() + " est gardé sous " + garde.string() +
             " ; ses plateaux ne sont pas ajoutés à " + plateaux + ", qui existe déjà.");
    }
}

// The folders of games whose launcher and game have both ended: nothing holds their lock.
void Lanceur::balayer() const {
    std::error_code erreur;
    for (fs::directory_iterator i(parties, erreur), fin; !erreur && i != fin; i.increment(erreur)) {
        const fs::directory_entry& e = *i;
        const std::string nom = e.path().filename().string();
        if (nom.starts_with("partie-") && e.is_directory(erreur) && !e.is_symlink(erreur) &&
            !plateforme::occupe((e.path() / "verrou").string())) {
            retirerPartie(e.path());
        }
    }
}

std::string Lanceur::preparerPartie(const std::string& octets, std::string& raison) const {
    std::error_code erreur;
    fs::path partie;
    for (int essai = 0; essai < 100; ++essai) {
        partie = fs::path(parties) / ("partie-" + nomAuHasard(hasard()));
        if (fs::create_directory(partie, erreur)) {
            break;
        }
        if (erreur) {
            raison = "impossible de créer le dossier " + partie.string() + " : " +
                     plateforme::enFrancais(erreur);
            return "";
        }
    }
    const fs::path donnees(installe.donnees);
    const fs::path bibliotheque = partie / plateau::cheminBibliotheque;
    fs::create_directories(bibliotheque.parent_path(), erreur);
    for (const char* partage : plateau::partagesDossierJeu) {
        fs::create_directories((partie / partage).parent_path(), erreur);
        if (raison = plateforme::relier((donnees / partage).string(), (partie / partage).string());
            !raison.empty()) {
            fs::remove_all(partie, erreur);
            return "";
        }
    }
    const Enregistre ecrit = enregistrer(bibliotheque.string(), octets);
    if (ecrit.issue != Enregistre::Issue::Ecrit) {
        raison = ecrit.raison;
        fs::remove_all(partie, erreur);
        return "";
    }
    // Read-only: the editor refuses to save over a library made for one game.
    fs::permissions(bibliotheque,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, erreur);
    return partie.string();
}

// The library of this start, kept as the player's asset/data/map.tvl (a link to composee.tvl):
// the one a start plays when no folder of its own can be made. Written only when it changes, as
// a second name of the game's file.
void Lanceur::garderComposee(const std::string& partie) const {
    const fs::path faite = fs::path(partie) / "asset" / "data" / "map.tvl";
    const fs::path composee = fs::path(data) / "composee.tvl";
    std::vector<unsigned char> a;
    std::vector<unsigned char> b;
    FichierLu nouvelle(faite.string());
    FichierLu ancienne(composee.string());
    std::error_code erreur;
    const bool pareille = !fs::is_symlink(composee, erreur) && nouvelle.lireTout(1 << 20, a) &&
                          ancienne.lireTout(1 << 20, b) && a == b;
    if (!pareille) {
        const fs::path passage = fs::path(data) / ".composee.tvl.lien";
        fs::remove(passage, erreur);
        fs::create_hard_link(faite, passage, erreur);
        if (!erreur) {
            fs::rename(passage, composee, erreur);
        }
        fs::remove(passage, erreur);
    }
}

int Lanceur::jouer(bool seulsLesMiens) {
    // Under the folder's lock: one start carries an older folder over, the next finds it done.
    reprendre();
    std::vector<std::string> miens;
    std::string raison;
    if (lirePlateaux(plateaux, miens, raison) == Lecture::Illisible) {
        throw Refus(raison);
    }
    if (seulsLesMiens && miens.empty()) {
        throw Refus("vous n'avez encore aucun plateau à vous dans " + plateaux +
                    " : faites-en avec tarvelin-editeur, ou jouez sur tous avec tarvelin --tous.");
    }
    const std::vector<std::string> lignes =
        composer(miens, lire(installe.livres), seulsLesMiens, hasard());
    if (plateforme::programmesChezLeJoueur) {
        lier("composee.tvl", (fs::path(data) / "map.tvl").string());
    }
    balayer();
    const std::string partie = preparerPartie(contenu(lignes), raison);
    if (partie.empty()) {
        // A full disk or a read-only folder: the library of an earlier start, when there is one.
        std::vector<std::string> avant;
        std::string ignore;
        const std::string bibliotheque = (fs::path(data) / "map.tvl").string();
        if (!plateforme::programmesChezLeJoueur ||
            lirePlateaux(bibliotheque, avant, ignore) != Lecture::Lue || avant.empty()) {
            throw Refus("impossible de préparer la partie : " + raison + ".");
        }
        dire("impossible de préparer la partie (" + raison +
             ") : le jeu démarre sur les plateaux du démarrage précédent.");
        preparation.reset();
        raison = plateforme::devenir(installe.jeu, {}, joueur);
        throw Refus(raison + ".");
    }
    std::optional<plateforme::Verrou> enCours;
    enCours.emplace((fs::path(partie) / "verrou").string(), false, true);
    if (plateforme::programmesChezLeJoueur) {
        garderComposee(partie);
    }
    preparation.reset();
    const int statut = plateforme::executer(installe.jeu, {}, partie, raison);
    enCours.reset();
    retirerPartie(partie);
    if (statut < 0) {
        throw Refus(raison + ".");
    }
    return statut;
}

void Lanceur::editer(std::vector<std::string> arguments, bool fichierDonne, bool livresDonnes) {
    reprendre();
    preparation.reset();
    // With no file, the player's own boards, beside the shipped ones to copy from.
    if (!fichierDonne) {
        if (!livresDonnes) {
            arguments.push_back("--livres");
            arguments.push_back(installe.livres);
        }
        arguments.push_back(plateaux);
    }
    const std::string raison =
        plateforme::devenir(installe.editeur, arguments,
                            plateforme::programmesChezLeJoueur ? joueur : installe.donnees);
    throw Refus(raison + ".");
}

} // namespace lanceur
