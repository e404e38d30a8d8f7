/*
 * Shows the library's boards as pages of small thumbnails, each with its number and five coloured
 * marks, and keeps the chosen board and a number being typed. Opening takes in the boards and asks
 * Controle for their figures, which may still be null; actualiser() has to be called again later
 * to pick up the missing ones. Shapes and texts are built only when the page, its figures or the
 * scale change, and drawing just replays them. Changes to the choice or the typed number rewrite
 * the title alone, unless the page turns.
 */
#include "editeur/Ensemble.hpp"

#include "Scene.hpp"
#include "editeur/Bibliotheque.hpp"
#include "editeur/Panneau.hpp"
#include "enums.hpp"

#include <algorithm>

namespace {

constexpr float cellule = 4.f;
constexpr float largeurVignette = plateau::nbColonnes * cellule;
constexpr float hauteurVignette = plateau::nbLignes * cellule;
// Steps from one thumbnail's corner to the next: they must leave room for the thumbnail, the marks
// and number under it, and the frame round the chosen one.
constexpr float pasX = 76.f;
constexpr float pasY = 68.f;
constexpr float gauche = 24.f;
constexpr float haut = 58.f;
// The marks in a row under the thumbnail, at its right; the board's number under them at its left,
// on a line of its own, so that no number of any length reaches a mark.
constexpr float coteMarque = 7.f;
// The step exceeds the mark's side by 1.5 pixels, which is the gap between two marks.
constexpr float pasMarque = 8.5f;

const sf::Color jaune(255, 190, 0);

// A piece's colour in a thumbnail, close to its picture's.
sf::Color couleur(int code) {
    switch (code) {
    case JOUEUR1:
        return {40, 70, 230};
    case JOUEUR2:
        return {220, 30, 30};
    case CAISSE:
        return {150, 95, 40};
    case MINE:
        return {40, 40, 40};
    case CLEF:
        return {240, 200, 0};
    case DIAMANT:
        return {0, 210, 230};
    default:
        return {225, 215, 195};
    }
}

// The rank is counted within the page, from 0 and row by row: rank 0 lies at (24, 58), and rank
// `colonnes`, the first of the second row, at (24, 126).
sf::Vector2f coin(int rang) {
    return {gauche + pasX * static_cast<float>(rang % Ensemble::colonnes),
            haut + pasY * static_cast<float>(rang / Ensemble::colonnes)};
}

// The corners go round the outline, the order a quad needs; another order would cross its sides.
void carre(sf::VertexArray& sommets, sf::Vector2f p, sf::Vector2f taille, sf::Color c) {
    sommets.append({p, c});
    sommets.append({{p.x + taille.x, p.y}, c});
    sommets.append({p + taille, c});
    sommets.append({{p.x, p.y + taille.y}, c});
}

} // namespace

Ensemble::Ensemble(const Typographie& typo, std::string touches)
    : typo(typo), lignesTouches(std::move(touches)), fond(tailleFond) {
    fond.setFillColor(Panneau::couleurFond);
    // 4 pixels spare on the left, right and top, matching the offset in choisir(); the other 24
    // below take in the marks and the number.
    cadreChoix.setSize({largeurVignette + 8.f, hauteurVignette + 28.f});
    cadreChoix.setFillColor(sf::Color::Transparent);
    cadreChoix.setOutlineColor(jaune);
    cadreChoix.setOutlineThickness(3.f);
    actualiserEchelle();
}

// The marks come in the legend's order: playable, fair alone, fair race, interaction, contested.
// Past the three early returns avis is dereferenced, so a null one must have been answered by one
// of those states.
std::vector<Ensemble::Marque> Ensemble::marques(const analyse::Grille& grille,
                                                const Controle::Avis* avis) {
    using Etat = Controle::Jouabilite::Etat;
    const Controle::Jouabilite jouable = Controle::juger(grille, avis);
    // Only the first mark is red: the other questions have no meaning for a board that cannot be
    // played.
    if (jouable.etat == Etat::Refuse) {
        return {Marque::Mauvais, Marque::Sans, Marque::Sans, Marque::Sans, Marque::Sans};
    }
    if (jouable.etat == Etat::Calcul) {
        return {Marque::Calcul, Marque::Calcul, Marque::Calcul, Marque::Calcul, Marque::Calcul};
    }
    if (jouable.etat == Etat::NonJuge) {
        return {Marque::NonJuge, Marque::NonJuge, Marque::NonJuge, Marque::NonJuge,
                Marque::NonJuge};
    }
    // A board unfair alone is no fair race, whether its race was searched (shown) or not.
    if (avis->rapport.correct() && avis->course.verdict == analyse::VerdictCourse::TropGrand) {
        return {Marque::Bon, Marque::Bon, Marque::NonJuge, Marque::NonJuge, Marque::NonJuge};
    }
    const auto& r = avis->rapport.recherches;
    // Equal move counts make the second mark green, 14 and 14 for instance, while 14 and 15 make
    // it red. The last two marks are never red, so problemeSuivant() does not stop for them.
    return {Marque::Bon, r[0].coups == r[1].coups ? Marque::Bon : Marque::Mauvais,
            analyse::equitableEnCourse(avis->course) ? Marque::Bon : Marque::Mauvais,
            avis->course.interagit() ? Marque::Bon : Marque::Sans,
            analyse::estDispute(avis->course, avis->duels) ? Marque::Bon : Marque::Sans};
}

