/*
 * Writes a solution as one JSON document together with its instance and run record, and reads
 * those two members back. The routes are taken from the plain solution writer's output, so both
 * kinds of file hold them alike. readSolutionHeading leaves the routes unread;
 * otherInstanceWarning uses it to compare the instance a plan names with the one at hand.
 */
#include "experiment/recorded_solution.hpp"

#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/json_reader.hpp"

namespace lrp::experiment {

using nlohmann::json;
using nlohmann::ordered_json;

std::string formatRecordedSolution(const InstanceIdentity& instance,
                                   const problem::Solution& solution, const RunRecord& record) {
    // The routes exactly as every JSON solution writes them.
    const ordered_json routes =
        ordered_json::parse(evaluate::formatSolutionJson(solution)).at("routes");
    const ordered_json document = {
        {"instance", identityJson(instance)}, {"routes", routes}, {"run", runRecordJson(record)}};
    // A file name that is not UTF-8 is written with replacement characters.
    return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

SolutionHeading readSolutionHeading(const std::string& text, const std::string& source) {
    const sets::JsonReader reader(source);
    const json document = reader.document(text);
    SolutionHeading heading;
    // An absent member leaves its field unset, but one that is present must parse, or the
    // exception ends the whole reading.
    if (const auto instance = document.find("instance"); instance != document.end())
        heading.instance = parseIdentity(*instance, source + ": instance");
    if (const auto run = document.find("run"); run != document.end())
        heading.run = parseRunRecord(*run, source);
    return heading;
}

std::string otherInstanceWarning(const std::string& solutionPath, const InstanceIdentity& actual,
                                 const std::string& instancePath, sets::Links links) {
    if (!evaluate::isJsonSolutionPath(solutionPath)) return "";
    // A heading that cannot be read becomes a warning instead of stopping the caller. This
    // includes a malformed run record, although only the instance is compared here.
    try {
        const SolutionHeading heading = readSolutionHeading(
            sets::readWholeFile(solutionPath, evaluate::kMaxJsonBytes, links), solutionPath);
        if (!heading.instance) return "";
        const std::string difference = identityDifference(*heading.instance, actual);
        if (difference.empty()) return "";
        return solutionPath + ": made for " + heading.instance->file + " (" + difference + " of " +
               instancePath + ")";
    } catch (const Error& error) {
        return solutionPath + ": its instance cannot be read (" + placedEnglishText(error) + ")";
    }
}

} // namespace lrp::experiment
