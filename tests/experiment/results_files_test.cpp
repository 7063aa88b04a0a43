// Results tables written and read back: every kind of cell survives CSV and
// JSON, and a damaged file is refused with the row and the column named.
#include "experiment/results_file.hpp"
#include "experiment/set_listing.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace lrp::experiment {

namespace {

// Every type of cell, nulls, and texts that need quoting in CSV.
std::vector<ResultRow> awkwardRows(ResultsKind kind) {
    // This row has to satisfy the reader's checks as well as its parsing: true goes with a status
    // that means a plan was found, and a cost is present. sha256, arcs and several other columns
    // stay unset, so nulls between filled cells are covered too.
    ResultRow full(kind);
    // One text holds a comma, double quotes and a line break. It survives only if the writer
    // quotes the field and doubles the quotes, and the reader does not split on bare line ends or
    // commas.
    full.set("file", std::string("a,\"b\"\nc.dat"));
    // The lowest 32-bit value, given as int64_t so that the cell holds the integer type and
    // compares equal after reading.
    full.set("seed", int64_t{-2147483648});
    full.set("sliders", std::string("0,20,10,10,10,10,10,3"));
    full.set("nodes", int64_t{441});
    // The readers accept only the statuses that belong to the kind, and "feasible" is not one of
    // the four a solve row may have, so the word has to follow the kind.
    full.set("status", std::string(kind == ResultsKind::Solve ? "solved" : "feasible"));
    full.set("feasible", true);
    full.set("cost", 35748.89);
    full.set("gap_percent", 0.0);
    full.set("open_depots", std::string("3 4 6"));
    full.set("error", std::string("Saisie numérique incorrecte"));
    // Evaluate tables have no wall_seconds column, as their expected header further down shows, so
    // this cell is set for solve rows only.
    if (kind == ResultsKind::Solve) full.set("wall_seconds", 1.25);
    // Nearly all cells stay null here. The false flag matches the status "failed", and a row that
    // is not feasible may go without a cost.
    ResultRow empty(kind);
    empty.set("file", std::string("b.dat"));
    empty.set("status", std::string("failed"));
    empty.set("feasible", false);
    return {full, empty};
}

} // namespace

TEST(ResultsFiles, EveryCellReadsBackFromCsvAndJson) {
    // The two kinds have different columns and statuses, so each one makes the whole round trip.
    for (ResultsKind kind : {ResultsKind::Solve, ResultsKind::Evaluate}) {
        Results results;
        results.kind = kind;
        results.programVersion = "lrpcity-cli 0.1";
        results.commandLine = "lrpcity-cli solve set -o 'out dir'";
        // The evaluate pass leaves the settings unset, so the comparison below covers both a
        // filled and an absent block of settings.
        if (kind == ResultsKind::Solve) results.settings = RunSettings{{}, 2.5, 100, 7, {1, 3}, {}};
        results.mergedFrom = {{"v", "c", 2}};
        results.rows = awkwardRows(kind);

        // The parser is not told the kind and has to recover it from the header. CSV carries the
        // rows alone, which is why settings, sources and command line are compared only for JSON.
        const CsvRows csv = parseRowsCsv(formatRowsCsv(kind, results.rows), "r.csv");
        EXPECT_EQ(csv.kind, kind);
        EXPECT_EQ(csv.rows, results.rows) << kindName(kind);

        const Results json = parseResultsJson(formatResultsJson(results), "r.json");
        EXPECT_EQ(json.kind, kind);
        EXPECT_EQ(json.rows, results.rows) << kindName(kind);
        EXPECT_EQ(json.settings, results.settings);
        EXPECT_EQ(json.mergedFrom, results.mergedFrom);
        EXPECT_EQ(json.commandLine, results.commandLine);
    }
}

TEST(ResultsFiles, CsvIsPlainWithTheColumnsAsHeader) {
    const std::string csv =
        formatRowsCsv(ResultsKind::Evaluate, awkwardRows(ResultsKind::Evaluate));
    // Cutting at the first line break gives the whole header, since the break inside the quoted
    // file name comes later. The 23 names here are the 23 fields that the short-row case in the
    // next test counts on.
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "file,seed,sliders,sha256,nodes,arcs,depots,task_nodes,required_sides,status,"
              "feasible,cost,opening_cost,vehicle_cost,length,routes,open_depots,lower_bound,"
              "gap_percent,solution,findings,error,library");
    // Reals with their fixed decimals, quoting where a field needs it.
    EXPECT_NE(csv.find("\"a,\"\"b\"\"\nc.dat\",-2147483648,\"0,20,10,10,10,10,10,3\",,441"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",35748.89,"), std::string::npos);
    // A gap of zero is written as a number, while a null is an empty field, so a reader can tell
    // the two apart.
    EXPECT_NE(csv.find(",0.00,"), std::string::npos);
}

