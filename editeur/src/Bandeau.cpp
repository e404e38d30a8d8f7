/*
 * Fills and draws the strip to the right of the board: the palette, the lines about the current
 * board, the messages and the key list. disposer derives the text size and the height of every
 * line from the number of key lines; the constructor then builds the shapes, and actualiserEchelle
 * makes the texts. The setters change what the texts say, and those for texts of several lines
 * also keep the string, because actualiserEchelle has to replay them when it makes the texts
 * again. The two lights take the colours of the fairness and of the race. draw changes none of
 * this state.
 */
#include "editeur/Bandeau.hpp"

#include "Chargement.hpp"
#include "Scene.hpp"
#include "analyse/Recherche.hpp"
#include "editeur/Bibliotheque.hpp"
#include "editeur/Texte.hpp"
#include "enums.hpp"
#include "plateau/Plateau.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr float gauche = 808.f;
// Three columns of the palette just fit in this width: 1 + 2 * 46 + 40 = 133.
constexpr float largeurUtile = 134.f;
constexpr float cote = 40.f;
constexpr float pas = 46.f;
// The side apercu scales a picture to; the palette then reduces it further to fit its slot.
constexpr float cellule = plateau::tailleCase;
constexpr float coteVoyant = 12.f;
// What the texts beside the palette's last slot have of the strip's width.
constexpr float largeurACote = largeurUtile - pas - 4.f;
// The lines each text of several lines may take; the strip keeps them, so nothing moves as a
// text grows or shrinks.
constexpr std::size_t lignesSymetrie = 2;
constexpr std::size_t lignesConcours = 3;
constexpr std::size_t lignesCourse = 4;
constexpr std::size_t lignesMessage = 4;
// Long messages and verdicts get smaller before a word is left out.
constexpr float reductionMax = 0.7f;
// The sizes of the texts, in scene pixels: read at arm's length once the scene fills a screen,
// smaller when every line would not fit in the strip's height, never below the smallest.
constexpr float corpsPlein = 12.f;
constexpr float corpsPlancher = 9.f;
constexpr float interligne = 1.3f;
// The lowest point the key list may reach; disposer shares out the height between the palette and
// this line.
constexpr float basBandeau = 596.f;
// Left above the messages and above the key list; the separator goes through the middle of it.
constexpr float ecartSeparateur = 6.f;

const sf::Color gris(192, 192, 192);
const sf::Color fondCase(224, 224, 224);
const sf::Color marque(255, 190, 0);
const sf::Color sombre(50, 50, 50);
const sf::Color vert(0, 110, 0);
const sf::Color rouge(170, 0, 0);
const sf::Color orange(230, 120, 0);
// What the analysis could not judge: neither right nor wrong.
const sf::Color violet(110, 50, 160);

// The pictures of the pieces, as the board draws them; the floor shows the board's background.
const char* const fichiers[] = {"map.png",  "P1.png",   "P2.png",     "caisse.png",
                                "mine.png", "clef.png", "diamant.png"};
// In the order of Bandeau::pieces, like the file names above: index i has to mean the same piece
// in all three, so a piece is added or moved in all of them together.
const char* const noms[] = {"sol", "départ 1", "départ 2", "caisse", "mine", "clef", "diamant"};

// Capitalised, for a sentence.
std::string phrase(std::string texte) {
    if (!texte.empty()) {
        // Works on the first byte alone. The cast to unsigned char is needed because toupper is
        // undefined for negative values, which a byte of an accented UTF-8 letter can be.
        texte[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(texte[0])));
    }
    return texte;
}

// One player's line of the strip. Without a report, the search is still running.
std::string resultat(const analyse::Grille& grille, const analyse::Rapport* rapport, int j) {
    const std::string nom = "Joueur " + std::to_string(j + 1) + " : ";
    // A start is stored in the grid as the player's number, so j = 0 counts the cells holding 1.
    // The starts are checked before the report: without exactly one, the line can say so at once
    // instead of waiting for a search.
    const auto departs = std::count(grille.begin(), grille.end(), j + 1);
    if (departs == 0) {
        return nom + "aucun départ";
    }
    if (departs > 1) {
        return nom + std::to_string(departs) + " départs";
    }
    if (rapport == nullptr) {
        return nom + "calcul…";
    }
    // Tested before the outcome below: a player for whom no search was made has no result worth
    // reading in recherches.
    if (!rapport->cherche[j]) {
        return nom + "aucun diamant";
    }
    switch (rapport->recherches[j].issue) {
    case analyse::Issue::Atteint:
        return nom + analyse::coups(rapport->recherches[j].coups);
    case analyse::Issue::Impossible:
        return nom + "ne peut pas marquer";
    default:
        return nom + "non jugé";
    }
}

