/*
 * Writes a solution as JSON text and reads such text back. Reading goes top down: the parsed
 * document must hold a routes array, each element of it becomes one route, and the node, depot and
 * side numbers pass through one check that keeps them within 32 bits. The first fault of shape
 * ends the reading with an exception, whose text gives the path to the value, such as
 * routes[0].nodes[2]. Writing leaves out what a route does not state, so that reading the text
 * back gives the same route.
 */
#include "evaluate/solution_json.hpp"

#include "files/json_once.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace lrp::evaluate {
namespace {

using nlohmann::json;

[[noreturn]] void notASolution(const std::string& why) {
    throw InputOutputError("not a JSON solution: " + why);
}

// The parser's complaint, placed at its line, with at most a short excerpt
// of the text (its own message may quote a whole megabyte-long token).
[[noreturn]] void notJson(const std::string& text, const json::parse_error& error) {
    // The parser counts bytes from 1 and gives 0 for an unknown position. At the end of input it
    // points one past the text, which the test against the last visible character catches.
    std::size_t at = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const bool ended = last == std::string::npos || at > last;
    if (ended) at = last == std::string::npos ? 0 : last; // at the text's last character
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    // At position 0, at - 1 would wrap round and rfind would search the whole text.
    const std::size_t lineStart = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    // Keeps the excerpt to 40 characters, the fault included: with the fault at 100 on a line
    // starting at 0, it runs from 61 to 100.
    if (at > from + 39) from = at - 39; // what comes just before the fault
    InputOutputError failure("not a JSON solution: not valid JSON at line " + std::to_string(line));
    failure.setPlace("", line);
    failure.setDetail(ended
                          ? std::string("not a JSON solution: the text ends before its JSON does")
                          : "not a JSON solution: the text is not valid JSON near " +
                                quotedExcerpt(std::string_view(text).substr(from, at - from + 1)));
    throw failure;
}

int integerAt(const json& value, const std::string& where) {
    if (!value.is_number_integer()) notASolution(where + " must be an integer");
    // The parser stores integers without a minus sign as unsigned. They are compared unsigned
    // because 18446744073709551615 would turn into -1 as int64_t and slip through; 2147483647 is
    // the largest number accepted.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            notASolution(where + " is out of range");
    } else {
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            notASolution(where + " is out of range");
    }
    return static_cast<int>(value.get<int64_t>());
}

std::vector<int> integersAt(const json& value, const std::string& where) {
    if (!value.is_array()) notASolution(where + " must be an array of integers");
    std::vector<int> numbers;
    for (std::size_t i = 0; i < value.size(); ++i)
        numbers.push_back(integerAt(value[i], where + "[" + std::to_string(i) + "]"));
    return numbers;
}

// Both lists are optional and stay empty when absent. Even an empty object sets the route's served
// tasks, which tells the task assignment that this route serves nothing, rather than leaving the
// choice to it.
problem::ServedTasks servedAt(const json& value, const std::string& where) {
    if (!value.is_object()) notASolution(where + " must be an object");
    problem::ServedTasks served;
    if (value.contains("nodes")) served.nodes = integersAt(value["nodes"], where + ".nodes");
    if (value.contains("sides")) {
        const json& sides = value["sides"];
        if (!sides.is_array()) notASolution(where + ".sides must be an array of [from, to]");
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const std::string at = where + ".sides[" + std::to_string(i) + "]";
            const std::vector<int> pair = integersAt(sides[i], at);
            if (pair.size() != 2) notASolution(at + " must be [from, to]");
            served.sides.push_back({pair[0], pair[1]});
        }
    }
    return served;
}

// The number counts from 1 and goes into findings, while the path in where counts from 0. With
// null findings a written depot 0 is kept without a report.
problem::Route routeAt(const json& value, const std::string& where, int number,
                       std::vector<Finding>* findings) {
    if (!value.is_object()) notASolution(where + " must be an object");
    if (!value.contains("nodes")) notASolution(where + " has no \"nodes\"");
    problem::Route route;
    route.nodes = integersAt(value["nodes"], where + ".nodes");
    if (value.contains("depot")) route.depot = integerAt(value["depot"], where + ".depot");
    // 0 is the solution's way of naming no depot; written out, it is a fault.
    if (value.contains("depot") && route.depot == 0 && findings)
        findings->push_back({FindingKind::NoSuchDepot, number, 0,
                             "route " + std::to_string(number) +
                                 ": depot 0 is not a depot of the instance (depots are "
                                 "numbered from 1)"});
    if (value.contains("serves")) route.served = servedAt(value["serves"], where + ".serves");
    return route;
}

json routeJson(const problem::Route& route) {
    json out = json::object();
    // Depot 0 must be left out, since routeAt reports a written 0 as a fault.
    if (route.depot != 0) out["depot"] = route.depot;
    out["nodes"] = route.nodes;
    if (route.served) {
        // Starting from an explicit array makes an empty list come out as [], where a default json
        // value would be null, which servedAt refuses.
        json sides = json::array();
        for (const problem::Side& side : route.served->sides)
            sides.push_back({side.from, side.to});
        out["serves"] = {{"nodes", route.served->nodes}, {"sides", sides}};
    }
    return out;
}

} // namespace

std::string formatSolutionJson(const problem::Solution& solution) {
    json routes = json::array();
    for (const problem::Route& route : solution.routes)
        routes.push_back(routeJson(route));
    return json{{"routes", routes}}.dump(2) + "\n";
}

problem::Solution parseSolutionJson(const std::string& text, std::vector<Finding>* findings) {
    json document;
    try {
        document = parseJsonOnce<json>(text);
    } catch (const InputOutputError& error) {
        notASolution(error.detail());
    } catch (const json::parse_error& error) {
        // parse_error derives from json::exception, so its handler has to come before the general
        // one, or syntax errors would be reported as numbers out of range.
        notJson(text, error);
    } catch (const json::exception&) {
        // A number beyond the double range; the parser's message would
        // quote it whole, however long.
        notASolution("a number is beyond the range of a double");
    }
    // The order matters: looking up a key on this non-const document would insert a null if it
    // were missing, and would throw a json exception on an array. An empty routes array is
    // accepted and gives a solution without routes.
    if (!document.is_object() || !document.contains("routes") || !document["routes"].is_array())
        notASolution("it needs an object with a \"routes\" array");
    problem::Solution solution;
    const json& routes = document["routes"];
    for (std::size_t r = 0; r < routes.size(); ++r)
        solution.routes.push_back(routeAt(routes[r], "routes[" + std::to_string(r) + "]",
                                          static_cast<int>(r + 1), findings));
    return solution;
}

} // namespace lrp::evaluate
