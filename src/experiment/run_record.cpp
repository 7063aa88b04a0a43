/*
 * Turns the record of a solver run into JSON and back, and checks it in both directions. The
 * writer checks a record before it builds the JSON, and the reader checks after it has filled one,
 * both through checkRunRecord, so they accept the same values. Settings have a pair of functions
 * of their own that work without the rest of a record. Most measured figures are rounded on
 * writing, so a record read back holds the rounded values. The member names are spelled out
 * separately in the writing and the reading half and have to be changed together.
 */
#include "experiment/run_record.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/gap.hpp"
#include "problem/number_text.hpp"
#include "sets/json_reader.hpp"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace lrp::experiment {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Seconds to the millisecond: finer digits are noise between runs.
constexpr int kSecondsDecimals = 3;
constexpr int kCostDecimals = 2;

// An absent value is written as null instead of being left out, so the member itself is there
// either way.
template <typename T> ordered_json optionalJson(const std::optional<T>& value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

ordered_json seconds(double value) {
    return problem::roundedTo(value, kSecondsDecimals);
}

// Not done by optionalJson, because a value that is present has to go through the rounding of
// seconds first.
ordered_json optionalSeconds(const std::optional<double>& value) {
    return value ? seconds(*value) : ordered_json(nullptr);
}

// Serves lengths, travel and service times and the gap percentage as well as costs.
ordered_json money(double value) {
    return problem::roundedTo(value, kCostDecimals);
}

ordered_json resultJson(const ResultFigures& r) {
    // Starting from array() makes a result without open depots come out as an empty list; a
    // default-constructed value would be null.
    ordered_json depots = ordered_json::array();
    for (const OpenDepotFigures& d : r.openDepots)
        depots.push_back(
            {{"depot", d.depot}, {"load", d.load}, {"capacity", d.capacity}, {"routes", d.routes}});
    const BoundFigures& b = r.lowerBound;
    // ordered_json keeps the order of insertion, so the members appear in the file in the order
    // given here.
    return {{"feasible", r.feasible},
            {"cost", money(r.cost)},
            {"opening_cost", money(r.openingCost)},
            {"vehicle_cost", money(r.vehicleCost)},
            {"length", money(r.length)},
            {"travel_time", money(r.travelTime)},
            {"service_time", money(r.serviceTime)},
            {"routes", r.routes},
            {"open_depots", depots},
            {"lower_bound",
             {{"total", money(b.total)},
              {"opening", money(b.opening)},
              {"vehicles", money(b.vehicles)},
              {"routes", b.routes},
              {"length", money(b.length)}}},
            {"gap_percent", money(r.gapPercent)}};
}

ordered_json effortJson(const Effort& e) {
    return {{"rounds", e.rounds},
            {"stopped_by", e.stoppedBy},
            {"wall_seconds", seconds(e.wallSeconds)},
            {"cpu_seconds", seconds(e.cpuSeconds)},
            {"first_feasible_seconds", optionalSeconds(e.firstFeasibleSeconds)},
            {"first_feasible_round", optionalJson(e.firstFeasibleRound)},
            {"best_seconds", optionalSeconds(e.bestSeconds)},
            {"best_round", optionalJson(e.bestRound)},
            {"bound_seconds", seconds(e.boundSeconds)},
            {"bound_source", e.boundSource}};
}

ordered_json operatorsJson(const std::vector<OperatorCounts>& operators) {
    ordered_json list = ordered_json::array();
    for (const OperatorCounts& o : operators)
        list.push_back({{"name", o.name},
                        {"tried", o.tried},
                        {"improving", o.improving},
                        {"applied", o.applied},
                        {"wall_seconds", seconds(o.wallSeconds)}});
    return list;
}

// Each name is looked up in the parameter table to learn whether it counts something. A whole
// parameter held as the double 5.0 is written as 5; a name the table does not have would be
// written as a real number.
ordered_json parametersJson(const solve::SearchParameters& parameters) {
    ordered_json values = ordered_json::object();
    for (const auto& [name, value] : solve::parameterValues(parameters)) {
        bool whole = false;
        for (const solve::ParameterInfo& info : solve::parameterTable())
            if (info.name == name) whole = info.whole;
        // Counts as whole numbers, as --param takes them.
        values[name] = whole ? ordered_json(static_cast<int64_t>(value)) : ordered_json(value);
    }
    return values;
}

// A parameter's value back as the text --param takes.
std::string parameterText(double value) {
    // The largest double has 309 digits before the point, and the smallest ones need a little over
    // 320 places after it, so 400 characters hold either.
    std::array<char, 400> buffer{}; // the longest double in fixed notation
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // so a parameter survives the way through text unchanged. Fixed notation keeps exponents out:
    // 5.0 becomes 5 and 1e-7 becomes 0.0000001.
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed)
            .ptr;
    return {buffer.data(), end};
}

