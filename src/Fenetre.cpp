#include "Fenetre.hpp"

#include "Carte.hpp"
#include "Chargement.hpp"
#include "Joueur.hpp"
#include "Menu.hpp"
#include "Minuteur.hpp"
#include "PanelScore.hpp"
#include "Scene.hpp"
#include "enums.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>

namespace {

const sf::Color noir(0, 0, 0, 255);

// X refuses a request the size of a large picture, and a window manager shows icons of a few
// hundred pixels at most: a larger icon is shrunk by a whole factor, each pixel the average of
// the block it covers, weighted by opacity so that transparent pixels lend it no colour.
constexpr unsigned iconeMax = 256;

sf::Image reduireIcone(const sf::Image& icone) {
    const sf::Vector2u taille = icone.getSize();
    const unsigned facteur = (std::max(taille.x, taille.y) + iconeMax - 1) / iconeMax;
    if (facteur <= 1) {
        return icone;
    }
    sf::Image petite;
    petite.create((taille.x + facteur - 1) / facteur, (taille.y + facteur - 1) / facteur);
    for (unsigned y = 0; y < petite.getSize().y; ++y) {
        for (unsigned x = 0; x < petite.getSize().x; ++x) {
            unsigned long somme[4] = {};
            unsigned long nombre = 0;
            for (unsigned sy = y * facteur; sy < std::min(taille.y, (y + 1) * facteur); ++sy) {
                for (unsigned sx = x * facteur; sx < std::min(taille.x, (x + 1) * facteur); ++sx) {
                    const sf::Color c = icone.getPixel(sx, sy);
                    somme[0] += c.r * c.a;
                    somme[1] += c.g * c.a;
                    somme[2] += c.b * c.a;
                    somme[3] += c.a;
                    ++nombre;
                }
            }
            const unsigned long poids = somme[3] > 0 ? somme[3] : 1;
            petite.setPixel(x, y,
                            sf::Color(static_cast<sf::Uint8>(somme[0] / poids),
                                      static_cast<sf::Uint8>(somme[1] / poids),
                                      static_cast<sf::Uint8>(somme[2] / poids),
                                      static_cast<sf::Uint8>(somme[3] / nombre)));
        }
    }
    return petite;
}

// One move of a pawn in a direction given as a command: HAUT, BAS, GAUCHE or DROITE.
void deplacer(Joueur& joueur, Carte& carte, int direction) {
    switch (direction) {
    case HAUT:
        joueur.deplacerHaut(carte);
        break;
    case BAS:
        joueur.deplacerBas(carte);
        break;
    case GAUCHE:
        joueur.deplacerGauche(carte);
        break;
    case DROITE:
        joueur.deplacerDroite(carte);
        break;
    default:
        break;
    }
}

// The keys of a local match: player 1 on Z/W, Q/A, S, D (AZERTY and QWERTY), player 2 on the
// arrows.
struct ToucheDeplacement {
    sf::Keyboard::Key touche;
    int joueur;
    int direction;
};
constexpr ToucheDeplacement touchesLocales[] = {
    {sf::Keyboard::Z, 1, HAUT},      {sf::Keyboard::W, 1, HAUT},   {sf::Keyboard::S, 1, BAS},
    {sf::Keyboard::Q, 1, GAUCHE},    {sf::Keyboard::A, 1, GAUCHE}, {sf::Keyboard::D, 1, DROITE},
    {sf::Keyboard::Up, 2, HAUT},     {sf::Keyboard::Down, 2, BAS}, {sf::Keyboard::Left, 2, GAUCHE},
    {sf::Keyboard::Right, 2, DROITE}};

const ToucheDeplacement* toucheDeplacement(sf::Keyboard::Key touche) {
    for (const ToucheDeplacement& t : touchesLocales) {
        if (t.touche == touche) {
            return &t;
        }
    }
    return nullptr;
}

// One peer's packets as they arrive, framed as sf::Packet frames them (a 4-byte big-endian
// length, then the payload), keeping of each payload only its first four bytes, the command.
// sf::TcpSocket::receive(sf::Packet&) holds a whole payload of whatever length is announced, so
// a peer announcing 4 GiB could grow the game's memory with every byte it sent: here the rest of
// a payload is read through a small buffer and dropped, whatever its length.
class LecteurCommandes {
public:
    explicit LecteurCommandes(sf::TcpSocket& socket) : socket(socket) {}