// Why a player has no figure, when the search could not give one.
// Whether either pawn's keys and mines change the other's race, by how many presses the winner
// arrives ahead, how often the slower of two players still wins, and whether that makes a
// contest: "Interaction : oui, écart du gagnant : 2 coups. Le plus lent gagne 31 % : disputé."
std::string concoursDe(const Controle::Avis& avis) {
    const analyse::Course& c = avis.course;
    // The part about the lead gets an addition only between the two limits: at or below
    // ecartMaxLivre nothing is remarkable, and from ecartSansFin on a "more than" would add
    // nothing to what decrireEcart says.
    std::string texte = std::string("Interaction : ") + (c.interagit() ? "oui" : "non") +
                        ", écart du gagnant : " + analyse::decrireEcart(c.ecart) +
                        (c.ecart > analyse::ecartMaxLivre && c.ecart < analyse::ecartSansFin
                             ? ", plus de " + analyse::coups(analyse::ecartMaxLivre)
                             : "");
    // With no simulated race the share of wins means nothing, so the sentence stops before quoting
    // it.
    if (avis.duels.courses == 0) {
        return texte + ". Pas de course simulée.";
    }
    // The rounding is for reading only. The test that follows uses the exact share, so a share
    // just under the threshold may show the same percentage as one that reaches it.
    texte +=
        ". Le plus lent gagne " + std::to_string(std::lround(100.0 * avis.duels.partLent)) + " %";
    if (avis.duels.partLent < analyse::partContestee) {
        return texte + ".";
    }
    // Why a share of one race in four or more is still no contest.
    const analyse::Dispute dispute = analyse::jugerDispute(c, avis.duels);
    // The first case confirms the contest. The next two add nothing, since the percentage already
    // tells enough; any other value names the reason that rules the contest out.
    switch (dispute) {
    case analyse::Dispute::Disputee:
        return texte + " : disputé.";
    case analyse::Dispute::PartFaible:
    case analyse::Dispute::SansCourse:
        return texte + ".";
    default:
        return texte + ", pas disputé : " + analyse::nomDispute(dispute) + ".";
    }
}

std::string lignesIgnorees(const Bibliotheque& bibliotheque) {
    std::vector<int> lignes;
    for (int i = 0; i < bibliotheque.nbLignes(); ++i) {
        if (!Bibliotheque::estPlateau(bibliotheque.lignes()[static_cast<std::size_t>(i)])) {
            // Counted from 1, as a text editor numbers them.
            lignes.push_back(i + 1);
        }
    }
    if (lignes.empty()) {
        return "Aucune ligne ignorée";
    }
    if (lignes.size() == 1) {
        return "Ligne " + std::to_string(lignes[0]) + " ignorée";
    }
    if (lignes.size() == 2) {
        return "Lignes " + std::to_string(lignes[0]) + " et " + std::to_string(lignes[1]) +
               " ignorées";
    }
    return std::to_string(lignes.size()) + " lignes ignorées";
}

} // namespace

// Looks the piece up by value and uses its rank in the palette as the index into noms; a value
// that is not in the palette gives an empty name.
const char* Bandeau::nomPiece(int piece) {
    const auto i = std::find(pieces.begin(), pieces.end(), piece) - pieces.begin();
    return i < static_cast<std::ptrdiff_t>(pieces.size()) ? noms[i] : "";
}

