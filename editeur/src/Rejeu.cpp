/*
 * Plays recorded races back on their board, slowed down, with pause and single steps. ouvrir
 * stores the board and the races and picks one; avancer then moves the race time with the clock,
 * or pas sets it by hand. Both end in montrer, which rebuilds the board, the traces and the pawns'
 * positions from the start, then has ecrire remake the texts that dessiner draws. Stepping reads
 * the current race directly, so ouvrir must have succeeded first.
 */
#include "editeur/Rejeu.hpp"

#include "Scene.hpp"
#include "analyse/Recherche.hpp"
#include "editeur/Panneau.hpp"
#include "editeur/Texte.hpp"
#include "enums.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

using Effet = analyse::Appui::Effet;

// The frame around the slower pawn, a colour neither pawn nor any ring has.
const sf::Color couleurLent(170, 60, 255);
constexpr float largeurBande = 800.f;

// "1,2 s": seconds with a decimal comma, as French writes them.
std::string secondes(double ms) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.1f s", ms / 1000.0);
    std::string s(texte);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

} // namespace

Rejeu::Rejeu(const Typographie& typo, std::string touches)
    : typo(typo), lignesTouches(std::move(touches)) {}

bool Rejeu::ouvrir(const analyse::Grille& grille, std::vector<analyse::CourseJouee> gardees) {
    // Refused before anything is stored, so a replay already open stays as it was.
    if (gardees.empty()) {
        return false;
    }
    depart = grille;
    courses = std::move(gardees);
    choix = -1;
    enPause = false;
    // A race won by the slower pawn is preferred. The list is not empty, so if there is none, the
    // second call finds a race.
    if (!choisir(true)) {
        choisir(false);
    }
    return true;
}

// Looks for the next race of the wanted kind, starting after the current one and wrapping round.
// With 5 races and choix at 3, the order is 4, 0, 1, 2, 3: the current race comes last, and is
// restarted if it alone fits. When none fits, the replay is left as it is.
bool Rejeu::choisir(bool gagnee) {
    const int nb = static_cast<int>(courses.size());
    for (int i = 1; i <= nb; ++i) {
        const int n = ((choix < 0 ? -1 : choix) + i) % nb;
        const analyse::CourseJouee& c = courses[static_cast<std::size_t>(n)];
        if ((c.gagnant == c.lent) == gagnee) {
            choix = n;
            recommencer();
            return true;
        }
    }
    return false;
}

void Rejeu::basculerPause() {
    // Resuming at the end starts the race over; otherwise avancer would find no press left and
    // pause again at once.
    if (enPause && montres == course().appuis.size()) {
        recommencer();
    }
    enPause = !enPause;
    // The clock has kept running during the pause. Restarting it throws that time away, or the
    // next avancer would jump ahead by as much.
    horloge.restart();
    ecrire();
}

void Rejeu::pas(int sens) {
    enPause = true;
    const std::size_t n = course().appuis.size();
    // The count is unsigned: taking away min(montres, 1) keeps a step back from 0 at 0 instead of
    // wrapping round to a huge number.
    const std::size_t vise =
        sens > 0 ? std::min(n, montres + 1) : montres - std::min(montres, std::size_t{1});
    montrer(vise);
    // Race time is set to that of the last press shown, so that playing resumes from there.
    temps = vise == 0 ? 0 : course().appuis[vise - 1].temps;
}

void Rejeu::recommencer() {
    temps = 0;
    horloge.restart();
    montrer(0);
}

bool Rejeu::avancer() {
    if (enPause || courses.empty()) {
        return false;
    }
    // restart returns the time since the previous restart, so each stretch of real time is counted
    // once. Dividing by ralenti turns it into race time, in milliseconds like the presses' own
    // times.
    temps += horloge.restart().asSeconds() * 1000.0 / ralenti;
    const std::vector<analyse::Appui>& appuis = course().appuis;
    std::size_t n = montres;
    // Several presses can fall due between two calls.
    while (n < appuis.size() && appuis[n].temps <= temps) {
        ++n;
    }
    if (n == appuis.size()) {
        enPause = true;
    }
    // enPause was false on entry, so it is true here only if the end has just been reached. That
    // case goes on to montrer, so that the text can announce the end.
    if (n == montres && !enPause) {
        return false;
    }
    montrer(n);
    return true;
}

void Rejeu::montrer(std::size_t n) {
    // Everything is replayed from the starting board rather than undone, so going back is as
    // simple as going forward. The pawns are taken off the grid because positions holds their
    // place.
    etat = depart;
    std::replace(etat.begin(), etat.end(), static_cast<int>(JOUEUR1), static_cast<int>(VIDE));
    std::replace(etat.begin(), etat.end(), static_cast<int>(JOUEUR2), static_cast<int>(VIDE));
    int departs[2];
    analyse::trouverDeparts(depart, departs);
    traces = {};
    for (int j = 0; j < 2; ++j) {
        positions[j] = departs[j];
        traces.cases[static_cast<std::size_t>(j)].push_back(departs[j]);
    }
    const std::vector<analyse::Appui>& appuis = course().appuis;
    montres = std::min(n, appuis.size());
    for (std::size_t i = 0; i < montres; ++i) {
        const analyse::Appui& a = appuis[i];
        std::vector<int>& trace = traces.cases[static_cast<std::size_t>(a.joueur)];
        switch (a.effet) {
        case Effet::ClefPrise:
        case Effet::MineOuverte:
            // A key taken or a mine opened leaves its cell empty for the rest of the race.
            etat[static_cast<std::size_t>(a.vers)] = VIDE;
            traces.marques.push_back({a.vers, a.effet == Effet::ClefPrise
                                                  ? Routes::Enjeu::ClefPrise
                                                  : Routes::Enjeu::MineDeminee});
            break;
        case Effet::Renvoi:
            // The mine's cell goes into the trace first, then the push after the switch adds the
            // cell where the pawn ends up.
            trace.push_back(a.vers);
            traces.marques.push_back({a.vers, Routes::Enjeu::RenvoiDepart});
            break;
        case Effet::Pas:
        case Effet::Point:
            break;
        }
        trace.push_back(a.cas);
        positions[a.joueur] = a.cas;
    }
    ecrire();
}

