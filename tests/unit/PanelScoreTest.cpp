// The score panel's texts, and its drawing over the right of the scene.
#include "PanelScore.hpp"
#include "Capture.hpp"
#include "DossierJeu.hpp"
#include "Fenetre.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Checks the score panel first as data, then as pixels. The tests build a panel in a folder with
// or without the font, compare each text's string, size, style, colour and place with a table of
// expected rows, and rewrite the scores and the time. Others measure the texts against the strip,
// or draw the panel in a real window and read the scene back. The font file has to be written
// before the panel is built, since the constructor loads it and reports a failure on standard
// output. A row names its text by a pointer to the accessor, so one loop serves all five.
struct Attendu {
    const char* nom;
    sf::Text& (PanelScore::*texte)();
    const char* chaine;
    unsigned taille;
    sf::Color couleur;
    sf::Uint32 style;
    sf::Vector2f position;
};

TEST(PanelScore, BuildsItsFiveTextsAndGreyStrip) {
    DossierJeu dossier;
    dossier.police();
    // A font that fails to load is reported on standard output, so an empty capture shows that it
    // was found.
    CaptureStdout();
    PanelScore panel;
    EXPECT_EQ(GetCapturedStdout(), "");
    const sf::Uint32 titre = sf::Text::Bold | sf::Text::Underlined;
    const Attendu attendus[] = {
        {"motScore", &PanelScore::getMotScore, "SCORE :", 24, sf::Color::Black, titre, {840, 20}},
        {"score1",
         &PanelScore::getScore1,
         "Joueur 1:  0",
         16,
         sf::Color::Blue,
         sf::Text::Bold,
         {820, 75}},
        {"score2",
         &PanelScore::getScore2,
         "Joueur 2:  0",
         16,
         sf::Color::Red,
         sf::Text::Bold,
         {820, 100}},
        {"motTempsRestant",
         &PanelScore::getMotTempsRestant,
         "Temps restant:",
         20,
         sf::Color::Black,
         titre,
         {830, 160}},
        {"tempsRestant",
         &PanelScore::getTempsRestant,
         "90s",
         30,
         sf::Color::Magenta,
         sf::Text::Bold,
         {865, 185}},
    };
    for (const auto& a : attendus) {
        SCOPED_TRACE(a.nom);
        // Calls the accessor stored in the row on this panel.
        sf::Text& texte = (panel.*a.texte)();
        EXPECT_EQ(texte.getString().toAnsiString(), a.chaine);
        EXPECT_EQ(texte.getCharacterSize(), a.taille);
        EXPECT_EQ(texte.getFillColor(), a.couleur);
        EXPECT_EQ(texte.getStyle(), a.style);
        EXPECT_EQ(texte.getPosition(), a.position);
        EXPECT_NE(texte.getFont(), nullptr);
    }
    EXPECT_EQ(panel.getBackground().getSize(), sf::Vector2f(150.f, 600.f));
    EXPECT_EQ(panel.getBackground().getPosition(), sf::Vector2f(800.f, 0.f));
    EXPECT_EQ(panel.getBackground().getFillColor(), sf::Color(192, 192, 192, 255));
}

TEST(PanelScore, RewritesScoresAndTime) {
    DossierJeu dossier;
    dossier.police();
    PanelScore panel;
    const struct {
        int un, deux;
        const char* ligne1;
        const char* ligne2;
    } scores[] = {{3, 12, "Joueur 1: 3", "Joueur 2: 12"}, {-4, 0, "Joueur 1: -4", "Joueur 2: 0"}};
    // The second row shows that the strings are replaced, not appended to, and that a negative
    // score is written as it is. There is one space after the colon here, where the constructor's
    // strings have two.
    for (const auto& s : scores) {
        panel.setScore(s.un, s.deux);
        EXPECT_EQ(panel.getScore1().getString().toAnsiString(), s.ligne1);
        EXPECT_EQ(panel.getScore2().getString().toAnsiString(), s.ligne2);
    }
    panel.resetScore();
    EXPECT_EQ(panel.getScore1().getString().toAnsiString(), "Joueur 1: 0");
    EXPECT_EQ(panel.getScore2().getString().toAnsiString(), "Joueur 2: 0");
    // Rewriting a score must leave its colour and place as the constructor set them.
    EXPECT_EQ(panel.getScore1().getFillColor(), sf::Color::Blue);
    EXPECT_EQ(panel.getScore1().getPosition(), sf::Vector2f(820.f, 75.f));

    // Zero and negative times are written unchanged, with no lower bound. Only the first element
    // names std::pair; the others take its type.
    for (const auto& [temps, chaine] : {std::pair{60, "60s"}, {0, "0s"}, {-2, "-2s"}}) {
        panel.setTempsRestant(temps);
        EXPECT_EQ(panel.getTempsRestant().getString().toAnsiString(), chaine);
    }
}

