#include "evaluate/solution_json.hpp"

#include "model/errors.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace lrp::evaluate {
namespace {

using nlohmann::json;

[[noreturn]] void notASolution(const std::string& why) {
    throw InputOutputError("not a JSON solution: " + why);
}

int integerAt(const json& value, const std::string& where) {
    if (!value.is_number_integer()) notASolution(where + " must be an integer");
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

problem::Route routeAt(const json& value, const std::string& where) {
    if (!value.is_object()) notASolution(where + " must be an object");
    if (!value.contains("nodes")) notASolution(where + " has no \"nodes\"");
    problem::Route route;
    route.nodes = integersAt(value["nodes"], where + ".nodes");
    if (value.contains("depot")) route.depot = integerAt(value["depot"], where + ".depot");
    if (value.contains("serves")) route.served = servedAt(value["serves"], where + ".serves");
    return route;
}

json routeJson(const problem::Route& route) {
    json out = json::object();
    if (route.depot != 0) out["depot"] = route.depot;
    out["nodes"] = route.nodes;
    if (route.served) {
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

problem::Solution parseSolutionJson(const std::string& text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        notASolution(error.what());
    }
    if (!document.is_object() || !document.contains("routes") || !document["routes"].is_array())
        notASolution("it needs an object with a \"routes\" array");
    problem::Solution solution;
    const json& routes = document["routes"];
    for (std::size_t r = 0; r < routes.size(); ++r)
        solution.routes.push_back(routeAt(routes[r], "routes[" + std::to_string(r) + "]"));
    return solution;
}

} // namespace lrp::evaluate
