// The editor's saves, its reading again of a file changed on disk, its questions before quitting,
// and its tries of a board in the game.
#include "editeur/Editeur.hpp"

#include <filesystem>

namespace {

// "3", "3 et 17", "3, 5 et 17", "3, 5, 8, 11, 17 et 4 autres": boards counted from 1.
std::string listePlateaux(const std::vector<int>& plateaux) {
    constexpr std::size_t montres = 5;
    std::string liste = plateaux.size() == 1 ? "plateau " : "plateaux ";
    const std::size_t nb = std::min(plateaux.size(), montres);
    for (std::size_t i = 0; i < nb; ++i) {
        // The last board takes " et " only when the list is complete; with more than five boards
        // the " et " belongs to the count of the others.
        const bool dernier = i + 1 == nb && plateaux.size() <= montres;
        liste += (i == 0 ? "" : dernier ? " et " : ", ") + std::to_string(plateaux[i] + 1);
    }
    if (plateaux.size() > montres) {
        liste += " et " + std::to_string(plateaux.size() - montres) + " autres";
    }
    return liste;
}

// Unfair boards, and those the analysis could not judge, are saved, as a draft is, with a
// warning that names them: empty when none is.
std::string avertissement(const Bibliotheque& bibliotheque, Controle& controle) {
    std::vector<int> injustes;
    std::vector<int> horsCourse;
    std::vector<int> nonJuges;
    std::vector<int> coursesNonJugees;
    for (int n = 0; n < bibliotheque.nbPlateaux(); ++n) {
        const Controle::Avis* a = controle.avisEnFond(bibliotheque.grille(n));
        // A board whose figures are not in is passed over: this text follows a save already made
        // and must not hold it up.
        if (a == nullptr) {
            continue;
        }
        if (a->rapport.nonJuge()) {
            nonJuges.push_back(n);
            // Without a finished search the figures below cannot be compared, so such a board is
            // listed as unjudged and nowhere else.
            continue;
        }
        // This test and the race's are separate: a board may be uneven in coups and uneven in the
        // race, and is then named in both lists.
        if (a->rapport.recherches[0].coups != a->rapport.recherches[1].coups) {
            injustes.push_back(n);
        }
        if (a->course.verdict == analyse::VerdictCourse::TropGrand) {
            coursesNonJugees.push_back(n);
        } else if (!analyse::equitableEnCourse(a->course)) {
            horsCourse.push_back(n);
        }
    }
    // The order of this table is the order in the message. Boards 3 and 17 uneven and board 5
    // unjudged give " Attention, plateaux 3 et 17 : inéquitables ; plateau 5 : non jugé.", whose
    // leading space joins it to the sentence before.
    const struct {
        const std::vector<int>& plateaux;
        const char* seul;
        const char* plusieurs;
    } parts[] = {{injustes, " : inéquitable", " : inéquitables"},
                 {horsCourse, " : course inéquitable", " : course inéquitable"},
                 {nonJuges, " : non jugé", " : non jugés"},
                 {coursesNonJugees, " : course non jugée", " : course non jugée"}};
    std::string texte;
    for (const auto& [plateaux, seul, plusieurs] : parts) {
        if (!plateaux.empty()) {
            texte += (texte.empty() ? "" : " ; ") + listePlateaux(plateaux) +
                     (plateaux.size() > 1 ? plusieurs : seul);
        }
    }
    return texte.empty() ? "" : " Attention, " + texte + ".";
}

} // namespace

Editeur::Issue Editeur::enregistrer(bool ecraser) {
    using Etat = Controle::Jouabilite::Etat;
    // Asks at once for the figures of the whole library; while some are missing nothing is
    // written, and suivre calls this again when results land.
    const Controle::Jouabilite jouable = controle.jouabilite(bibliotheque);
    if (bibliotheque.nbPlateaux() > 0 && jouable.etat == Etat::Calcul) {
        // A save meant to be followed by quitting keeps its own value of attente, or suivre would
        // save and leave the window open. The message is said on the first wait, not at each new
        // try.
        if (attente != Attente::EnregistrerPuisQuitter) {
            if (attente != Attente::Enregistrer) {
                dire("Enregistrement dès la fin du calcul…");
            }
            attente = Attente::Enregistrer;
        }
        return Issue::EnAttente;
    }
    // Read before attente is cleared: the question below needs it to resume quitting after the
    // answer.
    const bool puisQuitter = attente == Attente::EnregistrerPuisQuitter;
    attente = Attente::Rien;
    if (bibliotheque.nbPlateaux() == 0) {
        // The game would have nothing to play, and would refuse every match without a word.
        dire("Non enregistré, la bibliothèque n'a aucun plateau et le jeu n'aurait rien à jouer. "
             "Ctrl+N en crée un.");
        return Issue::Refuse;
    }
    if (jouable.etat == Etat::Refuse) {
        dire("Non enregistré, plateau " + std::to_string(jouable.plateau + 1) + " : " +
             jouable.raison + ".");
        return Issue::Refuse;
    }
    // Written over another program's change only once the player said so.
    const Enregistre fait = ::enregistrer(
        chemin, bibliotheque.octets(),
        {.copie = true, .creerDossiers = true, .attendue = ecraser ? nullptr : &empreinte});
    // The answers carry what they need, as this call ends before one is chosen. puisQuitter is
    // copied into the first, so that overwriting still leads on to quitting; Refuse keeps the
    // caller from closing the window meanwhile.
    if (fait.issue == Enregistre::Issue::Change) {
        const std::string nom = std::filesystem::path(chemin).filename().string();
        poser({"Le fichier a changé sur le disque",
               {"Un autre programme a modifié " + nom + " depuis que l'éditeur l'a lu",
                "ou enregistré. Rien n'est écrit tant que vous n'avez pas choisi.", ""},
               {{{sf::Keyboard::Return, sf::Keyboard::Enter},
                 "Entrée",
                 "écrire vos plateaux par-dessus (l'autre version est gardée sous " + nom + "~)",
                 [puisQuitter](Editeur& e) { e.enregistrerPuis(puisQuitter, true); }},
                {{sf::Keyboard::R},
                 "R",
                 "relire le fichier, en perdant vos changements",
                 [](Editeur& e) { e.relire(); }}},
               "Retour au plateau, le fichier n'est pas écrit."});
        dire("Non enregistré, un autre programme a modifié le fichier depuis sa lecture.");
        return Issue::Refuse;
    }
    if (fait.issue != Enregistre::Issue::Ecrit) {
        dire("Non enregistré. " + fait.raison + ".");
        return Issue::Refuse;
    }
    // The mark of what was just written replaces the earlier one; with the old one, the next save
    // would take the editor's own write for another program's change.
    empreinte = fait.empreinte;
    bibliotheque.marquerEnregistree();
    const std::string message =
        "Enregistré dans " + std::filesystem::path(chemin).filename().string() + ".";
    dire(message + avertissement(bibliotheque, controle));
    actualiserBandeau();
    return Issue::Fait;
}