Bandeau::Bandeau(const Typographie& typo, std::vector<std::string> touches)
    : typo(typo), lignesTouches(std::move(touches)), fond(tailleBande) {
    fond.setPosition(coinBande);
    fond.setFillColor(gris);
    // Has to come first: the separators, the lights and all the texts below read the heights and
    // sizes it sets.
    disposer();
    const float hauteurs[] = {150.f, haut.message - ecartSeparateur / 2.f,
                              haut.aide - ecartSeparateur / 2.f};
    for (std::size_t i = 0; i < separateurs.size(); ++i) {
        separateurs[i].setSize(sf::Vector2f(largeurUtile, 1.f));
        separateurs[i].setPosition(gauche, hauteurs[i]);
        separateurs[i].setFillColor(sf::Color(150, 150, 150));
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The board's own pieces report a missing picture; the palette only shows it.
        sf::Image image;
        // When the read fails, images[i] stays empty and the slot shows its frame and digit alone.
        if (Chargement::lireImage(std::string("asset/img/") + fichiers[i],
                                  i == 0 ? UsageImage::Ecran : UsageImage::Piece, image)) {
            images[i].loadFromImage(image);
        }
        // Three slots to a row. The seventh, i = 6, starts the third row alone at y = 10 + 2 * 46
        // = 102, which leaves room beside it for the name of the chosen piece and the two modes.
        const float x = gauche + 1.f + pas * static_cast<float>(i % 3);
        const float y = 10.f + pas * static_cast<float>(i / 3);
        Case& c = cases[i];
        c.cadre.setSize(sf::Vector2f(cote, cote));
        c.cadre.setPosition(x, y);
        c.cadre.setFillColor(fondCase);
        c.cadre.setOutlineColor(marque);
        c.image = apercu(pieces[i]);
        // scale multiplies what apercu has already set: a picture one cell wide becomes 40 - 8 =
        // 32 pixels wide, with a margin of 4 on each side.
        c.image.scale((cote - 8.f) / cellule, (cote - 8.f) / cellule);
        c.image.setPosition(x + 4.f, y + 4.f);
    }
    voyant.setSize(sf::Vector2f(coteVoyant, coteVoyant));
    // Against the right edge, at 808 + 134 - 12 = 930, and centred on the height of its line
    // whatever size disposer chose.
    voyant.setPosition(gauche + largeurUtile - coteVoyant,
                       haut.equite + (corps - coteVoyant) / 2.f + 2.f);
    voyantCourse.setSize(sf::Vector2f(coteVoyant, coteVoyant));
    voyantCourse.setPosition(gauche + largeurUtile - coteVoyant,
                             haut.course + (corps - coteVoyant) / 2.f + 2.f);
    // Creates the texts themselves, so it runs before the two calls that write the first words
    // into them.
    actualiserEchelle();
    setAucunPlateau();
    setModifiee(false);
}

// Fits every line between the palette and the bottom of the strip. With 15 key lines there are 5 +
// 2 + 3 + 4 + 4 + 15 = 33 lines plus a title worth 4/3, so the size is 432 / (1.3 * 34.33), about
// 9.7. Up to 8 key lines keep the full size of 12; from 18 on the floor of 9 applies and the list
// runs past the limit.
void Bandeau::disposer() {
    // A line added to the strip must be counted here or in one of the constants, and placed below,
    // or the computed size no longer matches the height used.
    const std::size_t lignesSimples = 5; // the players, the fairness, the lines skipped, the state
    const float lignes = static_cast<float>(lignesSimples + lignesSymetrie + lignesConcours +
                                            lignesCourse + lignesMessage + lignesTouches.size());
    const float dessous = 2.f * ecartSeparateur;
    // The title at 4/3 of the size of the other lines: the largest size with which they all fit.
    corps = std::clamp((basBandeau - 152.f - dessous) / (interligne * (4.f / 3.f + lignes)),
                       corpsPlancher, corpsPlein);
    corpsTitre = corps * 4.f / 3.f;
    corpsMin = corps * reductionMax;
    // The height of one line of text; inside this method it hides the palette's spacing of the
    // same name.
    const float pas = corps * interligne;
    float y = 152.f;
    // Gives a block the current height, then moves down by what the block takes, so the order of
    // the calls is the order on screen.
    auto suivant = [&](float& place, float hauteur) {
        place = y;
        y += hauteur;
    };
    suivant(haut.numero, corpsTitre * interligne);
    suivant(haut.joueur1, pas);
    suivant(haut.joueur2, pas);
    suivant(haut.equite, pas);
    suivant(haut.symetrie, pas * lignesSymetrie);
    suivant(haut.ignorees, pas);
    suivant(haut.etat, pas);
    suivant(haut.concours, pas * lignesConcours);
    suivant(haut.course, pas * lignesCourse);
    y += ecartSeparateur;
    suivant(haut.message, pas * lignesMessage);
    y += ecartSeparateur;
    haut.aide = y;
}