ordered_json traceJson(const std::vector<TracePoint>& trace) {
    ordered_json points = ordered_json::array();
    for (const TracePoint& p : trace)
        points.push_back(
            {{"seconds", seconds(p.seconds)}, {"round", p.round}, {"cost", money(p.cost)}});
    return points;
}

// The upper bound passed for numbers that are then cast to int, so that the cast keeps their
// value.
constexpr int64_t kMaxCount = INT32_MAX;

// Nested parts extend `where`, so the second depot of a record is named run.result.open_depots[1].
// The real figures are taken here with whatever sign they have; checkRunRecord refuses the
// negative ones.
ResultFigures parseResult(const sets::JsonReader& r, const json& value, const std::string& where) {
    ResultFigures f;
    f.feasible = r.boolean(value, "feasible", where);
    f.cost = r.real(value, "cost", where);
    f.openingCost = r.real(value, "opening_cost", where);
    f.vehicleCost = r.real(value, "vehicle_cost", where);
    f.length = r.real(value, "length", where);
    f.travelTime = r.real(value, "travel_time", where);
    f.serviceTime = r.real(value, "service_time", where);
    f.routes = static_cast<int>(r.integer(value, "routes", where, 0, kMaxCount));
    const json& depots = r.array(value, "open_depots", where);
    for (std::size_t i = 0; i < depots.size(); ++i) {
        const std::string at = where + ".open_depots[" + std::to_string(i) + "]";
        // The braces fill OpenDepotFigures in the order its members are declared, so the two
        // orders have to stay alike. Depot numbers start at 1, as in the settings, while the other
        // three may be 0.
        f.openDepots.push_back(
            {static_cast<int>(r.integer(depots[i], "depot", at, 1, kMaxCount)),
             static_cast<long>(r.integer(depots[i], "load", at, 0, LONG_MAX)),
             static_cast<long>(r.integer(depots[i], "capacity", at, 0, LONG_MAX)),
             static_cast<int>(r.integer(depots[i], "routes", at, 0, kMaxCount))});
    }
    const std::string boundAt = where + ".lower_bound";
    const json& bound = r.object(value, "lower_bound", where);
    f.lowerBound.total = r.real(bound, "total", boundAt);
    f.lowerBound.opening = r.real(bound, "opening", boundAt);
    f.lowerBound.vehicles = r.real(bound, "vehicles", boundAt);
    f.lowerBound.routes = static_cast<int>(r.integer(bound, "routes", boundAt, 0, kMaxCount));
    f.lowerBound.length = r.real(bound, "length", boundAt);
    f.gapPercent = r.real(value, "gap_percent", where);
    return f;
}

// Whether the stop reason is a known one, and whether the first feasible and best rounds lie
// within the run's rounds, is left to checkRunRecord.
Effort parseEffort(const sets::JsonReader& r, const json& value, const std::string& where) {
    Effort e;
    e.rounds = static_cast<long>(r.integer(value, "rounds", where, 0, LONG_MAX));
    e.stoppedBy = r.text(value, "stopped_by", where);
    e.wallSeconds = r.real(value, "wall_seconds", where);
    e.cpuSeconds = r.real(value, "cpu_seconds", where);
    e.firstFeasibleSeconds = r.optionalReal(value, "first_feasible_seconds", where);
    e.firstFeasibleRound = r.optionalInteger(value, "first_feasible_round", where, 0, LONG_MAX);
    e.bestSeconds = r.optionalReal(value, "best_seconds", where);
    e.bestRound = r.optionalInteger(value, "best_round", where, 0, LONG_MAX);
    // Absent from the records of earlier versions.
    e.boundSeconds = r.optionalReal(value, "bound_seconds", where).value_or(0);
    // Without the member, the default of Effort stays, "computed", which checkRunRecord accepts.
    if (value.contains("bound_source")) e.boundSource = r.text(value, "bound_source", where);
    return e;
}

} // namespace

