// The editor's strip at the right of the board: the palette with the chosen piece marked, the
// board's number, its fewest presses, fairness and symmetry, the lines skipped, whether there is
// anything unsaved, the pawns' interaction and the contest, the race of both pawns, the last
// message, and the main keys; laid out so that every line fits at any window size.
#pragma once

#include "analyse/Plateau.hpp"
#include "editeur/Controle.hpp"
#include "editeur/Typographie.hpp"

#include <SFML/Graphics.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

class Bibliotheque;

class Bandeau : public sf::Drawable {
public:
    // The pieces of the palette, in the file's digits, and their names.
    static constexpr std::array<int, 7> pieces{0, 1, 2, 3, 4, 5, 9};
    static const char* nomPiece(int piece);

    // `touches`: the main keys, one short line each, listed at the bottom.
    Bandeau(const Typographie& typo, std::vector<std::string> touches);
    // The texts refer to the strip's own font and the slots to its own pictures.
    Bandeau(const Bandeau&) = delete;
    Bandeau& operator=(const Bandeau&) = delete;

    // The piece whose palette slot holds this scene point, or -1.
    int pieceSous(sf::Vector2f point) const;
    // A piece's picture over one 50-pixel cell whose top-left corner is (0, 0).
    sf::Sprite apercu(int piece) const;

    void setChoix(int piece);
    // The brush's symmetry, when every stroke is also painted at its image.
    void setPinceau(std::optional<analyse::Symetrie> symetrie);
    // `plateau` counts from 0, -1 when the library holds no board; `livre`: a shipped board.
    void setPlateau(int plateau, int nbPlateaux, bool livre);
    void setAucunPlateau();
    // The board's figures: `avis` is null while its search runs.
    void setVerdict(const analyse::Grille& grille, const Controle::Avis* avis,
                    const Controle::Jouabilite& jouabilite);
    // The lines that are not boards.
    void setIgnorees(const Bibliotheque& bibliotheque);
    void setModifiee(bool modifiee);
    void setMessage(const std::string& message);
    // Lays every text out again, at the window's new scale.
    void actualiserEchelle();

private:
    struct Case {
        sf::RectangleShape cadre;
        sf::Sprite image;
        sf::Text chiffre;
    };

    void draw(sf::RenderTarget& cible, sf::RenderStates etats) const override;
    // A text on the strip at `taille` scene pixels, shrunk until it fits its width, or
    // `largeur` when given (beside the palette).
    void ecrire(sf::Text& texte, const std::string& chaine, float taille, float largeur = 0.f);
    void ecrireTexte(sf::Text& texte, const sf::String& chaine, float taille, float largeur = 0.f);
    // The fairness alone and the race, each with its light.
    void setEquite(const std::string& texte, sf::Color couleur);
    void setCourse(const std::string& texte, sf::Color couleur);
    void setSymetrie(const std::string& texte);
    void setConcours(const std::string& texte);
    void ecrireTouches();
    // Every text's place, from the sizes that let all the strip's lines fit in its height.
    void disposer();

    const Typographie& typo;
    std::vector<std::string> lignesTouches;
    // The texts' sizes in scene pixels, and where each text begins.
    float corps = 12.f;
    float corpsTitre = 16.f;
    float corpsMin = 10.f;
    struct {
        float numero, joueur1, joueur2, equite, symetrie, ignorees, etat, concours, course, message,
            aide;
    } haut{};
    sf::RectangleShape fond;
    // Thin lines between the palette, the board's figures, the message and the keys.
    std::array<sf::RectangleShape, 3> separateurs;
    std::array<sf::Texture, pieces.size()> images;
    std::array<Case, pieces.size()> cases;
    int choix = 0;
    sf::Text nomChoix;
    // Under the piece's name: how a start is painted, and the brush's symmetry.
    sf::Text modeChoix;
    sf::Text modePinceau;
    std::optional<analyse::Symetrie> pinceau;
    sf::Text numero;
    sf::Text joueur1;
    sf::Text joueur2;
    sf::Text equite;
    // Beside the fairness and the race: green fair, red not, orange while the search runs.
    sf::RectangleShape voyant;
    sf::RectangleShape voyantCourse;
    std::string texteSymetrie;
    std::vector<sf::Text> symetrie;
    // Whether the pawns change each other's race, and the slower pawn's share of wins.
    std::string texteConcours;
    std::vector<sf::Text> concours;
    sf::Text ignorees;
    sf::Text etat;
    // The race's verdict in a phrase, or why there is no figure at all.
    std::string texteCourse;
    std::vector<sf::Text> course;
    std::string texteMessage;
    std::vector<sf::Text> message;
    std::vector<sf::Text> aide;
};