// The game's font decides whether the texts fit: every one, at its size and style and with the
// longest strings a match gives it, must end inside the strip (x 800 to 950), and the dialog's
// winner number inside the dialog's box (x 226 to 577, y 171 to 435).
TEST(PanelScore, EveryTextFitsInsideTheStripInTheGamesFont) {
    DossierJeu dossier;
    dossier.police();
    PanelScore panel;
    const auto verifier = [](sf::Text& texte, sf::FloatRect zone) {
        // The global bounds include the text's position, so they compare directly with scene
        // coordinates.
        const sf::FloatRect b = texte.getGlobalBounds();
        const std::string chaine = texte.getString().toAnsiString();
        // An empty box at the right place would pass the four edge checks below, so the width is
        // checked first.
        EXPECT_GT(b.width, 0.f) << chaine << ": nothing drawn";
        EXPECT_GE(b.left, zone.left) << chaine;
        EXPECT_LE(b.left + b.width, zone.left + zone.width) << chaine;
        EXPECT_GE(b.top, zone.top) << chaine;
        EXPECT_LE(b.top + b.height, zone.top + zone.height) << chaine;
    };
    const sf::FloatRect bande(800.f, 0.f, 150.f, 600.f);
    const auto tous = [&] {
        for (auto texte : {&PanelScore::getMotScore, &PanelScore::getScore1, &PanelScore::getScore2,
                           &PanelScore::getMotTempsRestant, &PanelScore::getTempsRestant}) {
            verifier((panel.*texte)(), bande);
        }
    };
    // Runs once on the constructor's strings, such as "90s", before the loop replaces them.
    tous();
    // Each row is ((score 1, score 2), time): zero scores with 60 seconds, then 999 each with 0.
    for (const auto& [scores, temps] : {std::pair{std::pair{0, 0}, 60}, {{999, 999}, 0}}) {
        SCOPED_TRACE(temps);
        panel.setScore(scores.first, scores.second);
        panel.setTempsRestant(temps);
        tous();
    }

    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("asset/font/police.ttf"));
    for (const char* numero : {"1", "2"}) {
        // Built here with its own size, style and place, since the panel has no such text. The
        // text only points to the font, which must therefore outlive it.
        sf::Text gagnant(numero, font, 36);
        gagnant.setStyle(sf::Text::Bold);
        gagnant.setPosition(405.f, 312.f);
        verifier(gagnant, sf::FloatRect(226.f, 171.f, 351.f, 264.f));
    }
}

TEST(PanelScore, MissingFontIsReportedAndTheStripStillDrawn) {
    DossierJeu dossier;
    // Gives the window the icon it loads, so that the font is the only thing missing.
    dossier.image("icone.png", sf::Color::White, 32, 32);
    CaptureStdout();
    PanelScore panel;
    EXPECT_EQ(GetCapturedStdout(), "Erreur de chargement de la police\n");
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    fenetre.clear(sf::Color::Black);
    fenetre.afficher(panel);
    // The grey strip covers x 800 to 950 over the whole height; the board's side stays clear.
    EXPECT_EQ(pixelScene(fenetre, 801.f, 1.f), sf::Color(192, 192, 192));
    EXPECT_EQ(pixelScene(fenetre, 949.f, 599.f), sf::Color(192, 192, 192));
    // This point lies in the area of the "SCORE :" title, which starts at (840, 20) in size 24.
    // Grey here means that no letter covers it.
    EXPECT_EQ(pixelScene(fenetre, 880.f, 30.f), sf::Color(192, 192, 192)) << "no text drawn";
    // Two units left of the strip's edge at 800.
    EXPECT_EQ(pixelScene(fenetre, 798.f, 300.f), sf::Color::Black);
}

TEST(PanelScore, TextsAreDrawnOverTheStrip) {
    DossierJeu dossier;
    dossier.police();
    dossier.image("icone.png", sf::Color::White, 32, 32);
    PanelScore panel;
    panel.setTempsRestant(88);
    Fenetre fenetre(sf::VideoMode(950, 600, 32), "Tarvelin");
    fenetre.clear(sf::Color::Black);
    fenetre.afficher(panel);
    // Taken once after drawing and before any display(), then shared by all the reads below.
    const CaptureScene capture(fenetre);
    // Somewhere in each text's box a pixel of its colour shows over the grey. The strokes of the
    // condensed face are thin enough to be smoothed at their edges everywhere, so a pixel counts
    // when each channel is within a quarter of the scale: grey (192) is far from 0 and 255.
    const auto proche = [](sf::Color a, sf::Color b) {
        // The channels are promoted to int before the subtraction, so a negative difference does
        // not wrap around. Grey against red differs by 63, 192 and 192: red alone would pass, but
        // green and blue reject it.
        return std::abs(a.r - b.r) <= 64 && std::abs(a.g - b.g) <= 64 && std::abs(a.b - b.b) <= 64;
    };
    const auto contient = [&](sf::Text& texte, sf::Color couleur) {
        const sf::FloatRect boite = texte.getGlobalBounds();
        // Scans the text's box one scene unit at a time and stops at the first match. The limit of
        // 950 keeps the reads inside the scene if a box runs past the right edge.
        for (float y = boite.top; y < boite.top + boite.height; y += 1.f) {
            for (float x = boite.left; x < boite.left + boite.width && x < 950.f; x += 1.f) {
                if (proche(capture.pixel(x, y), couleur)) {
                    return true;
                }
            }
        }
        return false;
    };
    // One text of each colour that stands clearly apart from the strip: the time in magenta and
    // the second score in red.
    EXPECT_TRUE(contient(panel.getTempsRestant(), sf::Color::Magenta));
    EXPECT_TRUE(contient(panel.getScore2(), sf::Color::Red));
}

} // namespace
