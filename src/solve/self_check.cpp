/*
 * Evaluates a plan as it stands and, on request, again after its depots and served tasks have gone
 * through the route text. checkSolution uses one ShortestPaths for both evaluations; asText builds
 * the second form, and collect adds the faults of each to one list, the JSON ones first.
 */
#include "solve/self_check.hpp"

#include "evaluate/header_hints.hpp"
#include "evaluate/solution_reading.hpp"
#include "problem/shortest_paths.hpp"

namespace lrp::solve {
namespace {

// Blank lines are kept, so positions match the text, but a final line break adds no line: "a\nb\n"
// gives two lines. Empty text gives none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // On a last line without a break, end is the text's size, so start passes it and the loop
        // ends.
        start = end + 1;
    }
    return lines;
}

// The routes as the checker reads them back from the route text: depots and
// served nodes only from what the header lines say.
problem::Solution asText(const problem::Solution& solution,
                         std::vector<evaluate::Finding>& layout) {
    const evaluate::RouteTextScan scan =
        evaluate::scanRouteText(linesOf(problem::formatSolutionText(solution)));
    layout = scan.findings;
    // The copy keeps the node lists. Depot and served tasks are wiped so that whatever the headers
    // fail to name is missing in the evaluation too.
    problem::Solution read = solution;
    for (problem::Route& route : read.routes) {
        route.depot = 0;
        route.served.reset();
    }
    evaluate::applyHeaderHints(read, scan.headers);
    return read;
}

// Findings that leave the plan feasible are not listed here; they remain in the evaluation itself.
void collect(const evaluate::Evaluation& evaluation, const char* form,
             std::vector<std::string>& faults) {
    for (const evaluate::Finding& finding : evaluation.findings)
        if (evaluate::makesInfeasible(finding.kind))
            faults.push_back(std::string(form) + ": " + finding.text);
}

} // namespace

SelfCheck checkSolution(const problem::Problem& problem, const problem::Solution& solution,
                        bool alsoText) {
    problem::ShortestPaths paths(problem);
    SelfCheck check;
    check.asJson = evaluate::evaluateSolution(problem, paths, solution);
    collect(check.asJson, "JSON", check.faults);
    if (!alsoText) {
        check.asText = check.asJson;
        return check;
    }
    std::vector<evaluate::Finding> layout;
    const problem::Solution text = asText(solution, layout);
    check.asText = evaluate::evaluateSolution(problem, paths, text, layout);
    collect(check.asText, "route text", check.faults);
    return check;
}

} // namespace lrp::solve
