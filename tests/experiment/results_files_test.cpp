// Results tables written and read back: every kind of cell survives CSV and
// JSON, and a damaged file is refused with the row and the column named.
#include "experiment/results_file.hpp"
#include "experiment/set_listing.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace lrp::experiment {

namespace {

// Every type of cell, nulls, and texts that need quoting in CSV.
std::vector<ResultRow> awkwardRows(ResultsKind kind) {
    ResultRow full(kind);
    full.set("file", std::string("a,\"b\"\nc.dat"));
    full.set("seed", int64_t{-2147483648});
    full.set("sliders", std::string("0,20,10,10,10,10,10,3"));
    full.set("nodes", int64_t{441});
    full.set("status", std::string("solved"));
    full.set("feasible", true);
    full.set("cost", 35748.89);
    full.set("gap_percent", 0.0);
    full.set("open_depots", std::string("3 4 6"));
    full.set("error", std::string("Saisie numérique incorrecte"));
    if (kind == ResultsKind::Solve) full.set("wall_seconds", 1.25);
    ResultRow empty(kind);
    empty.set("file", std::string("b.dat"));
    empty.set("feasible", false);
    return {full, empty};
}

} // namespace

TEST(ResultsFiles, EveryCellReadsBackFromCsvAndJson) {
    for (ResultsKind kind : {ResultsKind::Solve, ResultsKind::Evaluate}) {
        Results results;
        results.kind = kind;
        results.programVersion = "lrpcity-cli 0.1";
        results.commandLine = "lrpcity-cli solve set -o 'out dir'";
        if (kind == ResultsKind::Solve) results.settings = RunSettings{{}, 2.5, 100, 7, {1, 3}, {}};
        results.mergedFrom = {{"v", "c", 2}};
        results.rows = awkwardRows(kind);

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
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "file,seed,sliders,sha256,nodes,arcs,depots,task_nodes,required_sides,status,"
              "feasible,cost,opening_cost,vehicle_cost,length,routes,open_depots,lower_bound,"
              "gap_percent,solution,findings,error");
    // Reals with their fixed decimals, quoting where a field needs it.
    EXPECT_NE(csv.find("\"a,\"\"b\"\"\nc.dat\",-2147483648,\"0,20,10,10,10,10,10,3\",,441"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",35748.89,"), std::string::npos);
    EXPECT_NE(csv.find(",0.00,"), std::string::npos);
}

TEST(ResultsFiles, DamagedFilesAreRefusedNamingWhere) {
    const std::string header = formatRowsCsv(ResultsKind::Evaluate, {});
    const std::string goodJson = formatResultsJson(
        Results{ResultsKind::Evaluate, "v", "c", {}, {}, awkwardRows(ResultsKind::Evaluate)});
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const struct {
        const char* name;
        std::string text;
        bool csv;
        const char* expected;
    } cases[] = {
        {"unknown header", "file,seed\n", true, "line 1: expected the header"},
        {"short row", header + "a.dat,1\n", true, "row 1: expected 22 fields, found 2"},
        {"text in a number", header + "a.dat,x" + std::string(20, ','), true,
         "row 1: expected \"seed\" to be a whole number"},
        {"seven sliders", header + "a.dat,1,\"1,2,3,4,5,6,7\"" + std::string(19, ','), true,
         "row 1: expected \"sliders\" to be 8 slider positions"},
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
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.name << ": " << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.csv ? "r.csv: " : "r.json: ", 0), 0u)
                << c.name << ": " << error.what();
        }
    }
}

TEST(ResultsFiles, SetFilesWithoutManifestComeInNaturalOrder) {
    std::vector<std::string> names = {"city-10.dat", "city-9.dat", "city-100.dat", "b.dat",
                                      "city-09.dat", "a2b.dat",    "a10b.dat"};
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
    EXPECT_EQ(folder.listing(), "results.json;");
    std::filesystem::remove(folder.file("results.json"));
    writeResults(results, folder.path().string());
    EXPECT_EQ(folder.listing(), "results.csv;results.json;");
}

} // namespace lrp::experiment
