/*
 * Ties the textual names of search settings to members of SearchParameters, so that parsing, range
 * checks, error messages and run records walk one table. entries() pairs a name, meaning and range
 * with a pointer to an int or double member. setParameter finds the row by name, checks the text
 * against it and writes through the pointer; parameterValues reads back through the same pointers
 * in the same order. The two-argument setParameter splits its text and passes both halves on.
 */
#include "solve/search_parameters.hpp"

#include "model/errors.hpp"

#include <charconv>
#include <cmath>
#include <variant>

namespace lrp::solve {
namespace {

using Field = std::variant<int SearchParameters::*, double SearchParameters::*>;

// An int member needs info.whole set and limits that fit an int, because setParameter casts to int
// with no further check.
struct Entry {
    ParameterInfo info;
    Field field;
};

const std::vector<Entry>& entries() {
    using P = SearchParameters;
    // The two numbers in a row are its least and most, both allowed themselves. The largest, 1e9,
    // still fits a 32-bit int (2147483647). Row order is also the order of the names in error
    // messages and of the recorded values.
    static const std::vector<Entry> table{
        {{"neighbours", "tasks each task is tried against in the descent", 1, 1000, true},
         &P::neighbours},
        {{"acceptance", "a round's plan replaces the current one when at most this share dearer", 0,
          1, false},
         &P::acceptance},
        {{"restart_rounds", "rounds without a new best before the search goes back to the best", 1,
          1e9, true},
         &P::restartRounds},
        {{"depot_room", "first plan: open depots holding this many times the total quantity", 1,
          100, false},
         &P::depotRoom},
        {{"construction_attempts", "first plans tried before the search gives up", 1, 1000, true},
         &P::constructionAttempts},
        {{"weight_open_depot", "perturbation: weight of moving a route onto a closed depot", 0, 1e6,
          true},
         &P::weightOpenDepot},
        {{"weight_close_depot", "perturbation: weight of closing an open depot", 0, 1e6, true},
         &P::weightCloseDepot},
        {{"weight_random_removal", "perturbation: weight of removing random tasks", 0, 1e6, true},
         &P::weightRandomRemoval},
        {{"weight_related_removal", "perturbation: weight of removing a task and tasks near it", 0,
          1e6, true},
         &P::weightRelatedRemoval},
        {{"removal_least", "perturbation: tasks removed at least", 1, 1e6, true}, &P::removalLeast},
        {{"removal_share", "perturbation: share of the tasks removed at most beyond the least", 0,
          1, false},
         &P::removalShare},
        {{"removal_most", "perturbation: tasks removed at most beyond the least", 1, 1e6, true},
         &P::removalMost},
    };
    return table;
}

// to_chars without a precision writes the fewest digits that read back as the same double: 1000
// gives "1000", 1e6 gives "1e+06".
std::string shortest(double value) {
    // The longest such text of a double has 24 characters, so 32 are enough and the error code
    // needs no look.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string validNames() {
    std::string names;
    for (const Entry& entry : entries()) {
        if (!names.empty()) names += ", ";
        names += entry.info.name;
    }
    return names;
}

} // namespace

// Copies out the descriptions without the member pointers, which stay private to these functions.
const std::vector<ParameterInfo>& parameterTable() {
    static const std::vector<ParameterInfo> table = [] {
        std::vector<ParameterInfo> infos;
        for (const Entry& entry : entries())
            infos.push_back(entry.info);
        return infos;
    }();
    return table;
}

void setParameter(SearchParameters& parameters, std::string_view name, std::string_view value) {
    for (const Entry& entry : entries()) {
        if (entry.info.name != name) continue;
        double number = 0;
        const char* end = value.data() + value.size();
        // from_chars ignores the locale and takes neither leading blanks nor a '+'. Empty text is
        // a failure, and "0.5x" stops before the end, which the next test refuses.
        const auto [stop, failure] = std::from_chars(value.data(), end, number);
        const bool whole = number == std::floor(number);
        // from_chars also reads "inf" and "nan". A NaN would pass both range comparisons, since
        // each is false for it, so isfinite has to catch it.
        if (failure != std::errc() || stop != end || !std::isfinite(number) ||
            number < entry.info.least || number > entry.info.most || (entry.info.whole && !whole)) {
            std::string expected = entry.info.whole ? "a whole number" : "a number";
            throw ArgumentError("--param", std::string(name) + ": expected " + expected + " from " +
                                               shortest(entry.info.least) + " to " +
                                               shortest(entry.info.most) + ", got '" +
                                               std::string(value) + "'");
        }
        // Reached after all checks, so a refused value leaves the parameters as they were. "1e3"
        // and "25.0" count as whole and are stored as 1000 and 25.
        if (const auto* integer = std::get_if<int SearchParameters::*>(&entry.field))
            parameters.*(*integer) = static_cast<int>(number);
        else
            parameters.*std::get<double SearchParameters::*>(entry.field) = number;
        return;
    }
    throw ArgumentError("--param", "unknown parameter '" + std::string(name) +
                                       "'; valid names: " + validNames());
}

void setParameter(SearchParameters& parameters, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        throw ArgumentError("--param", "expected name=value, got '" + std::string(assignment) +
                                           "'; valid names: " + validNames());
    // For "acceptance=0.002" the '=' is at 10, giving characters 0 to 9 and those from 11 on. An
    // empty name or value is not caught here but refused by the call.
    setParameter(parameters, assignment.substr(0, equals), assignment.substr(equals + 1));
}

std::vector<std::pair<std::string, double>> parameterValues(const SearchParameters& parameters) {
    std::vector<std::pair<std::string, double>> values;
    for (const Entry& entry : entries()) {
        double value = 0;
        if (const auto* integer = std::get_if<int SearchParameters::*>(&entry.field))
            value = parameters.*(*integer);
        else
            value = parameters.*std::get<double SearchParameters::*>(entry.field);
        values.emplace_back(std::string(entry.info.name), value);
    }
    return values;
}

} // namespace lrp::solve
