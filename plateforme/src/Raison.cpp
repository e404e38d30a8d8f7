// The causes every system shares, named once; each system's side adds its own.
#include "plateforme/Raison.hpp"

#include "plateforme/FichiersSysteme.hpp"

#include <iostream>
#include <new>

namespace plateforme {

namespace {

// Turns system errors into short French causes and gives programs a last-resort error handler. A
// raw code enters through systeme::pourquoi, becomes an error_code, and enFrancais looks for words
// in order: the system's own table, then this portable one, then the bare number. An empty string
// from either table means no phrase is known and lets the search go on. dossierCourant and
// executerProgramme rely on the same path for their messages.
std::string selonErrc(std::errc cause) {
    switch (cause) {
    case std::errc::no_space_on_device:
        return "plus de place sur le disque";
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return "permission refusée";
    case std::errc::read_only_file_system:
        return "système de fichiers en lecture seule";
    case std::errc::io_error:
        return "erreur d'entrée-sortie";
    case std::errc::filename_too_long:
        return "nom trop long";
    case std::errc::too_many_symbolic_link_levels:
        return "boucle de liens symboliques";
    case std::errc::no_such_file_or_directory:
        return "fichier ou dossier introuvable";
    case std::errc::not_a_directory:
        return "un élément du chemin n'est pas un dossier";
    case std::errc::is_a_directory:
        return "c'est un dossier";
    case std::errc::file_exists:
        return "le nom est déjà pris";
    case std::errc::directory_not_empty:
        return "le dossier n'est pas vide";
    case std::errc::too_many_files_open:
    case std::errc::too_many_files_open_in_system:
        return "trop de fichiers ouverts";
    case std::errc::not_enough_memory:
        return "mémoire insuffisante";
    case std::errc::cross_device_link:
        return "les deux noms sont sur des disques différents";
    case std::errc::device_or_resource_busy:
    case std::errc::text_file_busy:
        return "fichier occupé par un autre programme";
    case std::errc::file_too_large:
        return "fichier trop grand";
    case std::errc::too_many_links:
        return "trop de liens vers ce fichier";
    case std::errc::no_such_device:
    case std::errc::no_such_device_or_address:
        return "périphérique absent";
    case std::errc::executable_format_error:
        return "ce n'est pas un programme";
    case std::errc::invalid_argument:
        return "nom invalide";
    case std::errc::function_not_supported:
    // On Linux operation_not_supported has the same value as not_supported, so adding it as
    // another case would not compile there.
    case std::errc::not_supported:
        return "opération impossible sur ce système de fichiers";
    case std::errc::broken_pipe:
        return "la sortie a été fermée";
    default:
        return "";
    }
}

} // namespace

std::string enFrancais(const std::error_code& code) {
    std::string cause = systeme::causePropre(code);
    if (cause.empty()) {
        // Maps a system number to its portable equivalent: ENOSPC on Linux becomes
        // no_space_on_device and yields "plus de place sur le disque". A code without an
        // equivalent keeps its own category, and its value must not be read as an errc.
        const std::error_condition condition = code.default_error_condition();
        if (condition.category() == std::generic_category()) {
            cause = selonErrc(static_cast<std::errc>(condition.value()));
        }
    }
    // The number is the original one, not the mapped condition, so it can be looked up in the
    // system's documentation.
    return cause.empty() ? "erreur système n° " + std::to_string(code.value()) : cause;
}

// Only the first path of the exception is shown; without one, the cause stands alone with no " : "
// before it.
std::string enFrancais(const std::filesystem::filesystem_error& erreur) {
    const std::string chemin = erreur.path1().string();
    return (chemin.empty() ? "" : chemin + " : ") + enFrancais(erreur.code());
}

// An empty path means failure, and raison is written only in that case.
std::filesystem::path dossierCourant(std::string& raison) {
    std::error_code code;
    std::filesystem::path ici = std::filesystem::current_path(code);
    // Comparing with an errc goes through the portable condition, so the same test serves each
    // system's codes.
    if (code == std::errc::no_such_file_or_directory) {
        raison = "le dossier de travail a été supprimé";
    } else if (code) {
        raison = "le dossier de travail est inaccessible : " + enFrancais(code);
    }
    return code ? std::filesystem::path() : ici;
}

// Returns the result of corps unchanged, or 1 after printing one line on the error stream.
// Something thrown that does not derive from std::exception still passes through.
int executerProgramme(const char* programme, const std::function<int()>& corps) {
    std::string cause;
    // The order of the handlers counts: filesystem_error derives from system_error, and all of
    // them from std::exception. A more general handler placed first would take over and lose the
    // path or the precise cause.
    try {
        return corps();
    } catch (const std::filesystem::filesystem_error& erreur) {
        cause = enFrancais(erreur);
    } catch (const std::bad_alloc&) {
        cause = "mémoire insuffisante";
    } catch (const std::system_error& erreur) {
        cause = enFrancais(erreur.code());
    } catch (const std::exception&) {
        cause = "erreur inattendue";
    }
    std::cerr << programme << " : " << cause << std::endl;
    return 1;
}

// Takes errno on Linux or GetLastError on Windows; system_category gives the number the meaning it
// has on the current system.
std::string systeme::pourquoi(long code) {
    return enFrancais(std::error_code(static_cast<int>(code), std::system_category()));
}

} // namespace plateforme