void Ensemble::ouvrir(const Bibliotheque& bibliotheque, Controle& controle, int choisi) {
    grilles.clear();
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        grilles.push_back(bibliotheque.grille(n));
    }
    avis.assign(grilles.size(), nullptr);
    nombre = 0;
    // The figures of the page that will show first, then the others in order.
    const int nb = static_cast<int>(grilles.size());
    // Dividing then multiplying rounds down to the page's first board. The inner max keeps the
    // clamp's bounds in order for an empty library, where nb - 1 is -1.
    const int debut = std::clamp(choisi, 0, std::max(nb - 1, 0)) / parPage * parPage;
    for (int n = debut; n < std::min(debut + parPage, nb); ++n) {
        avis[static_cast<std::size_t>(n)] =
            controle.avisEnFond(grilles[static_cast<std::size_t>(n)]);
    }
    for (std::size_t n = 0; n < grilles.size(); ++n) {
        if (avis[n] == nullptr) {
            avis[n] = controle.avisEnFond(grilles[n]);
        }
    }
    // No real page equals -1, so choisir() is sure to rebuild, even when the page is the one shown
    // last time.
    page = -1;
    choisir(choisi);
}

void Ensemble::actualiser(Controle& controle) {
    // Only the page's boards are looked up: the others' marks are read when their page shows.
    bool nouveau = false;
    const int debut = std::max(page, 0) * parPage;
    for (int n = debut; n < std::min<int>(debut + parPage, static_cast<int>(grilles.size())); ++n) {
        auto& a = avis[static_cast<std::size_t>(n)];
        // A refused board is known as such without figures and may keep a null entry; this test
        // spares asking for it at each call.
        if (a == nullptr && Controle::juger(grilles[static_cast<std::size_t>(n)], nullptr).etat !=
                                Controle::Jouabilite::Etat::Refuse) {
            a = controle.avisEnFond(grilles[static_cast<std::size_t>(n)]);
            nouveau = nouveau || a != nullptr;
        }
    }
    if (nouveau) {
        construire();
    }
}

// A number out of range lands on the first or last board, and an empty library gives 0.
void Ensemble::choisir(int plateau) {
    const int nb = static_cast<int>(grilles.size());
    choix = std::clamp(plateau, 0, std::max(nb - 1, 0));
    const int nouvellePage = choix / parPage;
    if (nouvellePage != page) {
        page = nouvellePage;
        construire();
    }
    const sf::Vector2f p = coin(choix - page * parPage);
    cadreChoix.setPosition(p.x - 4.f, p.y - 4.f);
    ecrireTitre();
}

int Ensemble::plateauSous(sf::Vector2f point) const {
    const int debut = page * parPage;
    for (int n = debut; n < std::min<int>(debut + parPage, static_cast<int>(grilles.size())); ++n) {
        const sf::Vector2f p = coin(n - debut);
        // Each zone is 6 pixels smaller than the step both ways, so neighbours never overlap and a
        // point between two thumbnails gives -1.
        if (sf::FloatRect(p.x - 4.f, p.y - 4.f, pasX - 6.f, pasY - 6.f).contains(point)) {
            return n;
        }
    }
    return -1;
}