TEST(ResultsFiles, DamagedFilesAreRefusedNamingWhere) {
    const std::string header = formatRowsCsv(ResultsKind::Evaluate, {});
    const std::string goodJson = formatResultsJson(
        Results{ResultsKind::Evaluate, "v", "c", {}, {}, awkwardRows(ResultsKind::Evaluate)});
    // Works on a copy and changes the first match only. The searched text must occur: otherwise
    // find gives npos and replace throws std::out_of_range, which the catch below does not take.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // The commas are counted so that the intended check is the one that refuses. "a.dat,x" has 1
    // comma and 21 more make 22, hence 23 fields; with seven sliders it is 2 plus 20, again 23, as
    // the commas inside the quotes do not count. With any other number the row would be refused
    // for its length first.
    const struct {
        const char* name;
        std::string text;
        bool csv;
        const char* expected;
    } cases[] = {
        {"unknown header", "file,seed\n", true, "r.csv:1: expected the header"},
        {"short row", header + "a.dat,1\n", true, "r.csv:2: expected 23 fields, found 2"},
        {"text in a number", header + "a.dat,x" + std::string(21, ','), true,
         "r.csv:2: expected \"seed\" to be a whole number"},
        {"seven sliders", header + "a.dat,1,\"1,2,3,4,5,6,7\"" + std::string(20, ','), true,
         "r.csv:2: expected \"sliders\" to be 8 slider positions"},
        {"open quote", header + "\"a.dat", true, "not closed"},
        {"not results", "{\"format\": \"lrpcity-manifest\"}", false,
         "expected \"lrpcity-results\""},
        {"unknown kind", replaced(goodJson, "\"evaluate\"", "\"render\""), false,
         "\"solve\" or \"evaluate\""},
        {"cost as text", replaced(goodJson, "35748.89", "\"35748.89\""), false,
         "row 1: expected \"cost\" to be a number"},
        {"slider out of range", replaced(goodJson, "[0,20,", "[0,21,"), false,
         "row 1: expected \"sliders\""},
    };
    for (const auto& c : cases) {
        try {
            if (c.csv)
                parseRowsCsv(c.text, "r.csv");
            else
                parseResultsJson(c.text, "r.json");
            // Reached only when the parser returned normally. It records a failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            const std::string text = placedEnglishText(error);
            EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the file name.
            EXPECT_EQ(text.rfind(c.csv ? "r.csv:" : "r.json: ", 0), 0u) << c.name << ": " << text;
        }
    }
}

