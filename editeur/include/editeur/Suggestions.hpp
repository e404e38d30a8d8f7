// The edits suggested for the board on screen: searched on a thread of their own within a few
// seconds, then shown over the board, each cell ringed with its number and the piece it would
// hold, and listed under the board with the figure each would give.
#pragma once

#include "analyse/Plateau.hpp"
#include "analyse/Retouches.hpp"
#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class Suggestions {
public:
    // The search stops there and gives the best of the edits it has judged.
    static constexpr std::chrono::seconds dureeMax{3};
    static constexpr int nombre = 3;

    Suggestions();
    // A search under way stops at its next edit.
    ~Suggestions();
    Suggestions(const Suggestions&) = delete;
    Suggestions& operator=(const Suggestions&) = delete;

    // Searches the edits of `grille`, in place of any other search or suggestions.
    void chercher(const analyse::Grille& grille);
    // Nothing shown any more; a search under way stops.
    void oublier();
    // Searching or shown, for this board.
    bool actives(const analyse::Grille& grille) const { return demandee && *demandee == grille; }
    bool actives() const { return demandee.has_value(); }
    // The suggestions once found, null while searched or when there are none asked for.
    const analyse::Retouches* resultat();
    // Whether the search has ended since the last call.
    bool nouveautes();

    // "mine en rangée 4, colonne 7 et son image" and what the board would then be.
    static std::string decrire(const analyse::Retouche& retouche);
    // When no edit of one cell does better: what the board needs first, from its verdict.
    static std::string sansRetouche(analyse::Dispute avant);

    // The rings on the board and the list under it; `apercu` gives a piece's picture over one
    // 50-pixel cell at (0, 0).
    void dessiner(sf::RenderTarget& cible, const Typographie& typo,
                  const std::function<sf::Sprite(int)>& apercu);

private:
    struct Partage {
        std::mutex verrou;
        std::condition_variable reveil;
        std::optional<analyse::Grille> demande;
        // Each request's number: a search whose number is no longer the last one stops.
        std::atomic<unsigned> generation{0};
        std::atomic<int> essayees{0};
        std::atomic<int> total{0};
        std::optional<analyse::Retouches> trouvees;
        unsigned generationTrouvees = 0;
        bool fini = false;
        bool nouveau = false;
    };
    static void travailler(std::shared_ptr<Partage> partage);

    std::shared_ptr<Partage> partage;
    std::optional<analyse::Grille> demandee;
    unsigned generation = 0;
    std::optional<analyse::Retouches> montrees;
    std::thread chercheur;
};
