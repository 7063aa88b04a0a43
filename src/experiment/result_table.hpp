#pragma once
// Results as one row per instance, flat, in the columns of their kind: the
// instance (file, seed, sliders, SHA-256, size), the outcome (status,
// feasible, cost and its parts, routes, open depots, lower bound, gap),
// then for a solver's run its effort, for a scored folder of solutions the
// solution's file and findings. Written as CSV (a header line, then one line
// per instance, nothing else: pandas.read_csv reads it as it is) and inside
// results.json.
//
// Columns marked run-dependent (the seconds) differ from run to run on the
// same machine; every other column is the same on every run made with a
// round limit, whatever the machine or the number of jobs.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lrp::experiment {

enum class ResultsKind {
    Solve,    // the runs of `solve` on a set
    Evaluate, // the scores of a folder of solutions
};

enum class CellType { Text, Integer, Real2, Real3, Boolean, Sliders };

struct Column {
    const char* name;
    CellType type;
    bool runDependent = false;
};

// The table's columns, in order.
const std::vector<Column>& columnsOf(ResultsKind kind);

// "solve" / "evaluate", and back (false for any other text).
const char* kindName(ResultsKind kind);
bool kindNamed(const std::string& name, ResultsKind& kind);

// Empty (null) where the figure does not apply: a missing plan has no cost.
using Cell = std::variant<std::monostate, bool, int64_t, double, std::string>;

class ResultRow {
public:
    explicit ResultRow(ResultsKind kind);

    ResultsKind kind() const { return kind_; }
    // By column name; std::out_of_range for a column the kind lacks.
    const Cell& at(const std::string& column) const;
    void set(const std::string& column, Cell value);
    const std::vector<Cell>& cells() const { return cells_; }

    // Typed reads; nothing for an empty cell or another type.
    std::optional<double> number(const std::string& column) const;
    std::string text(const std::string& column) const;
    bool flag(const std::string& column) const;

    bool operator==(const ResultRow&) const = default;

private:
    ResultsKind kind_;
    std::vector<Cell> cells_;
};

// The row's cell for a CSV field or a table: reals with their decimals,
// booleans as true/false, sliders as "10,10,...", empty for null.
std::string cellText(const Cell& cell, CellType type);

std::string formatRowsCsv(ResultsKind kind, const std::vector<ResultRow>& rows);
nlohmann::ordered_json rowJson(const ResultRow& row);

// Throw InputOutputError starting with `source` and naming the row and the
// column that is wrong.
ResultRow parseRowJson(ResultsKind kind, const nlohmann::json& value, const std::string& source,
                       const std::string& where);
// Where a row was read: a CSV file's line (from 1), or else, in JSON, "row 3".
struct RowPlace {
    std::string where;
    int line = 0;
};

// Rows that cannot describe a run, refused naming the file and the row's
// place: an instance listed twice, a status the program never writes, a
// feasible row without its cost, a negative size, cost or
// time, a gap that is not the cost's distance to the bound.
void checkResultRows(const std::vector<ResultRow>& rows, const std::string& source,
                     const std::vector<RowPlace>& places);

struct CsvRows {
    ResultsKind kind;
    std::vector<ResultRow> rows;
};
// The kind is told by the header line.
CsvRows parseRowsCsv(const std::string& text, const std::string& source);

// Names of the columns, other than run-dependent ones, where the two rows
// differ; empty when they agree. Both rows must be of one kind.
std::vector<std::string> differingColumns(const ResultRow& a, const ResultRow& b);

} // namespace lrp::experiment
