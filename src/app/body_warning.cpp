/*
 * Builds one French message from a line number and two optional texts.
 */
#include "app/body_warning.hpp"

namespace lrp {

std::string bodyDifferenceWarning(const BodyDifference& difference) {
    // A side with no text reads la fin du fichier without guillemets, so it cannot be taken for a
    // quoted line.
    auto shown = [](const std::optional<std::string>& text) {
        return text ? "« " + *text + " »" : std::string("la fin du fichier");
    };
    return "Attention ! Le fichier ne correspond pas à l'instance reconstruite à partir de sa "
           "racine avec les paramètres actuels.\nLigne " +
           std::to_string(difference.line) + " : attendu " + shown(difference.expected) +
           ", trouvé " + shown(difference.found) +
           ".\nLe fichier a sans doute été fait avec d'autres paramètres.";
}

} // namespace lrp