std::string Rejeu::titre() const {
    const analyse::CourseJouee& c = course();
    // Counts the winner's presses over the whole race, not just those shown so far.
    const auto appuisGagnant =
        std::count_if(c.appuis.begin(), c.appuis.end(),
                      [&c](const analyse::Appui& a) { return a.joueur == c.gagnant; });
    return "Course " + std::to_string(c.numero + 1) + " sur " + std::to_string(analyse::nbDuels) +
           " : le joueur " + std::to_string(c.lent + 1) +
           " appuie 10 % moins vite (cadre violet). " +
           (c.gagnant == c.lent ? "Le plus lent gagne" : "Le plus rapide gagne") + ", le joueur " +
           std::to_string(c.gagnant + 1) + " marque à son " + std::to_string(appuisGagnant) +
           (appuisGagnant == 1 ? "er" : "e") + " appui.";
}

void Rejeu::ecrire() {
    textes.clear();
    if (courses.empty()) {
        return;
    }
    const std::vector<analyse::Appui>& appuis = course().appuis;
    std::string etatLecture =
        "Appui " + std::to_string(montres) + " sur " + std::to_string(appuis.size()) + ", " +
        secondes(montres == 0 ? 0 : appuis[montres - 1].temps) + " de course" +
        (montres == appuis.size() ? ", fin de la course."
         : enPause                ? ", en pause."
                                  : ", au ralenti.");
    if (montres > 0) {
        const analyse::Appui& a = appuis[montres - 1];
        const std::string qui = "le joueur " + std::to_string(a.joueur + 1);
        switch (a.effet) {
        case Effet::ClefPrise:
            etatLecture += " Clef prise par " + qui + ".";
            break;
        case Effet::MineOuverte:
            etatLecture += " Mine ouverte par " + qui + ", qui y laisse sa clef.";
            break;
        case Effet::Renvoi:
            etatLecture += " Mine sans clef : " + qui + " renvoyé au départ.";
            break;
        case Effet::Point:
            etatLecture += " Diamant : " + qui + " gagne.";
            break;
        case Effet::Pas:
            break;
        }
    }
    const auto ajouter = [this](std::vector<sf::Text> lignes) {
        textes.insert(textes.end(), lignes.begin(), lignes.end());
    };
    ajouter(typo.lignes(titre(), 8.f, 2.f, 1, 14.f, 10.f, sf::Color::White, largeurBande - 16.f));
    ajouter(typo.lignes(etatLecture, 8.f, 24.f, 1, 14.f, 10.f, sf::Color(255, 230, 150),
                        largeurBande - 16.f));
    int clefs = 0;
    int mines = 0;
    int renvois = 0;
    for (std::size_t i = 0; i < montres; ++i) {
        // Each comparison adds 0 or 1. Only the presses shown so far count, so the totals agree
        // with the circles on the board.
        clefs += appuis[i].effet == Effet::ClefPrise;
        mines += appuis[i].effet == Effet::MineOuverte;
        renvois += appuis[i].effet == Effet::Renvoi;
    }
    const std::string legende = "Cercles : jaune, " +
                                nombreDe(clefs, "clef prise", "clefs prises") + " ; orange, " +
                                nombreDe(mines, "mine ouverte", "mines ouvertes") + " ; magenta, " +
                                nombreDe(renvois, "renvoi au départ", "renvois au départ") + ".";
    ajouter(typo.lignes(legende, 8.f, 553.f, 1, 13.f, 10.f, sf::Color::White, largeurBande - 16.f));
    textes.push_back(typo.texte(lignesTouches, 12.f, sf::Color(200, 210, 230), 8.f, 575.f));
}

// The texts keep the character size they were built with, so they have to be remade when the scale
// changes.
void Rejeu::actualiserEchelle() {
    ecrire();
}

void Rejeu::dessiner(sf::RenderTarget& cible) const {
    if (courses.empty()) {
        return;
    }
    dessinerRoutes(cible, traces);
    const int lent = positions[course().lent];
    sf::RectangleShape cadre(sf::Vector2f(40.f, 40.f));
    cadre.setPosition(coinCase(lent / analyse::nbColonnes, lent % analyse::nbColonnes) +
                      sf::Vector2f(5.f, 5.f));
    cadre.setFillColor(sf::Color::Transparent);
    cadre.setOutlineColor(couleurLent);
    cadre.setOutlineThickness(3.f);
    cible.draw(cadre);
    // The bands come after the routes and the frame, and the texts after the bands, so that
    // nothing drawn on the board runs over the words.
    for (const float y : {0.f, 550.f}) {
        sf::RectangleShape bande(sf::Vector2f(largeurBande, 50.f));
        bande.setPosition(0.f, y);
        bande.setFillColor(Panneau::couleurFond);
        cible.draw(bande);
    }
    for (const sf::Text& texte : textes) {
        cible.draw(texte);
    }
}