// Limits are written unrounded: rounded to the millisecond, a limit of 0.0004 seconds would become
// 0, which checkRunRecord refuses. An empty depot list is written as null, and parseSettings turns
// that back into an empty list.
ordered_json settingsJson(const RunSettings& s) {
    return {{"time_limit", optionalJson(s.timeLimit)},
            {"cpu_time_limit", optionalJson(s.cpuTimeLimit)},
            {"iterations", optionalJson(s.iterations)},
            {"seed", s.seed},
            {"depots", s.depots.empty() ? ordered_json(nullptr) : ordered_json(s.depots)},
            {"parameters", parametersJson(s.parameters)}};
}

// Parameters are compared through their listed values. Depots are compared in order, so 1, 2 and
// 2, 1 count as different settings. mergeResults refuses parts on the strength of this comparison.
bool RunSettings::operator==(const RunSettings& other) const {
    return timeLimit == other.timeLimit && cpuTimeLimit == other.cpuTimeLimit &&
           iterations == other.iterations && seed == other.seed && depots == other.depots &&
           solve::parameterValues(parameters) == solve::parameterValues(other.parameters);
}

ordered_json runRecordJson(const RunRecord& record) {
    checkRunRecord(record, "the run record being written");
    return {
        {"program_version", record.programVersion}, {"settings", settingsJson(record.settings)},
        {"result", resultJson(record.result)},      {"effort", effortJson(record.effort)},
        {"trace", traceJson(record.trace)},         {"operators", operatorsJson(record.operators)}};
}

// `where` goes into the reader once, and the places below are named relative to it. The time
// limits are not held to a range here; for a whole record checkRunRecord does that afterwards.
RunSettings parseSettings(const json& value, const std::string& where) {
    const sets::JsonReader r(where);
    RunSettings s;
    s.timeLimit = r.optionalReal(value, "time_limit", "settings");
    s.cpuTimeLimit = r.optionalReal(value, "cpu_time_limit", "settings");
    // The range starts at 1, as in checkRunRecord: a limit of 0 rounds is not a setting, and no
    // limit is expressed by an absent value.
    if (const auto rounds = r.optionalInteger(value, "iterations", "settings", 1, LONG_MAX))
        s.iterations = static_cast<long>(*rounds);
    // The range is that of uint32_t, so the cast keeps the seed.
    s.seed = static_cast<uint32_t>(r.integer(value, "seed", "settings", 0, UINT32_MAX));
    const json& depots = r.member(value, "depots", "settings");
    if (!depots.is_null()) {
        if (!depots.is_array()) r.fail("settings", "\"depots\" to be null or a list");
        for (std::size_t i = 0; i < depots.size(); ++i) {
            // The type is tested first, because get<int64_t> would throw the library's own
            // exception for a text and cut 2.5 down to 2. The range test then makes the later
            // get<int> exact.
            if (!depots[i].is_number_integer() || depots[i].get<int64_t>() < 1 ||
                depots[i].get<int64_t>() > kMaxCount)
                r.fail("settings", "\"depots\" to list depot numbers");
            s.depots.push_back(depots[i].get<int>());
        }
    }
    // Absent in records of runs without tuned numbers: the defaults.
    if (const auto parameters = value.find("parameters"); parameters != value.end()) {
        if (!parameters->is_object()) r.fail("settings", "\"parameters\" to be an object");
        // Parameters the object does not name keep the defaults that s.parameters was constructed
        // with.
        for (const auto& [name, number] : parameters->items()) {
            if (!number.is_number())
                r.fail("settings.parameters", "\"" + name + "\" to be a number");
            // An exception from setParameter is turned into the reader's own failure, which adds
            // the place and keeps the reason in brackets.
            try {
                solve::setParameter(s.parameters, name, parameterText(number.get<double>()));
            } catch (const std::exception& error) {
                r.fail("settings.parameters",
                       std::string("a parameter this version knows (") + englishText(error) + ")");
            }
        }
    }
    return s;
}

