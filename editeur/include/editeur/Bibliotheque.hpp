// The library being edited: every line of the file with its exact bytes, the boards among them,
// and the history of changes that undo and redo walk through.
#pragma once

#include "analyse/Lecture.hpp"
#include "analyse/Plateau.hpp"

#include <cstddef>
#include <string>
#include <vector>

class Bibliotheque {
public:
    // A line that is a board the editor can paint: a board fit to play.
    static bool estPlateau(const analyse::LigneBrute& ligne);

    explicit Bibliotheque(std::vector<analyse::LigneBrute> lignes);
    // One empty board: what a file that does not exist yet opens as. Until something changes,
    // the first board added takes that board's place: nobody painted it, and it would block
    // every save for want of starts.
    static Bibliotheque vide();

    const std::vector<analyse::LigneBrute>& lignes() const { return contenu; }
    // The file as it would be written: untouched lines byte for byte.
    std::string octets() const { return analyse::assembler(contenu); }

    int nbPlateaux() const { return static_cast<int>(plateaux.size()); }
    // Boards count from 0 here; `ligneDe` gives the board's line in the file, from 0.
    int ligneDe(int plateau) const { return plateaux[static_cast<std::size_t>(plateau)]; }
    analyse::Grille grille(int plateau) const;
    int nbLignes() const { return static_cast<int>(contenu.size()); }

    // Each change is one step of the history. They return the board to show afterwards.
    // Rewrites the cells of a board; false when they are already those.
    bool modifier(int plateau, const analyse::Grille& grille);
    // A board after `plateau` (at the end of the file when there is none), or in place of the
    // untouched empty board of `vide`.
    int inserer(int plateau, const analyse::Grille& grille);
    // Deletes a board; -1 when none is left.
    int supprimer(int plateau);
    // Swaps a board with the one before it (`versLeDebut`) or after it; the lines between them
    // and every line's end stay where they are. The board's new place; the same when it is
    // already first or last.
    int deplacer(int plateau, bool versLeDebut);

    bool peutAnnuler() const { return position > 0; }
    bool peutRetablir() const { return position < historique.size(); }
    // Each gives the board that the step undone or redone was about.
    int annuler();
    int retablir();

    bool modifiee() const { return position != positionEnregistree; }
    void marquerEnregistree() { positionEnregistree = position; }

private:
    // Lines [debut, debut + avant.size()) become `apres`; the board shown before and after.
    struct Etape {
        std::size_t debut;
        std::vector<analyse::LigneBrute> avant;
        std::vector<analyse::LigneBrute> apres;
        int montreAvant;
        int montreApres;
    };

    void faire(Etape etape);
    void remplacer(std::size_t debut, std::size_t nb, const std::vector<analyse::LigneBrute>& par);
    void indexer();
    // The line end a new line takes: the file's own, CRLF for a file cut by CRs only, LF for a
    // file that has none yet.
    std::string finDeLigne() const;

    std::vector<analyse::LigneBrute> contenu;
    std::vector<int> plateaux;
    std::vector<Etape> historique;
    std::size_t position = 0;
    // No position once the saved state has been cut off the history by a new change.
    static constexpr std::size_t aucune = static_cast<std::size_t>(-1);
    std::size_t positionEnregistree = 0;
    // Made by `vide`: while the history is at its start, its one board is a placeholder.
    bool depuisVide = false;
};
