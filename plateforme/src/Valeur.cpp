#include "plateforme/Valeur.hpp"

#include <charconv>
#include <system_error>

namespace plateforme {

bool lireEntier(const std::string& texte, long long min, long long max, long long& valeur,
                std::string& raison) {
    const char* fin = texte.data() + texte.size();
    long long lu = 0;
    const auto [ptr, ec] = std::from_chars(texte.data(), fin, lu);
    if (ptr != fin || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        raison = "un nombre entier est attendu";
        return false;
    }
    // Past what a long long holds is past either bound, on the side of its sign.
    const bool negatif = texte.starts_with('-');
    if (ec == std::errc::result_out_of_range ? negatif : lu < min) {
        raison = "au moins " + std::to_string(min);
        return false;
    }
    if (ec == std::errc::result_out_of_range || lu > max) {
        raison = "au plus " + std::to_string(max);
        return false;
    }
    valeur = lu;
    return true;
}

} // namespace plateforme
