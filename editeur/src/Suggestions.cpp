/*
 * Searches in a background thread for small edits that improve a board, and shows the best ones in
 * a box under it and on the cells concerned. chercher leaves a grid in the shared state and wakes
 * travailler, which searches with the lock released and puts its result back. nouveautes then
 * moves that result into montrees, which dessiner reads. Each request raises a generation number,
 * and a result that carries an older one is dropped.
 */
#include "editeur/Suggestions.hpp"

#include "Scene.hpp"
#include "editeur/Bandeau.hpp"
#include "editeur/Panneau.hpp"
#include "enums.hpp"

#include <cmath>
#include <utility>

namespace {

using Horloge = std::chrono::steady_clock;

const sf::Color couleurRetouche(255, 0, 200);
// The list's place: the margin under the board, where no cell is hidden.
const sf::Vector2f coinListe(50.f, 552.f);
const sf::Vector2f tailleListe(700.f, 46.f);
constexpr float corpsListe = 12.5f;
// Three lines of 14.5 and the 1 pixel margin above them take 44.5 of the box's 46 pixels.
constexpr float pasListe = 14.5f;

std::string nomCase(int k) {
    return "rangée " + std::to_string(k / analyse::nbColonnes + 1) + ", colonne " +
           std::to_string(k % analyse::nbColonnes + 1);
}

// One cell, or a cell and its image: "rangée 2, colonnes 3 et 12".
std::string nomCases(const std::vector<int>& cases) {
    if (cases.size() < 2) {
        return cases.empty() ? "" : nomCase(cases[0]);
    }
    // Only the first two cells are read. A row or column they share is named once; otherwise both
    // cells are named in full.
    const int l[] = {cases[0] / analyse::nbColonnes + 1, cases[1] / analyse::nbColonnes + 1};
    const int c[] = {cases[0] % analyse::nbColonnes + 1, cases[1] % analyse::nbColonnes + 1};
    if (l[0] == l[1]) {
        return "rangée " + std::to_string(l[0]) + ", colonnes " + std::to_string(c[0]) + " et " +
               std::to_string(c[1]);
    }
    if (c[0] == c[1]) {
        return "colonne " + std::to_string(c[0]) + ", rangées " + std::to_string(l[0]) + " et " +
               std::to_string(l[1]);
    }
    return nomCase(cases[0]) + " et " + nomCase(cases[1]);
}

} // namespace

// The thread gets its own pointer to the shared state and none to this object. Members are
// initialised in the order the class declares them, so partage has to come before chercheur there.
Suggestions::Suggestions()
    : partage(std::make_shared<Partage>()), chercheur(&Suggestions::travailler, partage) {}

Suggestions::~Suggestions() {
    {
        const std::lock_guard garde(partage->verrou);
        partage->fini = true;
        // Tells a running search that it is out of date, so that join need not wait for the whole
        // search time. The inner block releases the lock before the thread is woken and joined.
        ++partage->generation;
    }
    partage->reveil.notify_all();
    chercheur.join();
}

void Suggestions::chercher(const analyse::Grille& grille) {
    demandee = grille;
    montrees.reset();
    {
        const std::lock_guard garde(partage->verrou);
        // The owner keeps its own copy of the number, which nouveautes compares with that of the
        // result.
        generation = ++partage->generation;
        // There is one slot: a request that the thread has not yet taken is replaced by the newer
        // one.
        partage->demande = grille;
        partage->trouvees.reset();
        partage->essayees = 0;
        partage->total = 0;
    }
    partage->reveil.notify_all();
}

void Suggestions::oublier() {
    demandee.reset();
    montrees.reset();
    const std::lock_guard garde(partage->verrou);
    // Raising the number also discards the result of a search still running. Nobody is woken, as
    // there is no new work.
    generation = ++partage->generation;
    partage->demande.reset();
    partage->trouvees.reset();
}

// Null until nouveautes has collected a result. The next chercher or oublier drops what the
// pointer refers to, so it should not be kept.
const analyse::Retouches* Suggestions::resultat() {
    return montrees ? &*montrees : nullptr;
}

bool Suggestions::nouveautes() {
    const std::lock_guard garde(partage->verrou);
    // The flag is cleared whatever the outcome, so a result is announced once at most.
    if (!std::exchange(partage->nouveau, false) || !partage->trouvees ||
        partage->generationTrouvees != generation) {
        return false;
    }
    montrees = std::move(partage->trouvees);
    partage->trouvees.reset();
    return true;
}

void Suggestions::travailler(std::shared_ptr<Partage> partage) {
    Partage& p = *partage;
    std::unique_lock garde(p.verrou);
    for (;;) {
        // The condition is checked before sleeping and after each waking, so a request posted
        // during a search is not missed and a stray wake-up does nothing.
        p.reveil.wait(garde, [&p] { return p.fini || p.demande.has_value(); });
        if (p.fini) {
            return;
        }
        const analyse::Grille grille = *p.demande;
        // Emptied so that the next wait sleeps unless another request has come in.
        p.demande.reset();
        // Read under the same lock as the grid, so that the two belong together.
        const unsigned numero = p.generation;
        // The search is long; with the lock held, chercher and nouveautes would be stuck until it
        // ended.
        garde.unlock();
        const auto fin = Horloge::now() + dureeMax;
        analyse::Retouches trouvees =
            analyse::chercherRetouches(grille, nombre, [&p, numero, fin](int essayees, int total) {
                p.essayees = essayees;
                p.total = total;
                // Asks the search to go on only while its request is the latest and time remains.
                return p.generation == numero && Horloge::now() < fin;
            });
        garde.lock();
        // Checked again under the lock, as a new request may have come since the last progress
        // call. A search stopped by the time limit still passes, and hands over what it found.
        if (p.generation == numero) {
            p.trouvees = std::move(trouvees);
            p.generationTrouvees = numero;
            p.nouveau = true;
        }
    }
}

