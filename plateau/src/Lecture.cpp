/*
 * Splits a library's bytes into lines and can join them back into the file. Decoupage takes blocks
 * through ajouter, which gathers the current line in one reused LigneBrute; terminer settles its
 * ending and hands it to the destination, and finir closes a last line without a line feed. The
 * length and last byte carry over between blocks, so a line may span several. decouperLignes
 * drives it with a single block and no limits, lireFlux with successive reads from a stream.
 */
#include "plateau/Lecture.hpp"

#include "plateau/Plateau.hpp"

#include <algorithm>
#include <utility>

namespace plateau {

std::string LigneBrute::octets() const {
    return (bom ? std::string(bomUtf8) : std::string()) + texte + fin;
}

std::string_view LigneBrute::cellules() const {
    return std::string_view(texte).substr(0, nbCases);
}

Decoupage::Decoupage(Destination destination, std::size_t capacite, std::size_t garder)
    : destination(std::move(destination)), capacite(capacite), garder(garder) {}

bool Decoupage::ajouter(std::string_view bloc) {
    if (debut && !bloc.empty()) {
        debut = false;
        if (bloc.starts_with(bomUtf8)) {
            ligne.bom = true;
            bloc.remove_prefix(bomUtf8.size());
        }
    }
    while (!bloc.empty() && nbLignes < capacite) {
        const std::size_t lf = bloc.find('\n');
        const std::string_view morceau = bloc.substr(0, lf);
        // Once garder bytes are held, the min brings the room to 0 instead of letting the unsigned
        // subtraction wrap. With garder 140 and 100 bytes held, a piece of 60 adds 40.
        ligne.texte.append(morceau.substr(0, garder - std::min(garder, ligne.texte.size())));
        longueur += morceau.size();
        // An empty piece leaves the last byte as it was, so a CR that closed one block is still
        // seen when the next opens with the line feed.
        if (!morceau.empty()) {
            dernier = morceau.back();
        }
        if (lf == std::string_view::npos) {
            break;
        }
        terminer(true);
        bloc.remove_prefix(lf + 1);
    }
    return nbLignes < capacite;
}

void Decoupage::terminer(bool sautDeLigne) {
    const bool cr = longueur > 0 && dernier == '\r';
    // The CR is no part of the line; the text holds it only when it was kept whole.
    if (cr && ligne.texte.size() == longueur) {
        ligne.texte.pop_back();
    }
    ligne.fin = sautDeLigne ? (cr ? "\r\n" : "\n") : (cr ? "\r" : "");
    destination(ligne);
    ++nbLignes;
    // Cleared, not replaced: the next line reuses the room.
    ligne.bom = false;
    ligne.texte.clear();
    longueur = 0;
    dernier = '\0';
}

std::size_t Decoupage::finir() {
    // A length of zero means the bytes were none, a lone byte-order mark, or ended by a line feed:
    // no line is left to count.
    if (longueur > 0 && nbLignes < capacite) {
        terminer(false);
    }
    return nbLignes;
}

std::vector<LigneBrute> decouperLignes(std::string_view contenu) {
    std::vector<LigneBrute> lignes;
    Decoupage decoupage([&](const LigneBrute& ligne) { lignes.push_back(ligne); });
    decoupage.ajouter(contenu);
    decoupage.finir();
    return lignes;
}

std::string assembler(const std::vector<LigneBrute>& lignes) {
    std::string contenu;
    for (const LigneBrute& ligne : lignes) {
        contenu += ligne.octets();
    }
    return contenu;
}

std::size_t lireFlux(std::istream& flux, std::size_t capacite, std::size_t garder,
                     const Destination& destination) {
    // Reading straight from the buffer leaves the stream's own state flags as they were.
    std::streambuf& source = *flux.rdbuf();
    Decoupage decoupage(destination, capacite, garder);
    char bloc[1 << 16];
    std::uint64_t total = 0;
    bool suite = true;
    while (suite && total < octetsLusMax) {
        // The first read takes just the room of a byte-order mark, so it is seen whole.
        const std::uint64_t demande =
            total == 0 ? bomUtf8.size()
                       : std::min<std::uint64_t>(sizeof bloc, octetsLusMax - total);
        const std::streamsize recus = source.sgetn(bloc, static_cast<std::streamsize>(demande));
        if (recus <= 0) {
            break;
        }
        total += static_cast<std::uint64_t>(recus);
        suite = decoupage.ajouter(std::string_view(bloc, static_cast<std::size_t>(recus)));
    }
    return decoupage.finir();
}

} // namespace plateau