// Makes all the texts again at the present scale while keeping their words and colours. Needs
// corps and the heights from disposer.
void Bandeau::actualiserEchelle() {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Case& c = cases[i];
        const sf::Vector2f coin = c.cadre.getPosition();
        c.chiffre = typo.texte(std::to_string(pieces[i]), 12.f, sf::Color::Black, coin.x + 2.f,
                               coin.y - 1.f);
        c.chiffre.setOutlineColor(sf::Color::White);
        c.chiffre.setOutlineThickness(2.f * typo.echelle());
    }
    // The fairness and the saved state take their colour back from the present text, because it
    // depends on the board; the others have a fixed one. The colours are copied here, before the
    // loop replaces the texts.
    const struct {
        sf::Text* texte;
        float y;
        float taille;
        sf::Color couleur;
    } textes[] = {
        {&nomChoix, 103.f, corps, sf::Color::Black},
        {&modeChoix, 118.f, corps, sombre},
        {&modePinceau, 133.f, corps, sombre},
        {&numero, haut.numero, corpsTitre, sf::Color::Black},
        {&joueur1, haut.joueur1, corps, sf::Color::Blue},
        {&joueur2, haut.joueur2, corps, sf::Color::Red},
        {&equite, haut.equite, corps, equite.getFillColor()},
        {&ignorees, haut.ignorees, corps, sombre},
        {&etat, haut.etat, corps, etat.getFillColor()},
    };
    // Each written again at the new size, shrunk as it needs.
    for (const auto& [texte, y, taille, couleur] : textes) {
        // Has to be a copy: the next line overwrites the text that holds the string.
        const sf::String chaine = texte->getString();
        *texte = typo.texte("", taille, couleur, gauche, y);
        ecrireTexte(*texte, chaine, taille);
    }
    // These two put the name and the modes back beside the last slot and within the narrower
    // width, since the loop above placed them at the left edge. The setters after them are handed
    // their own stored string, and assigning it to itself leaves it unchanged.
    setChoix(choix);
    setPinceau(pinceau);
    setSymetrie(texteSymetrie);
    setConcours(texteConcours);
    // The light is where the colour of the race is kept, as the lines themselves are about to be
    // rebuilt.
    setCourse(texteCourse, voyantCourse.getFillColor());
    setMessage(texteMessage);
    ecrireTouches();
}

void Bandeau::ecrireTouches() {
    // Emptied first, because each change of scale writes the list again.
    aide.clear();
    float y = haut.aide;
    for (const std::string& touche : lignesTouches) {
        aide.push_back(typo.texte("", corps, sombre, gauche, y));
        ecrire(aide.back(), touche, corps);
        y += corps * interligne;
    }
}

int Bandeau::pieceSous(sf::Vector2f point) const {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The bounds include the outline, so the chosen slot answers 3 pixels further out on each
        // side. The gap of 6 between slots keeps it clear of its neighbours.
        if (cases[i].cadre.getGlobalBounds().contains(point)) {
            return pieces[i];
        }
    }
    // Not 0, which is the floor, a piece like the others.
    return -1;
}

// A picture of the piece scaled to one board cell, whatever the size of the file. The sprite
// refers to a texture held by the strip, so the strip has to outlive it.
sf::Sprite Bandeau::apercu(int piece) const {
    const auto i =
        static_cast<std::size_t>(std::find(pieces.begin(), pieces.end(), piece) - pieces.begin());
    sf::Sprite sprite;
    if (i >= pieces.size()) {
        return sprite;
    }
    sprite.setTexture(images[i], true);
    const sf::Vector2u taille = images[i].getSize();
    // A picture that could not be loaded has no size, and the scale below would divide by zero.
    if (taille.x == 0 || taille.y == 0) {
        return sprite;
    }
    // The floor is a cell of the background, a piece its whole picture.
    if (piece == VIDE && taille.x >= 100 && taille.y >= 100) {
        sprite.setTextureRect(sf::IntRect(50, 50, 50, 50));
    }
    const sf::FloatRect rect = sprite.getLocalBounds();
    sprite.setScale(cellule / rect.width, cellule / rect.height);
    return sprite;
}