    // Reads what the socket gives in one receive; `complet` is set when that ends a packet
    // whose payload holds a command, given in `commande`. Any status but Done is the socket's.
    sf::Socket::Status lire(bool& complet, sf::Int32& commande) {
        complet = false;
        const bool dansEntete = lusEntete < entete.size();
        const bool dansCommande = !dansEntete && lusCommande < tete.size();
        std::array<unsigned char, 4096> rebut;
        unsigned char* vers = rebut.data();
        std::size_t taille = std::min<std::uint64_t>(rebut.size(), reste);
        if (dansEntete) {
            vers = entete.data() + lusEntete;
            taille = entete.size() - lusEntete;
        } else if (dansCommande) {
            vers = tete.data() + lusCommande;
            taille = std::min<std::uint64_t>(tete.size() - lusCommande, reste);
        }
        std::size_t recus = 0;
        const sf::Socket::Status statut = socket.receive(vers, taille, recus);
        if (statut != sf::Socket::Done) {
            return statut;
        }
        lus += recus;
        if (dansEntete) {
            lusEntete += recus;
            if (lusEntete < entete.size()) {
                return statut;
            }
            reste = grandBoutiste(entete);
        } else {
            lusCommande += dansCommande ? recus : 0;
            reste -= recus;
        }
        if (reste == 0) {
            // A payload shorter than a command carries none, as sf::Packet's extraction says.
            complet = lusCommande == tete.size();
            commande = static_cast<sf::Int32>(grandBoutiste(tete));
            lusEntete = 0;
            lusCommande = 0;
        }
        return statut;
    }

    std::uint64_t octetsLus() const { return lus; }

private:
    static std::uint32_t grandBoutiste(const std::array<unsigned char, 4>& o) {
        return (std::uint32_t{o[0]} << 24) | (std::uint32_t{o[1]} << 16) |
               (std::uint32_t{o[2]} << 8) | std::uint32_t{o[3]};
    }

    sf::TcpSocket& socket;
    std::array<unsigned char, 4> entete{};
    std::size_t lusEntete = 0;
    std::array<unsigned char, 4> tete{};
    std::size_t lusCommande = 0;
    std::uint64_t reste = 0; // payload bytes still to come
    std::uint64_t lus = 0;
};

} // namespace

void ecouter(ParamEcoute param) {
    LecteurCommandes lecteur(*param.socket);
    for (;;) {
        bool complet = false;
        sf::Int32 commande = 0;
        const sf::Socket::Status statut = lecteur.lire(complet, commande);
        // A closed or failed connection fails every receive at once: listening on would only
        // spin a core.
        if (statut == sf::Socket::Disconnected || statut == sf::Socket::Error) {
            return;
        }
        if (complet && commande >= HAUT && commande <= DROITE) {
            deplacer(*param.joueur, *param.carte, commande);
        } else if (complet && (commande == NOUVELLE_PARTIE || commande == ARRETER)) {
            // Read by the result dialog on the window's thread.
            std::atomic_ref<int>(*param.nouvellePartie).store(commande);
        }
        if (param.octetsLus != nullptr) {
            param.octetsLus->store(lecteur.octetsLus());
        }
    }
}

Fenetre::Fenetre() : pleinEcran(false) {}

Fenetre::Fenetre(sf::VideoMode modeVideo, sf::String titreFenetre)
    : sf::RenderWindow(modeVideo, titreFenetre, sf::Style::Default), pleinEcran(false) {
    setKeyRepeatEnabled(false);
    togglePleinEcran();
}

void Fenetre::togglePleinEcran() {
    close();
    if (pleinEcran) {
        create(sf::VideoMode(plateau::largeurScene, plateau::hauteurScene, 32), "Tarvelin",
               sf::Style::Default);
        centrer();
    } else {
        create(sf::VideoMode::getDesktopMode(), "Tarvelin", sf::Style::Fullscreen);
        setView(sf::View(sf::FloatRect(0.f, 0.f, tailleScene.x, tailleScene.y)));
    }
    setKeyRepeatEnabled(false);
    poserIcone();
    pleinEcran = !pleinEcran;
}

void Fenetre::poserIcone() {
    sf::Image icone;
    if (charger(icone, "icone.png", "Erreur lors du chargement de l'icone", UsageImage::Icone)) {
        // Set with its own size once shrunk: a smaller icon must not be read as 32 by 32.
        icone = reduireIcone(icone);
        setIcon(icone.getSize().x, icone.getSize().y, icone.getPixelsPtr());
    }
}

