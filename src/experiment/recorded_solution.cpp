#include "experiment/recorded_solution.hpp"

#include "evaluate/solution_json.hpp"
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
    if (const auto instance = document.find("instance"); instance != document.end())
        heading.instance = parseIdentity(*instance, source + ": instance");
    if (const auto run = document.find("run"); run != document.end())
        heading.run = parseRunRecord(*run, source);
    return heading;
}

} // namespace lrp::experiment