RunRecord parseRunRecord(const json& value, const std::string& where) {
    const sets::JsonReader r(where);
    // Tested before any member is looked up, so a list or a number in place of the record is
    // reported as such.
    if (!value.is_object()) r.fail("run", "an object");
    RunRecord record;
    record.programVersion = r.text(value, "program_version", "run");
    // The settings get a reader of their own, so the place within the record is added to the
    // prefix here; the other parts share r and pass their place with each call.
    record.settings = parseSettings(r.object(value, "settings", "run"), where + ": run");
    record.result = parseResult(r, r.object(value, "result", "run"), "run.result");
    record.effort = parseEffort(r, r.object(value, "effort", "run"), "run.effort");
    const json& trace = r.array(value, "trace", "run");
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const std::string at = "run.trace[" + std::to_string(i) + "]";
        record.trace.push_back({r.real(trace[i], "seconds", at),
                                static_cast<long>(r.integer(trace[i], "round", at, 0, LONG_MAX)),
                                r.real(trace[i], "cost", at)});
    }
    // Absent in records of versions that did not count them.
    if (value.contains("operators")) {
        const json& operators = r.array(value, "operators", "run");
        for (std::size_t i = 0; i < operators.size(); ++i) {
            const std::string at = "run.operators[" + std::to_string(i) + "]";
            // Filled by position: the values follow the order in which OperatorCounts declares its
            // members, so a member added there has to be added here at the same place.
            record.operators.push_back(
                {r.text(operators[i], "name", at),
                 static_cast<long>(r.integer(operators[i], "tried", at, 0, LONG_MAX)),
                 static_cast<long>(r.integer(operators[i], "improving", at, 0, LONG_MAX)),
                 static_cast<long>(r.integer(operators[i], "applied", at, 0, LONG_MAX)),
                 // Named "seconds" by versions that did not say which clock.
                 r.real(operators[i], operators[i].contains("seconds") ? "seconds" : "wall_seconds",
                        at)});
        }
    }
    // Comes last because it weighs members against each other: a best round of 12 in a run of 10
    // rounds reads well on its own and is refused only here.
    checkRunRecord(record, where);
    return record;
}

std::optional<double> gapOfFigures(double cost, double bound) {
    // Written as a negated less-than so that NaN, for which every such comparison is false, is
    // turned away along with the figures that are too large. A figure just below 1e16 has just
    // under 1e18 cents.
    for (double figure : {cost, bound})
        if (!(std::fabs(figure) < kLargestFigure)) return std::nullopt;
    return problem::gapPercent(problem::printedCents(cost), problem::printedCents(bound));
}

namespace {

// Seconds and limits past this are no run's: refused, by the writer as by
// the reader, so that every table made from a record reads back.
constexpr double kMaxRecordSeconds = 1e9;

// Keeps the start of the message and offers one check for each sort of value. A check that fails
// throws, so only the first wrong member of a record is reported.
class RecordCheck {
public:
    explicit RecordCheck(std::string where) : where_(std::move(where)) {}

    // With `where` as "a.json", a negative round count reads "a.json: run.effort.rounds: expected
    // 0 or more, found -1".
    [[noreturn]] void fail(const std::string& member, const std::string& expected,
                           const std::string& found) const {
        throw InputOutputError(where_ + ": run." + member + ": expected " + expected + ", found " +
                               found);
    }

    void seconds(const std::string& member, double value, bool positive = false) const {
        // NaN would pass both range comparisons, so finiteness is tested by itself. With
        // `positive`, 0 is refused too: a measured time may be 0, but a limit may not.
        if (!std::isfinite(value) || value < 0 || (positive && value == 0) ||
            value > kMaxRecordSeconds)
            fail(member, std::string(positive ? "more than 0" : "0") + " to 1e9 seconds",
                 problem::fixedText(value, 3));
    }

    // There is no upper limit here: a finite figure of 1e16 or more is accepted, and gapOfFigures
    // then gives no gap for it.
    void figure(const std::string& member, double value) const {
        if (!std::isfinite(value) || value < 0)
            fail(member, "a finite figure of 0 or more", problem::fixedText(value, 2));
    }