// Rows no run writes, refused by every reader (table, compare, merge) with
// the file and the line: a table would count them, group them or average them.
TEST(ResultsFiles, RowsNoRunWritesAreRefusedNamingTheLine) {
    // A consistent solve row: (110 - 100) / 100 is a gap of 10 percent. Changing cost or bound
    // without the gap would break that agreement.
    ResultRow good(ResultsKind::Solve);
    good.set("file", std::string("a.dat"));
    good.set("nodes", int64_t{47});
    good.set("status", std::string("solved"));
    good.set("feasible", true);
    good.set("cost", 110.0);
    good.set("lower_bound", 100.0);
    good.set("gap_percent", 10.0);
    // Differs from the first row in its file name only, so the pair would be accepted as it stands
    // and each case below is refused for its one changed cell.
    ResultRow other = good;
    other.set("file", std::string("b.dat"));
    // Edits a copy, so no case sees another's change. Passing std::monostate makes the cell null.
    const auto changed = [&other](const char* column, Cell value) {
        ResultRow row = other;
        row.set(column, std::move(value));
        return row;
    };
    const struct {
        const char* name;
        ResultRow second; // after `good`, on line 3 of the CSV, row 2 of the JSON
        const char* expected;
    } cases[] = {
        {"an instance twice", changed("file", std::string("a.dat")),
         "\"a.dat\" is listed twice (first "},
        {"a status never written", changed("status", std::string("bogus")),
         "expected \"status\" to be one of solved, no_plan, failed, refused, found \"bogus\""},
        {"feasible without its status", changed("status", std::string("failed")),
         "\"feasible\" is true but \"status\" is failed"},
        {"feasible without a cost", changed("cost", std::monostate{}),
         "a feasible row without its \"cost\""},
        {"a negative size", changed("nodes", int64_t{-1}), "expected \"nodes\" to be 0 or more"},
        {"a negative bound", changed("lower_bound", -1.0),
         "expected \"lower_bound\" to be 0 or more"},
        {"an edited gap", changed("gap_percent", -99.0),
         "\"gap_percent\" -99.00 is not the gap of cost 110.00 to lower bound 100.00 (10.00)"},
    };
    for (const auto& c : cases) {
        const std::vector<ResultRow> rows = {good, c.second};
        const Results results{ResultsKind::Solve, "v", "c", {}, {}, rows};
        for (const bool csv : {true, false}) {
            try {
                if (csv)
                    parseRowsCsv(formatRowsCsv(ResultsKind::Solve, rows), "r.csv");
                else
                    parseResultsJson(formatResultsJson(results), "r.json");
                ADD_FAILURE() << c.name << ": accepted";
            } catch (const InputOutputError& error) {
                const std::string text = placedEnglishText(error);
                // Only the parsers are given the names r.csv and r.json, so a message that starts
                // with one of them comes from the reader and not from the formatter.
                EXPECT_EQ(text.rfind(csv ? "r.csv:3: " : "r.json: row 2: ", 0), 0u)
                    << c.name << ": " << text;
                EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
            }
        }
    }
    // The limits themselves are rows a run writes: a gap of 0 at a cost equal
    // to its bound, sizes of 0, a gap rounded to two decimals.
    ResultRow tight = changed("cost", 100.0);
    // The gap has to follow the cost: at 100 against a bound of 100 the inherited 10 percent would
    // be refused as an edited gap.
    tight.set("gap_percent", 0.0);
    tight.set("nodes", int64_t{0});
    ResultRow rounded = good;
    rounded.set("file", std::string("c.dat"));
    rounded.set("cost", 301.0);
    rounded.set("lower_bound", 300.0);
    // (301 - 300) / 300 is 0.3333 percent, so the reader has to compare at two decimals; an exact
    // comparison would refuse this row.
    rounded.set("gap_percent", 0.33); // 0.333...
    const std::vector<ResultRow> fine = {good, tight, rounded};
    EXPECT_EQ(parseRowsCsv(formatRowsCsv(ResultsKind::Solve, fine), "r.csv").rows, fine);
}

// A spreadsheet's byte-order mark before the header is no damage.
TEST(ResultsFiles, ACsvWithAByteOrderMarkReads) {
    const std::vector<ResultRow> rows = awkwardRows(ResultsKind::Evaluate);
    // The three bytes are the UTF-8 form of the mark. Left in place they would become part of the
    // first column's name, and the header would match neither kind.
    const CsvRows read =
        parseRowsCsv("\xEF\xBB\xBF" + formatRowsCsv(ResultsKind::Evaluate, rows), "r.csv");
    EXPECT_EQ(read.kind, ResultsKind::Evaluate);
    EXPECT_EQ(read.rows, rows);
}

TEST(ResultsFiles, SetFilesWithoutManifestComeInNaturalOrder) {
    std::vector<std::string> names = {"city-10.dat", "city-9.dat", "city-100.dat", "b.dat",
                                      "city-09.dat", "a2b.dat",    "a10b.dat"};
    // Runs of digits compare by value, so 9 comes before 10 and 10 before 100, also inside a name
    // as in a2b and a10b. Names with equal numbers still need a fixed order, here 09 before 9,
    // because std::sort promises none for elements that compare as equal.
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"a2b.dat", "a10b.dat", "b.dat", "city-09.dat",
                                               "city-9.dat", "city-10.dat", "city-100.dat"}));
}

// The table and the record are one group: when either cannot be written,
// neither changes (a table beside another run's record would be believed).
TEST(ResultsFiles, TableAndRecordAreWrittenTogether) {
    test_support::ScratchFolder folder;
    Results results;
    results.kind = ResultsKind::Solve;
    results.rows = awkwardRows(ResultsKind::Solve);
    std::filesystem::create_directory(folder.file("results.json")); // cannot be replaced
    EXPECT_THROW(writeResults(results, folder.path().string()), InputOutputError);
    // Only the blocking folder is left: no results.csv and no leftover temporary file.
    EXPECT_EQ(folder.listing(), "results.json;");
    std::filesystem::remove(folder.file("results.json"));
    // The same call succeeds once the folder is gone, which shows that the folder was the cause of
    // the refusal.
    writeResults(results, folder.path().string());
    EXPECT_EQ(folder.listing(), "results.csv;results.json;");
}

} // namespace lrp::experiment