void Fenetre::centrer() {
    // Left to itself, the window may open partly off the screen where no window manager places it.
    const sf::VideoMode bureau = sf::VideoMode::getDesktopMode();
    const sf::Vector2u taille = getSize();
    setPosition(sf::Vector2i((static_cast<int>(bureau.width) - static_cast<int>(taille.x)) / 2,
                             (static_cast<int>(bureau.height) - static_cast<int>(taille.y)) / 2));
}

void Fenetre::gestionToucheMenu(Menu& menu, sf::Keyboard::Key& keyCode) {
    switch (keyCode) {
    case sf::Keyboard::Down:
    case sf::Keyboard::S:
        menu.suivant();
        break;
    case sf::Keyboard::Up:
    case sf::Keyboard::Z:
    case sf::Keyboard::W:
        menu.precedant();
        break;
    case sf::Keyboard::Return:
    case sf::Keyboard::Space:
        switch (menu.getElemSelect()) {
        case UN_JOUEUR:
        case DEUX_JOUEURS_ONLINE:
            afficherInterfaceIndisponible();
            break;
        case DEUX_JOUEURS_LOCAL:
            deuxJoueursLocal();
            break;
        case AIDE:
            afficherAide();
            break;
        case QUITTER:
            close();
            break;
        default:
            break;
        }
        break;
    case sf::Keyboard::Escape:
        close();
        break;
    case sf::Keyboard::Tab:
        togglePleinEcran();
        break;
    default:
        break;
    }
}

void Fenetre::afficher(sf::Sprite& sprite) {
    draw(sprite);
}

void Fenetre::afficher(Menu& menu) {
    draw(menu.getBackground());
    draw(menu.getFocus());
}

void Fenetre::afficher(Carte& carte) {
    draw(carte.getFondEcran());
    for (auto& ligne : carte.matriceSprite) {
        for (sf::Sprite* piece : ligne) {
            if (piece != nullptr) {
                draw(*piece);
            }
        }
    }
}

void Fenetre::afficher(PanelScore& panelScore) {
    draw(panelScore.getBackground());
    draw(panelScore.getMotScore());
    draw(panelScore.getScore1());
    draw(panelScore.getScore2());
    draw(panelScore.getMotTempsRestant());
    draw(panelScore.getTempsRestant());
}

void Fenetre::afficherAide() {
    afficherImage("asset/img/aide.png", "Erreur lors du chargement de l'aide");
}

void Fenetre::afficherInterfaceIndisponible() {
    afficherImage("asset/img/indisponible.png", "Erreur lors du chargement de l'image");
}

void Fenetre::deuxJoueursOnlineMenu() {}

void Fenetre::hebergerPartie() {}

void Fenetre::afficherImage(const std::string& fichier, const char* messageErreur) {
    bool retour = false;
    sf::RectangleShape forme(tailleScene);
    sf::Texture texture;
    charger(forme, texture, fichier, messageErreur, UsageImage::Ecran);

    while (isOpen() && !retour) {
        sf::Event event;
        while (pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                close();
            } else if (event.type == sf::Event::KeyPressed) {
                switch (event.key.code) {
                case sf::Keyboard::Escape:
                case sf::Keyboard::Return:
                case sf::Keyboard::Space:
                    retour = true;
                    break;
                case sf::Keyboard::Tab:
                    togglePleinEcran();
                    break;
                default:
                    break;
                }
            }
        }
        clear(noir);
        draw(forme);
        display();
    }
}