    // An absent round passes. Both ends are included: in a run of 10 rounds, 0 and 10 are accepted
    // and 11 is not.
    void round(const std::string& member, const std::optional<long>& value, long rounds) const {
        if (value && (*value < 0 || *value > rounds))
            fail(member, "a round from 0 to the run's " + std::to_string(rounds),
                 std::to_string(*value));
    }

    void oneOf(const std::string& member, const std::string& value,
               std::initializer_list<const char*> known) const {
        // Collects the names passed over on the way, so when none matches the message lists all
        // the accepted values.
        std::string names;
        for (const char* name : known) {
            if (value == name) return;
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        fail(member, "one of " + names, quotedExcerpt(value));
    }

private:
    std::string where_;
};

} // namespace

void checkRunRecord(const RunRecord& record, const std::string& where) {
    const RecordCheck check(where);
    const RunSettings& s = record.settings;
    if (s.timeLimit) check.seconds("settings.time_limit", *s.timeLimit, true);
    if (s.cpuTimeLimit) check.seconds("settings.cpu_time_limit", *s.cpuTimeLimit, true);
    if (s.iterations && *s.iterations < 1)
        check.fail("settings.iterations", "1 or more rounds", std::to_string(*s.iterations));
    const ResultFigures& r = record.result;
    // The first pair spells out its type so that the type of the list can be deduced from it; the
    // others are converted to it. The names are the paths of the members in the JSON.
    for (const auto& [member, value] : {std::pair<const char*, double>{"result.cost", r.cost},
                                        {"result.opening_cost", r.openingCost},
                                        {"result.vehicle_cost", r.vehicleCost},
                                        {"result.length", r.length},
                                        {"result.travel_time", r.travelTime},
                                        {"result.service_time", r.serviceTime},
                                        {"result.lower_bound.total", r.lowerBound.total},
                                        {"result.lower_bound.opening", r.lowerBound.opening},
                                        {"result.lower_bound.vehicles", r.lowerBound.vehicles},
                                        {"result.lower_bound.length", r.lowerBound.length}})
        check.figure(member, value);
    // Only finiteness is asked, so a negative gap passes, unlike the figures above.
    if (!std::isfinite(r.gapPercent))
        check.fail("result.gap_percent", "a finite figure", problem::fixedText(r.gapPercent, 2));
    const Effort& e = record.effort;
    // Tested before it serves as the upper end for the other rounds; with a negative total, the
    // message would blame one of them instead.
    if (e.rounds < 0) check.fail("effort.rounds", "0 or more", std::to_string(e.rounds));
    // A new stop reason has to be added here as well, or records that carry it can be neither
    // written nor read.
    check.oneOf("effort.stopped_by", e.stoppedBy,
                {"rounds", "wall_time", "cpu_time", "stop_request", "optimal", "nothing_to_do"});
    check.seconds("effort.wall_seconds", e.wallSeconds);
    check.seconds("effort.cpu_seconds", e.cpuSeconds);
    check.seconds("effort.bound_seconds", e.boundSeconds);
    if (e.firstFeasibleSeconds)
        check.seconds("effort.first_feasible_seconds", *e.firstFeasibleSeconds);
    if (e.bestSeconds) check.seconds("effort.best_seconds", *e.bestSeconds);
    check.round("effort.first_feasible_round", e.firstFeasibleRound, e.rounds);
    check.round("effort.best_round", e.bestRound, e.rounds);
    check.oneOf("effort.bound_source", e.boundSource, {"computed", "cache", "set"});
    for (std::size_t i = 0; i < record.trace.size(); ++i) {
        const std::string at = "trace[" + std::to_string(i) + "]";
        check.seconds(at + ".seconds", record.trace[i].seconds);
        // The point's plain round is converted to the optional that the check takes, so here a
        // value is present each time.
        check.round(at + ".round", record.trace[i].round, e.rounds);
        check.figure(at + ".cost", record.trace[i].cost);
    }
    // Operators are named in the message by their name, not by their position as trace points are.
    for (const OperatorCounts& o : record.operators)
        check.seconds("operators." + o.name + ".wall_seconds", o.wallSeconds);
}

} // namespace lrp::experiment