void Bandeau::setChoix(int piece) {
    // Kept so that actualiserEchelle can apply the choice again.
    choix = piece;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool choisie = pieces[i] == piece;
        cases[i].cadre.setOutlineThickness(choisie ? 3.f : 0.f);
        if (choisie) {
            ecrire(nomChoix, noms[i], corps, largeurACote);
        }
    }
    // A start is one cell in every tool: where the click, the drag or the fill ends.
    ecrire(modeChoix, piece == JOUEUR1 || piece == JOUEUR2 ? "une seule case" : "", corps,
           largeurACote);
    // Beside the last row of the palette, which has one slot only.
    nomChoix.setPosition(gauche + pas + 4.f, 103.f);
    modeChoix.setPosition(gauche + pas + 4.f, 118.f);
}

void Bandeau::setPinceau(std::optional<analyse::Symetrie> symetrie) {
    pinceau = symetrie;
    // Without a symmetry the text is empty: the plain brush is not announced.
    ecrire(modePinceau,
           symetrie ? std::string("pinceau ") + analyse::nomSymetrie(*symetrie) : std::string(),
           corps, largeurACote);
    modePinceau.setPosition(gauche + pas + 4.f, 133.f);
}

// Boards are numbered from 0 in the code and from 1 on screen: board 0 of 12 reads "Plateau 1 sur
// 12", or "Livré 1 sur 12" among the shipped ones.
void Bandeau::setPlateau(int plateau, int nbPlateaux, bool livre) {
    ecrire(numero,
           std::string(livre ? "Livré " : "Plateau ") + std::to_string(plateau + 1) + " sur " +
               std::to_string(nbPlateaux),
           corpsTitre);
}

void Bandeau::setAucunPlateau() {
    ecrire(numero, "Aucun plateau", corpsTitre);
    ecrire(joueur1, "", corps);
    ecrire(joueur2, "", corps);
    setEquite("Ctrl+N en crée un", rouge);
    // The transparent colour hides the light of the race, which would otherwise keep that of the
    // last board.
    setCourse("", sf::Color::Transparent);
    setSymetrie("");
    setConcours("");
}

// Turns the state of the analysis into words and colours. avis may be null while nothing has been
// computed yet; the starts are still counted then, as that takes the grid alone.
void Bandeau::setVerdict(const analyse::Grille& grille, const Controle::Avis* avis,
                         const Controle::Jouabilite& jouabilite) {
    using Etat = Controle::Jouabilite::Etat;
    const analyse::Rapport* rapport = avis != nullptr ? &avis->rapport : nullptr;
    ecrire(joueur1, resultat(grille, rapport, 0), corps);
    ecrire(joueur2, resultat(grille, rapport, 1), corps);
    // The order matters: a refused or unjudged board is reported even without avis, and the third
    // test catches a null one, so the last branch can read it.
    if (jouabilite.etat == Etat::Refuse) {
        // What is wrong, said once: the race has no other reason to give.
        setEquite("Injouable", rouge);
        setCourse("Pas de course. " + phrase(jouabilite.raison) + ".", rouge);
    } else if (jouabilite.etat == Etat::NonJuge) {
        setEquite("Non jugé", violet);
        setCourse("Pas de course jugée : " + jouabilite.raison + ".", violet);
    } else if (jouabilite.etat == Etat::Calcul || avis == nullptr) {
        setEquite("Calcul…", orange);
        setCourse("Course : calcul…", orange);
    } else {
        const analyse::Rapport& r = avis->rapport;
        // Fair means that both players need the same number of presses: 23 and 23 turn the light
        // green, 23 and 25 red.
        const bool egaux = r.recherches[0].coups == r.recherches[1].coups;
        setEquite(egaux ? "Équitable" : "Inéquitable", egaux ? vert : rouge);
        // A race too large to judge is violet, and this is looked at before the fairness so that
        // it never shows as a green or red verdict.
        const bool jugee = avis->course.verdict != analyse::VerdictCourse::TropGrand;
        setCourse(phrase(analyse::resumeCourse(avis->course)) + ".",
                  !jugee                                     ? violet
                  : analyse::equitableEnCourse(avis->course) ? vert
                                                             : rouge);
    }
    std::string symetries;
    if (avis != nullptr) {
        for (const analyse::Symetrie s : analyse::lesSymetries) {
            // The report holds the symmetries as bits, so one board may have several; the first
            // found brings the word "Symétrie", the next ones a comma.
            if (avis->rapport.symetries & analyse::bit(s)) {
                symetries +=
                    (symetries.empty() ? "Symétrie " : ", ") + std::string(analyse::nomSymetrie(s));
            }
        }
    }
    // Blank means not known yet, which differs from a finished analysis that found none.
    setSymetrie(avis == nullptr ? "" : symetries.empty() ? "Aucune symétrie" : symetries);
    // The contest is described for playable boards only, while the symmetries show as soon as
    // there is a report.
    setConcours(jouabilite.etat == Etat::Jouable && avis != nullptr ? concoursDe(*avis) : "");
}