std::string Suggestions::sansRetouche(analyse::Dispute avant) {
    const std::string aucune = "Aucune retouche d'une case ne rapproche ce plateau d'une course "
                               "disputée";
    switch (avant) {
    case analyse::Dispute::Disputee:
        return "Déjà une course disputée : aucune retouche d'une case ne fait mieux.";
    case analyse::Dispute::PartFaible:
        return aucune + " : il faut que les premières pressions décident, une clef que les deux "
                        "veulent près des deux départs.";
    case analyse::Dispute::SansInteraction:
        return aucune + " : il lui faut d'abord une interaction, une clef que les deux veulent ou "
                        "une mine que l'un ouvre pour l'autre.";
    case analyse::Dispute::TropCourte:
        return aucune + " : il lui faut une course d'au moins " +
               analyse::coups(analyse::coupsDisputeMin) + ".";
    case analyse::Dispute::Inequitable:
        return aucune + " : il lui faut d'abord une course équitable ; M, R ou T le rendent "
                        "symétrique.";
    case analyse::Dispute::SansCourse:
        return aucune + " : il lui faut un départ par joueur et un diamant que chacun atteint.";
    }
    return aucune + ".";
}

std::string Suggestions::decrire(const analyse::Retouche& r) {
    // Two cells with a start piece mean that both starts move. r.piece gives the order of the two
    // names, to match the order of the cells.
    const bool departs = r.cases.size() == 2 && (r.piece == JOUEUR1 || r.piece == JOUEUR2);
    const std::string piece =
        departs ? std::string("départs ") + (r.piece == JOUEUR1 ? "1 et 2" : "2 et 1")
                : Bandeau::nomPiece(r.piece);
    // The share is rounded to a whole per cent: 0.547 reads 55 %.
    return piece + " en " + nomCases(r.cases) + " : " + analyse::nomDispute(r.dispute) +
           ", le plus lent gagne " + std::to_string(std::lround(100.0 * r.duels.partLent)) + " %";
}

void Suggestions::dessiner(sf::RenderTarget& cible, const Typographie& typo,
                           const std::function<sf::Sprite(int)>& apercu) {
    if (!demandee) {
        return;
    }
    sf::RectangleShape fond(tailleListe);
    fond.setPosition(coinListe);
    fond.setFillColor(Panneau::couleurFond);
    fond.setOutlineColor(couleurRetouche);
    fond.setOutlineThickness(1.f);
    cible.draw(fond);
    const float x = coinListe.x + 8.f;
    float y = coinListe.y + 1.f;
    // Asked for but not yet collected: the box shows the progress counts instead.
    if (!montrees) {
        cible.draw(typo.texte("Recherche de retouches : " + std::to_string(partage->essayees) +
                                  " essayées sur " + std::to_string(partage->total) + ", " +
                                  std::to_string(dureeMax.count()) + " s au plus…",
                              corpsListe, sf::Color::White, x, y));
        return;
    }
    if (montrees->meilleures.empty()) {
        for (const sf::Text& ligne :
             typo.lignes(sansRetouche(montrees->avant), x, y, 3, corpsListe, corpsListe * 0.8f,
                         sf::Color::White, tailleListe.x - 16.f)) {
            cible.draw(ligne);
        }
        return;
    }
    int numero = 1;
    for (const analyse::Retouche& r : montrees->meilleures) {
        const std::string n = std::to_string(numero);
        cible.draw(typo.texte("Ctrl+" + n, corpsListe, couleurRetouche, x, y));
        cible.draw(typo.texte(decrire(r), corpsListe, sf::Color::White, x + 44.f, y));
        for (const int k : r.cases) {
            const sf::Vector2f coin = coinCase(k / analyse::nbColonnes, k % analyse::nbColonnes);
            sf::RectangleShape cadre({44.f, 44.f});
            cadre.setPosition(coin + sf::Vector2f(3.f, 3.f));
            // The half-clear black dims the piece now on the cell, so that the proposed one stands
            // out over it.
            cadre.setFillColor(sf::Color(0, 0, 0, 110));
            cadre.setOutlineColor(couleurRetouche);
            cadre.setOutlineThickness(3.f);
            cible.draw(cadre);
            // Read from the edited grid, so each of two cells shows its own piece, even where they
            // differ.
            sf::Sprite piece = apercu(r.grille[static_cast<std::size_t>(k)]);
            piece.scale(0.5f, 0.5f);
            piece.setPosition(coin + sf::Vector2f(12.5f, 12.5f));
            cible.draw(piece);
            cible.draw(typo.texte(n, 13.f, couleurRetouche, coin.x + 5.f, coin.y + 2.f));
        }
        y += pasListe;
        ++numero;
    }
}