void Fenetre::deuxJoueursLocal() {
    Minuteur minuteur(plateau::dureePartie);
    Carte carte;
    // Every game puts the pawns on its board's start cells before the first frame.
    const auto joueur1 = std::make_unique<Joueur>(0, 0, 1);
    const auto joueur2 = std::make_unique<Joueur>(0, 0, 2);
    PanelScore panelScore;
    int scoreJ1 = 0;
    int scoreJ2 = 0;
    bool nouvellePartie = true;

    while (nouvellePartie) {
        minuteur.start();
        // A board that did not load must not be played: neither a grid never filled nor the
        // last game's board with its keys and mines already taken.
        if (carte.chargerCarteJouable() < 0) {
            std::cout << "Aucun plateau jouable dans asset/data/map.tvl" << std::endl;
            return;
        }
        const int* depart = carte.getPosJoueurs();
        joueur1->setXY(depart[0], depart[1]);
        joueur1->resetNbreCle();
        joueur2->setXY(depart[2], depart[3]);
        joueur2->resetNbreCle();
        bool fin = false;
        int vainqueur = -1;

        while (isOpen() && !fin) {
            sf::Event event;
            while (pollEvent(event)) {
                if (event.type == sf::Event::Closed) {
                    close();
                } else if (event.type == sf::Event::KeyPressed && !fin) {
                    // A race is won by the first pawn to arrive: once the game has ended, keys
                    // still queued behind its end in this frame are drained and do nothing.
                    if (const ToucheDeplacement* t = toucheDeplacement(event.key.code)) {
                        deplacer(t->joueur == 1 ? *joueur1 : *joueur2, carte, t->direction);
                    } else if (event.key.code == sf::Keyboard::Escape) {
                        fin = true;
                        nouvellePartie = false;
                    } else if (event.key.code == sf::Keyboard::Tab) {
                        togglePleinEcran();
                    }
                    // A point is seen only as a rise of a pawn's score; one key moves one pawn.
                    if (joueur1->getScore() > scoreJ1) {
                        scoreJ1 = joueur1->getScore();
                        vainqueur = 1;
                    } else if (joueur2->getScore() > scoreJ2) {
                        scoreJ2 = joueur2->getScore();
                        vainqueur = 2;
                    }
                    if (vainqueur > 0) {
                        panelScore.setScore(scoreJ1, scoreJ2);
                        fin = true;
                    }
                }
            }
            // Time running out ends as a draw only a game that nothing else has ended: a point
            // of the same frame wins it, so the panel and the dialog agree.
            panelScore.setTempsRestant(minuteur.getTempsRestant());
            if (!fin && minuteur.termine()) {
                vainqueur = 0;
                fin = true;
            }

            clear(noir);
            afficher(carte);
            afficher(*joueur1);
            afficher(*joueur2);
            afficher(panelScore);
            display();
        }

        nouvellePartie = vainqueur >= 0 && afficherVictoire(vainqueur, carte, *joueur1, *joueur2,
                                                            panelScore, nullptr);
    }
}

bool Fenetre::afficherVictoire(int gagnant, Carte& carte, Joueur& joueur1, Joueur& joueur2,
                               PanelScore& panelScore, int* nouvellePartie) {
    sf::RectangleShape dialog(sf::Vector2f(351.f, 264.f));
    dialog.setPosition(226.f, 171.f);
    sf::Texture imgDialog;
    const std::string filename =
        gagnant != 0 ? "asset/img/dialog_victoire.png" : "asset/img/dialog_nul.png";
    charger(dialog, imgDialog, filename, "Erreur de chargement de l'image dialog.png",
            UsageImage::Ecran);
    sf::Font font;
    charger(font, "asset/font/police.ttf", "Erreur de chargement de la police");
    sf::Text numGagnant(gagnant == 1 ? "1" : "2", font, 36);
    numGagnant.setFillColor(sf::Color(192, 192, 192, 255));
    numGagnant.setStyle(sf::Text::Bold);
    numGagnant.setPosition(405.f, 312.f);

    // The int may be written by the thread that listens to a peer: read it atomically.
    const auto commandeRecue = [nouvellePartie] {
        if (nouvellePartie == nullptr) {
            return false;
        }
        const int commande = std::atomic_ref<int>(*nouvellePartie).load();
        return commande == NOUVELLE_PARTIE || commande == ARRETER;
    };

    while (isOpen() && !commandeRecue()) {
        sf::Event event;
        while (pollEvent(event)) {
            if (event.type == sf::Event::Closed) {
                close();
            } else if (event.type == sf::Event::KeyPressed) {
                switch (event.key.code) {
                case sf::Keyboard::Space:
                case sf::Keyboard::Return:
                    return true;
                case sf::Keyboard::Escape:
                    return false;
                case sf::Keyboard::Tab:
                    togglePleinEcran();
                    break;
                default:
                    break;
                }
            }
        }
        clear(noir);
        afficher(carte);
        afficher(joueur2);
        afficher(joueur1);
        draw(dialog);
        if (gagnant != 0) {
            draw(numGagnant);
        }
        afficher(panelScore);
        display();
    }
    return false;
}