void Editeur::essayer() {
    using Etat = Controle::Jouabilite::Etat;
    if (courant < 0) {
        attente = Attente::Rien;
        dire("Essai impossible, aucun plateau.");
        return;
    }
    // Judges the board on screen as it stands, saved or not. One that could not be judged may
    // still be tried: only Calcul and Refuse stop here.
    const Controle::Jouabilite jouable = controle.jouabilite(grille);
    if (jouable.etat == Etat::Calcul) {
        if (attente != Attente::Essayer) {
            dire("Essai dès la fin du calcul…");
        }
        attente = Attente::Essayer;
        return;
    }
    attente = Attente::Rien;
    if (jouable.etat == Etat::Refuse) {
        dire("Essai impossible : " + jouable.raison + ".");
        return;
    }
    std::string erreur;
    if (!essai.commencer(analyse::ligneDe(grille), erreur)) {
        dire("Essai impossible : " + erreur + ".");
        return;
    }
    ecran = Ecran::Essai;
    panneau.montrer("Essai dans le jeu", {"Le plateau se joue dans la fenêtre du jeu.",
                                          "Échap quitte la course, Échap au menu revient ici.",
                                          "Rien de ce que vous avez modifié n'est perdu."});
    dire(std::string("Essai du ") + (surLivres ? "plateau livré " : "plateau ") +
         std::to_string(courant + 1) + " dans le jeu.");
}

void Editeur::enregistrerPuis(bool puisQuitter, bool ecraser) {
    // Set before the call because enregistrer learns from attente whether quitting follows. If
    // figures are missing, the window is closed later by suivre.
    attente = puisQuitter ? Attente::EnregistrerPuisQuitter : Attente::Rien;
    if (enregistrer(ecraser) == Issue::Fait && puisQuitter) {
        fenetre.close();
    }
}

void Editeur::relire() {
    std::vector<analyse::LigneBrute> lignes;
    std::string erreur;
    Empreinte relue;
    // Read into locals first: a failure leaves the library and its mark as they were.
    if (!analyse::lireFichier(chemin, lignes, erreur, &relue)) {
        dire("Impossible de relire le fichier. " + erreur + ".");
        return;
    }
    bibliotheque = Bibliotheque(std::move(lignes));
    empreinte = relue;
    // courant may lie past the end of a shorter file; montrer brings it back in range.
    apresChangement(courant, "Relu, le fichier est tel qu'il est sur le disque.");
}

void Editeur::quitter() {
    if (!bibliotheque.modifiee()) {
        fenetre.close();
        return;
    }
    poser({"Enregistrer avant de quitter ?",
           {"Des changements ne sont pas enregistrés.", ""},
           {{{sf::Keyboard::Return, sf::Keyboard::Enter},
             "Entrée",
             "les enregistrer, puis quitter",
             [](Editeur& e) { e.enregistrerPuis(true); }},
            {{sf::Keyboard::N},
             "N",
             "quitter sans enregistrer",
             [](Editeur& e) { e.fenetre.close(); }}},
           "Retour au plateau, rien n'est perdu."});
    dire("Changements non enregistrés. Répondez à la question.");
}

void Editeur::poser(Question nouvelle) {
    std::vector<std::string> lignes = nouvelle.texte;
    for (const Question::Reponse& reponse : nouvelle.reponses) {
        lignes.push_back(reponse.touche + "\t" + reponse.effet);
    }
    lignes.push_back("Échap\trevenir au plateau");
    panneau.montrer(nouvelle.titre, lignes);
    // Moved last, as the lines above are still read from nouvelle. Setting ecran sends the next
    // keys to repondre, which handles Escape without an answer being listed for it.
    question = std::move(nouvelle);
    ecran = Ecran::Question;
}