int Ensemble::problemeSuivant() const {
    const int nb = static_cast<int>(grilles.size());
    // Starts after the choice, wraps round and ends on the choice itself: with 5 boards and choice
    // 3, the order is 4, 0, 1, 2, 3. With no board the loop never runs, so nothing is divided by
    // zero.
    for (int i = 1; i <= nb; ++i) {
        const int n = (choix + i) % nb;
        const std::vector<Marque> m =
            marques(grilles[static_cast<std::size_t>(n)], avis[static_cast<std::size_t>(n)]);
        if (std::find(m.begin(), m.end(), Marque::Mauvais) != m.end()) {
            return n;
        }
    }
    return -1;
}

void Ensemble::taper(int chiffre) {
    // Never more digits than a library's largest number has.
    if (nombre < 100000) {
        // Digits shift in from the right: 12 then 3 gives 123. A leading 0 leaves 0, which the
        // title does not show.
        nombre = nombre * 10 + chiffre;
    }
    ecrireTitre();
}

void Ensemble::effacerSaisie() {
    nombre = 0;
    ecrireTitre();
}

// Texts hold the size they were made with, so all are made again, the thumbnails' numbers by
// construire().
void Ensemble::actualiserEchelle() {
    legende = typo.texte("Marques : jouable, équitable seul, course équitable, interaction, "
                         "disputée (vert oui, rouge non, gris sans objet, orange en calcul, violet "
                         "non jugé)",
                         11.f, sf::Color(200, 210, 230), gauche, 34.f);
    touches = typo.texte(lignesTouches, 12.f, sf::Color(200, 210, 230), gauche, 574.f);
    ecrireTitre();
    construire();
}

void Ensemble::ecrireTitre() {
    const int nb = static_cast<int>(grilles.size());
    // Rounds up, so one board beyond a full page opens another; an empty library still counts one
    // page.
    const int pages = std::max(1, (nb + parPage - 1) / parPage);
    std::string texte =
        "Vue d'ensemble, plateau " + std::to_string(choix + 1) + " sur " + std::to_string(nb);
    if (pages > 1) {
        texte += ", page " + std::to_string(page + 1) + " sur " + std::to_string(pages);
    }
    if (nombre > 0) {
        texte += ". Aller au " + std::to_string(nombre) + " (Entrée)";
    }
    titre = typo.texte(texte, 18.f, jaune, gauche, 10.f);
}

void Ensemble::construire() {
    vignettes.clear();
    numeros.clear();
    if (page < 0) {
        return;
    }
    const int debut = page * parPage;
    // Indexed by the value of Marque, so the order must follow that enumeration, and a new mark
    // needs its colour here.
    const sf::Color couleurs[] = {sf::Color(230, 120, 0), sf::Color(0, 170, 0),
                                  sf::Color(210, 0, 0), sf::Color(110, 110, 120),
                                  sf::Color(150, 80, 210)};
    for (int n = debut; n < std::min<int>(debut + parPage, static_cast<int>(grilles.size())); ++n) {
        const sf::Vector2f p = coin(n - debut);
        const analyse::Grille& g = grilles[static_cast<std::size_t>(n)];
        for (int k = 0; k < analyse::nbCases; ++k) {
            carre(vignettes,
                  {p.x + cellule * static_cast<float>(k % analyse::nbColonnes),
                   p.y + cellule * static_cast<float>(k / analyse::nbColonnes)},
                  {cellule, cellule}, couleur(g[static_cast<std::size_t>(k)]));
        }
        const std::vector<Marque> m = marques(g, avis[static_cast<std::size_t>(n)]);
        for (std::size_t i = 0; i < m.size(); ++i) {
            // Placed from the right edge: of five marks, the first starts 40.5 pixels before it
            // and the last 6.5.
            carre(vignettes,
                  {p.x + largeurVignette - pasMarque * static_cast<float>(m.size() - i) + 2.f,
                   p.y + hauteurVignette + 5.f},
                  {coteMarque, coteMarque}, couleurs[static_cast<int>(m[i])]);
        }
        numeros.push_back(typo.texte(std::to_string(n + 1), 11.f, sf::Color::White, p.x,
                                     p.y + hauteurVignette + 11.f));
    }
}

void Ensemble::draw(sf::RenderTarget& cible, sf::RenderStates etats) const {
    cible.draw(fond, etats);
    cible.draw(vignettes, etats);
    for (const sf::Text& numero : numeros) {
        cible.draw(numero, etats);
    }
    // With no board, choice 0 points at nothing, so no frame is drawn.
    if (!grilles.empty()) {
        cible.draw(cadreChoix, etats);
    }
    cible.draw(titre, etats);
    cible.draw(legende, etats);
    cible.draw(touches, etats);
}