void Bandeau::setSymetrie(const std::string& texte) {
    // The whole text is kept because the lines made from it are cut and sized for one scale.
    texteSymetrie = texte;
    symetrie = typo.lignes(texte, gauche, haut.symetrie, lignesSymetrie, corps, corpsMin,
                           sf::Color::Black, largeurUtile);
}

void Bandeau::setConcours(const std::string& texte) {
    texteConcours = texte;
    concours = typo.lignes(texte, gauche, haut.concours, lignesConcours, corps, corpsMin, sombre,
                           largeurUtile);
}

void Bandeau::setIgnorees(const Bibliotheque& bibliotheque) {
    ecrire(ignorees, lignesIgnorees(bibliotheque), corps);
}

void Bandeau::setModifiee(bool modifiee) {
    // The colour stays on the text, where actualiserEchelle reads it back.
    etat.setFillColor(modifiee ? rouge : sombre);
    ecrire(etat, modifiee ? "Non enregistré" : "Tout est enregistré", corps);
}

void Bandeau::setMessage(const std::string& texte) {
    texteMessage = texte;
    message = typo.lignes(texte, gauche, haut.message, lignesMessage, corps, corpsMin,
                          sf::Color::Black, largeurUtile);
}

void Bandeau::setEquite(const std::string& texte, sf::Color couleur) {
    equite.setFillColor(couleur);
    ecrire(equite, texte, corps);
    voyant.setFillColor(couleur);
}

void Bandeau::setCourse(const std::string& texte, sf::Color couleur) {
    texteCourse = texte;
    // Narrower than the other texts by the light and a gap of 6: 134 - 12 - 6 = 116.
    course = typo.lignes(texte, gauche, haut.course, lignesCourse, corps, corpsMin, couleur,
                         largeurUtile - coteVoyant - 6.f);
    voyantCourse.setFillColor(couleur);
}

// For strings written in the code or built as UTF-8; ecrireTexte is called directly when the text
// is already an sf::String.
void Bandeau::ecrire(sf::Text& texte, const std::string& chaine, float taille, float largeur) {
    ecrireTexte(texte, texteUtf8(chaine), taille, largeur);
}

void Bandeau::ecrireTexte(sf::Text& texte, const sf::String& chaine, float taille, float largeur) {
    texte.setString(chaine);
    typo.dimensionner(texte, taille);
    // Down to the smallest size, then smaller still rather than past the strip's edge.
    const float place = largeur > 0.f ? largeur : largeurUtile;
    // Goes down by half a unit until the text fits. One that is 150 wide at size 12 is about 131
    // wide at 10.5, and stops there under the limit of 134. The bound of 1 ends the loop for a
    // text that would never fit.
    while (taille > 1.f && texte.getGlobalBounds().width > place) {
        taille -= 0.5f;
        typo.dimensionner(texte, taille);
    }
}

void Bandeau::draw(sf::RenderTarget& cible, sf::RenderStates etats) const {
    cible.draw(fond, etats);
    for (const sf::RectangleShape& separateur : separateurs) {
        cible.draw(separateur, etats);
    }
    // Frame, picture, then digit: the digit has to stay readable over the picture.
    for (const Case& c : cases) {
        cible.draw(c.cadre, etats);
        cible.draw(c.image, etats);
        cible.draw(c.chiffre, etats);
    }
    // A new single text has to be added here as well as in the list of actualiserEchelle.
    for (const sf::Text* texte : {&nomChoix, &modeChoix, &modePinceau, &numero, &joueur1, &joueur2,
                                  &equite, &ignorees, &etat}) {
        cible.draw(*texte, etats);
    }
    cible.draw(voyant, etats);
    cible.draw(voyantCourse, etats);
    for (const auto* lignes : {&symetrie, &concours, &course, &message, &aide}) {
        for (const sf::Text& ligne : *lignes) {
            cible.draw(ligne, etats);
        }
    }
}
