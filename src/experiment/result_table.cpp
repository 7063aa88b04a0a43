/*
 * Holds the column lists of both kinds of results table, the row that stores one cell per column,
 * and the conversions between rows, CSV text and JSON objects. A cell's place in a row is its
 * column's place in the list that columnsOf returns, so the lists fix the storage, the CSV header
 * and the JSON member order together. ResultRow::set rounds reals before they are stored, which
 * lets rows written and read back compare equal. A CSV text passes through csvRecords, a header
 * match that tells the kind, parseCellText for each field and at last checkResultRows. JSON rows
 * are parsed one at a time by parseRowJson, so their caller must run checkResultRows once the
 * whole table is there.
 */
#include "experiment/result_table.hpp"

#include "problem/number_text.hpp"
#include "experiment/reference_library.hpp"
#include "experiment/run_record.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "model/generation_parameters.hpp"
#include "sets/manifest.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lrp::experiment {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

using T = CellType;

// The 19 columns that both kinds begin with. Renaming or moving one changes the header, and
// parseRowsCsv, which compares names place by place, then refuses tables written before. This list
// must stay above the two built from it, because constants of one source file are initialized in
// the order they are defined.
const std::vector<Column> kInstanceColumns = {
    {"file", T::Text},          {"seed", T::Integer},       {"sliders", T::Sliders},
    {"sha256", T::Text},        {"nodes", T::Integer},      {"arcs", T::Integer},
    {"depots", T::Integer},     {"task_nodes", T::Integer}, {"required_sides", T::Integer},
    {"status", T::Text},        {"feasible", T::Boolean},   {"cost", T::Real2},
    {"opening_cost", T::Real2}, {"vehicle_cost", T::Real2}, {"length", T::Real2},
    {"routes", T::Integer},     {"open_depots", T::Text},   {"lower_bound", T::Real2},
    {"gap_percent", T::Real2},
};

// Takes the first list by value, so the shared instance columns stay unchanged while the copy
// grows.
std::vector<Column> withColumns(std::vector<Column> columns, const std::vector<Column>& more) {
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

// The third value marks a column as run-dependent, and differingColumns then passes over it. With
// the 19 instance columns this makes 31. "library" has to stay last here and in the evaluate list,
// since the CSV reader accepts a header that lacks the last column and no other.
const std::vector<Column> kSolveColumns =
    withColumns(kInstanceColumns, {
                                      {"rounds", T::Integer},
                                      {"stopped_by", T::Text},
                                      {"first_feasible_round", T::Integer},
                                      {"best_round", T::Integer},
                                      {"wall_seconds", T::Real3, true},
                                      {"cpu_seconds", T::Real3, true},
                                      {"first_feasible_seconds", T::Real3, true},
                                      {"best_seconds", T::Real3, true},
                                      {"bound_seconds", T::Real3, true},
                                      {"bound_source", T::Text, true},
                                      {"error", T::Text},
                                      {"library", T::Text},
                                  });

// The first of each list is the feasible one.
const std::vector<const char*> kSolveStatuses = {"solved", "no_plan", "failed", "refused"};
// checkResultRows takes the front entry as the one status that goes with a true "feasible", so new
// statuses belong after it.
const std::vector<const char*> kEvaluateStatuses = {"feasible", "infeasible", "missing", "failed",
                                                    "unreadable"};

// With the 19 instance columns this makes 23, so the two kinds differ in length even when one
// header lacks its last column: 22 or 23 against 30 or 31.
const std::vector<Column> kEvaluateColumns =
    withColumns(kInstanceColumns, {
                                      {"solution", T::Text},
                                      {"findings", T::Text},
                                      {"error", T::Text},
                                      {"library", T::Text},
                                  });

// The last column of both kinds, which results of lrpcity 0.2 lack: their
// files are read with it empty.
constexpr const char* kLibraryColumn = "library";

// Finds a column by comparing names from the left. The result indexes both the kind's column list
// and the cells of a row of that kind.
std::size_t indexOf(ResultsKind kind, const std::string& column) {
    const std::vector<Column>& columns = columnsOf(kind);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (column == columns[i].name) return i;
    // A wrong name here is a mistake in the calling code, not in a file, hence a standard
    // exception and not an InputOutputError.
    throw std::out_of_range("no column " + column);
}

// Types other than Real3 get 2, though the number matters just for cells that hold a double.
int decimalsOf(CellType type) {
    return type == T::Real3 ? 3 : 2;
}

std::string slidersOf(const Cell& cell) {
    return std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : "";
}

// Sliders are kept as their text "10,10,..." in a row; in JSON they are the
// list of eight positions.
bool parseSlidersText(const std::string& text, SliderPositions& sliders) {
    // `start` and `end` enclose one number. For "10,7,..." the first turn reads characters 0 to 2
    // as 10 and moves `start` to 3, just past the comma.
    std::size_t start = 0;
    for (int i = 0; i < kSliderCount; ++i) {
        // The last number runs to the end of the text instead of to a comma. A ninth position
        // therefore leaves a comma inside that range, and the test on `ptr` below refuses it.
        const std::size_t end = i + 1 < kSliderCount ? text.find(',', start) : text.size();
        if (end == std::string::npos) return false;
        int value = -1;
        const auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // from_chars stops at the first character that is no part of the number. Asking that it
        // stopped exactly at `end` refuses "7x", and an empty piece between two commas gives an
        // error.
        if (error != std::errc() || ptr != text.data() + end || value < kSliderMin ||
            value > kSliderMax)
            return false;
        sliders[i] = value;
        start = end + 1;
    }
    return true;
}

// Gives the one spelling in which sliders are stored, without spaces or leading zeros, so equal
// positions have equal text whether they came from CSV or JSON.
std::string slidersJoined(const SliderPositions& sliders) {
    std::string text;
    for (int i = 0; i < kSliderCount; ++i) {
        text += i ? "," : "";
        text += std::to_string(sliders[i]);
    }
    return text;
}

// `line` in a CSV file, else `where` (a JSON row) starts the text.
[[noreturn]] void badRow(const std::string& source, const RowPlace& place,
                         const std::string& what) {
    // Line numbers count from 1, so 0 marks a row that came from JSON and is named by its place in
    // the list.
    if (place.line > 0) throw InputOutputError::at(source, what, place.line);
    throw InputOutputError::at(source, place.where + ": " + what);
}

[[noreturn]] void badCell(const std::string& source, const RowPlace& place, const Column& column) {
    // Indexed by the value of CellType, so the texts must follow the order of that enum, and a new
    // type needs its text at the same position. The slider text spells out the count and range, so
    // it must change together with kSliderCount, kSliderMin and kSliderMax.
    static const char* const expected[] = {"text",          "a whole number",
                                           "a number",      "a number",
                                           "true or false", "8 slider positions from 0 to 20"};
    badRow(source, place,
           "expected \"" + std::string(column.name) + "\" to be " +
               expected[static_cast<int>(column.type)] + " or empty");
}

// Turns one CSV field into a cell of the column's type. On false the caller reports the column,
// and `cell` is left as it was.
bool parseCellText(const std::string& text, CellType type, Cell& cell) {
    // An empty field is null for every type, text included, so a quoted empty field and a missing
    // one read the same.
    if (text.empty()) {
        cell = std::monostate{};
        return true;
    }
    switch (type) {
    case T::Text:
        cell = text;
        return true;
    case T::Integer: {
        int64_t value = 0;
        const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole field must be used up: "12abc" stops after two characters and is refused, as
        // are a leading space and a number too large for 64 bits.
        if (error != std::errc() || ptr != text.data() + text.size()) return false;
        cell = value;
        return true;
    }
    case T::Real2:
    case T::Real3: {
        double value = 0;
        const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also accepts "inf" and "nan", which are no amounts and which JSON cannot
        // hold, so finiteness is tested separately.
        if (error != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
            return false;
        cell = value;
        return true;
    }
    case T::Boolean:
        if (text != "true" && text != "false") return false;
        cell = text == "true";
        return true;
    case T::Sliders: {
        SliderPositions sliders{};
        if (!parseSlidersText(text, sliders)) return false;
        // Parsed and joined again so that "05,10,..." is stored as "5,10,...", the same text a
        // JSON row with these positions gives.
        cell = slidersJoined(sliders);
        return true;
    }
    }
    return false;
}

// RFC 4180 records: fields split by commas, quoted fields may hold commas,
// quotes (doubled) and line breaks; lines end with LF or CR LF.
struct CsvRecord {
    std::vector<std::string> fields;
    int line = 1; // where it starts
};

// Reads the text once, character by character, in two states: inside quotes, where commas and line
// breaks are data, and outside, where they end a field or a record. The input a,"x, ""y""" gives
// the two fields a and x, "y". An empty text gives no records, and a blank line gives a record
// with one empty field.
std::vector<CsvRecord> csvRecords(const std::string& text, const std::string& source) {
    std::vector<CsvRecord> records;
    int recordLine = 1;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    // Stays true from the opening quote until the field ends. It tells an empty quoted field from
    // no field at all, and lets text after a closing quote be refused.
    bool wasQuoted = false;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or the first of the pair
            // would end the field. The extra step of `i` passes over the second.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Breaks inside quotes are counted too, so that the line numbers of later records
                // still match the file.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field just at its very start; further on in an unquoted field it
        // is an ordinary character.
        if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            record.push_back(std::move(field));
            records.push_back({std::move(record), recordLine});
            // The field and the record were moved from, which leaves their content unspecified, so
            // both are cleared before they are used again.
            field.clear();
            record.clear();
            wasQuoted = false;
            // The next record starts on the line after this break. Its number is kept apart from
            // `line`, which moves on when a quoted field spans several lines.
            recordLine = ++line;
        } else if (wasQuoted) {
            throw InputOutputError::at(source,
                                       "expected a comma or a line end after a quoted field", line);
        } else {
            field += c;
        }
    }
    if (quoted) throw InputOutputError::at(source, "a quoted field is not closed", line);
    // Takes in a last record without a line end. After a final line end all three tests are false,
    // so no empty record is added.
    if (!field.empty() || !record.empty() || wasQuoted) {
        record.push_back(std::move(field));
        records.push_back({std::move(record), recordLine});
    }
    return records;
}

} // namespace

const std::vector<Column>& columnsOf(ResultsKind kind) {
    return kind == ResultsKind::Solve ? kSolveColumns : kEvaluateColumns;
}

const char* kindName(ResultsKind kind) {
    return kind == ResultsKind::Solve ? "solve" : "evaluate";
}

// `kind` is written just on a match and keeps its value otherwise.
bool kindNamed(const std::string& name, ResultsKind& kind) {
    for (ResultsKind k : {ResultsKind::Solve, ResultsKind::Evaluate})
        if (name == kindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

// Sizes the row for its kind with every cell null, so a column that is never set is written as
// empty.
ResultRow::ResultRow(ResultsKind kind) : kind_(kind), cells_(columnsOf(kind).size()) {}

const Cell& ResultRow::at(const std::string& column) const {
    return cells_[indexOf(kind_, column)];
}

void ResultRow::set(const std::string& column, Cell value) {
    // Looked up first, so an unknown column throws before anything changes. The value's type is
    // not compared with the column's: callers must pass the alternative that fits.
    const std::size_t index = indexOf(kind_, column);
    // Kept as written, so a row read back from its file equals it.
    if (auto* real = std::get_if<double>(&value))
        *real = problem::roundedTo(*real, decimalsOf(columnsOf(kind_)[index].type));
    cells_[index] = std::move(value);
}

// Whole numbers are widened to double, so one call serves both integer and real columns, as the
// sign check in checkResultRows needs.
std::optional<double> ResultRow::number(const std::string& column) const {
    const Cell& cell = at(column);
    if (const auto* real = std::get_if<double>(&cell)) return *real;
    if (const auto* whole = std::get_if<int64_t>(&cell)) return static_cast<double>(*whole);
    return std::nullopt;
}

std::string ResultRow::text(const std::string& column) const {
    const Cell& cell = at(column);
    return std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : "";
}

// A null cell reads as false; code that must tell the two apart has to look at the cell itself.
bool ResultRow::flag(const std::string& column) const {
    const Cell& cell = at(column);
    return std::holds_alternative<bool>(cell) && std::get<bool>(cell);
}

// The branch is chosen by what the cell holds, and `type` just supplies the decimals of a real.
// With the other alternatives ruled out, the last line can take the string without a test.
std::string cellText(const Cell& cell, CellType type) {
    if (std::holds_alternative<std::monostate>(cell)) return "";
    if (const auto* flag = std::get_if<bool>(&cell)) return *flag ? "true" : "false";
    if (const auto* whole = std::get_if<int64_t>(&cell)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&cell)) return problem::fixedText(*real, decimalsOf(type));
    return std::get<std::string>(cell);
}

// Each row must be of `kind`, since its cells are read by that kind's column positions. Without
// rows the header is still written, and from it parseRowsCsv can tell the kind of an empty table.
std::string formatRowsCsv(ResultsKind kind, const std::vector<ResultRow>& rows) {
    const std::vector<Column>& columns = columnsOf(kind);
    std::string out;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        out += c ? "," : "";
        out += std::string(columns[c].name);
    }
    out += '\n';
    for (const ResultRow& row : rows) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            out += c ? "," : "";
            // Quoting matters even for ordinary rows: the slider text holds commas, which
            // csvRecords would otherwise split into further fields.
            out += sets::csvField(cellText(row.cells()[c], columns[c].type));
        }
        out += '\n';
    }
    return out;
}

// Each column gets a member, null ones too, because parseRowJson treats a missing member other
// than the library as an error.
ordered_json rowJson(const ResultRow& row) {
    const std::vector<Column>& columns = columnsOf(row.kind());
    ordered_json out = ordered_json::object();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Cell& cell = row.cells()[c];
        ordered_json value;
        if (std::holds_alternative<std::monostate>(cell)) {
            value = nullptr;
        } else if (columns[c].type == T::Sliders) {
            // The stored text becomes a list again here, the reverse of slidersJoined in
            // parseRowJson.
            SliderPositions sliders{};
            parseSlidersText(slidersOf(cell), sliders);
            value = sliders;
        } else if (const auto* real = std::get_if<double>(&cell)) {
            value = problem::roundedTo(*real, decimalsOf(columns[c].type));
        } else {
            std::visit(
                [&value](const auto& v) {
                    // std::visit compiles this for each alternative, including the null one
                    // already handled above, and the condition leaves out the assignment for it.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                        value = v;
                },
                cell);
        }
        out[columns[c].name] = std::move(value);
    }
    return out;
}

ResultRow parseRowJson(ResultsKind kind, const json& value, const std::string& source,
                       const std::string& where) {
    const RowPlace place{where, 0};
    if (!value.is_object()) badRow(source, place, "expected an object");
    ResultRow row(kind);
    for (const Column& column : columnsOf(kind)) {
        const auto found = value.find(column.name);
        // Must come before the next test, which refuses a missing member. The skipped cell stays
        // null.
        if (found == value.end() && column.name == std::string(kLibraryColumn)) continue;
        if (found == value.end())
            badRow(source, place, "expected a member \"" + std::string(column.name) + "\"");
        const json& v = *found;
        if (v.is_null()) continue;
        switch (column.type) {
        case T::Text:
            if (!v.is_string()) badCell(source, place, column);
            row.set(column.name, v.get<std::string>());
            break;
        case T::Integer:
            // An unsigned value above INT64_MAX would turn negative when read as int64_t, so it is
            // refused before the conversion.
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX))
                badCell(source, place, column);
            row.set(column.name, v.get<int64_t>());
            break;
        case T::Real2:
        case T::Real3:
            if (!v.is_number() || !std::isfinite(v.get<double>())) badCell(source, place, column);
            row.set(column.name, v.get<double>());
            break;
        case T::Boolean:
            if (!v.is_boolean()) badCell(source, place, column);
            row.set(column.name, v.get<bool>());
            break;
        case T::Sliders: {
            if (!v.is_array() || v.size() != kSliderCount) badCell(source, place, column);
            SliderPositions sliders{};
            for (int i = 0; i < kSliderCount; ++i) {
                const json& item = v[static_cast<std::size_t>(i)];
                if (!item.is_number_integer() || item.get<int64_t>() < kSliderMin ||
                    item.get<int64_t>() > kSliderMax)
                    badCell(source, place, column);
                sliders[i] = item.get<int>();
            }
            row.set(column.name, slidersJoined(sliders));
            break;
        }
        }
    }
    return row;
}

CsvRows parseRowsCsv(const std::string& text, const std::string& source) {
    // A spreadsheet may save the table with a byte-order mark first.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Without dropping the mark's three bytes the first header field would not equal "file", and
    // the table would match neither kind.
    const std::vector<CsvRecord> records = csvRecords(
        text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text, source);
    CsvRows parsed{ResultsKind::Solve, {}};
    // The header names the kind's columns, or all but the last (library)
    // in a table written before it was added.
    std::size_t fieldCount = 0;
    // Compares the first record with a kind's columns and, on a match, also leaves the number of
    // fields in `fieldCount`, which the rows below are measured by.
    auto headerIs = [&](ResultsKind kind) {
        const std::vector<Column>& columns = columnsOf(kind);
        if (records.empty()) return false;
        const std::size_t count = records[0].fields.size();
        if (count != columns.size() && count + 1 != columns.size()) return false;
        for (std::size_t c = 0; c < count; ++c)
            if (records[0].fields[c] != columns[c].name) return false;
        fieldCount = count;
        return true;
    };
    if (headerIs(ResultsKind::Evaluate))
        parsed.kind = ResultsKind::Evaluate;
    else if (!headerIs(ResultsKind::Solve))
        throw InputOutputError::at(
            source,
            "expected the header of a results table written by lrpcity-cli solve or evaluate", 1);
    // Cut to the header's length: a table without the library column has one field fewer in each
    // row, and that cell stays null.
    const std::vector<Column> columns(columnsOf(parsed.kind).begin(),
                                      columnsOf(parsed.kind).begin() +
                                          static_cast<std::ptrdiff_t>(fieldCount));
    std::vector<RowPlace> places;
    // Record 0 is the header, so the first data row is "row 1".
    for (std::size_t r = 1; r < records.size(); ++r) {
        const RowPlace place{"row " + std::to_string(r), records[r].line};
        const std::vector<std::string>& fields = records[r].fields;
        if (fields.size() != columns.size())
            badRow(source, place,
                   "expected " + std::to_string(columns.size()) + " fields, found " +
                       std::to_string(fields.size()));
        ResultRow row(parsed.kind);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            Cell cell;
            if (!parseCellText(fields[c], columns[c].type, cell))
                badCell(source, place, columns[c]);
            row.set(columns[c].name, std::move(cell));
        }
        parsed.rows.push_back(std::move(row));
        places.push_back(place);
    }
    checkResultRows(parsed.rows, source, places);
    return parsed;
}

// Needs one place for each row at the same index. The first fault found is thrown, so later ones
// are not reported.
void checkResultRows(const std::vector<ResultRow>& rows, const std::string& source,
                     const std::vector<RowPlace>& places) {
    // A table names a library only when its rows are that library's
    // instances, all of them, every row saying so; none naming it is a table
    // of another set or one written before the column was added.
    const std::string library = libraryOfRows(rows);
    const std::string first = rows.empty() ? "" : rows[0].text(kLibraryColumn);
    // The library is settled for the whole table before single rows are checked. A row is compared
    // with the first row, then with the library that libraryOfRows finds, so a mix of named and
    // unnamed rows fails the first test.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string named = rows[r].text(kLibraryColumn);
        if (named != first)
            badRow(source, places[r],
                   "\"library\" is " + quotedExcerpt(named) + " but the first row's is " +
                       quotedExcerpt(first) + "; a table scores one set");
        if (!named.empty() && named != library)
            badRow(source, places[r],
                   "\"library\" is " + quotedExcerpt(named) + " but the table's instances are " +
                       (library.empty() ? std::string("not a reference library's")
                                        : "those of " + quotedExcerpt(library)));
    }
    std::map<std::string, std::size_t> firstOf;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ResultRow& row = rows[r];
        const RowPlace& place = places[r];
        const std::string file = row.text("file");
        if (file.empty()) badRow(source, place, "expected the instance's \"file\"");
        // emplace keeps the entry already there, so on a repeat it leads to the earlier row.
        // Within this block `first` is that entry and hides the library name above.
        if (const auto [first, fresh] = firstOf.emplace(file, r); !fresh) {
            const RowPlace& earlier = places[first->second];
            badRow(source, place,
                   quotedExcerpt(file) + " is listed twice (first " +
                       (earlier.line > 0 ? "on line " + std::to_string(earlier.line)
                                         : "in " + earlier.where) +
                       "); one row per instance");
        }
        const std::string status = row.text("status");
        const auto& known = row.kind() == ResultsKind::Solve ? kSolveStatuses : kEvaluateStatuses;
        if (std::find(known.begin(), known.end(), status) == known.end()) {
            std::string names;
            for (const char* name : known)
                names += (names.empty() ? "" : ", ") + std::string(name);
            badRow(source, place,
                   "expected \"status\" to be one of " + names + ", found " +
                       quotedExcerpt(status));
        }
        const bool feasibleStatus = status == known.front();
        // An empty "feasible" counts as false, so it passes with "no_plan" but not with "solved".
        if (row.flag("feasible") != feasibleStatus)
            badRow(source, place,
                   "\"feasible\" is " + std::string(row.flag("feasible") ? "true" : "false") +
                       " but \"status\" is " + status);
        if (feasibleStatus)
            if (!row.number("cost")) badRow(source, place, "a feasible row without its \"cost\"");
        for (const Column& column : columnsOf(row.kind())) {
            // A seed and a gap may be negative. The other numeric columns, the bound included, may
            // not, and empty cells pass because they yield no number.
            if (column.type == T::Text || column.type == T::Boolean || column.type == T::Sliders ||
                column.name == std::string("seed") || column.name == std::string("gap_percent"))
                continue;
            if (const auto value = row.number(column.name); value && *value < 0)
                badRow(source, place,
                       "expected \"" + std::string(column.name) + "\" to be 0 or more");
        }
        // The gap is the cost's distance to the bound: an edited figure shows.
        const auto cost = row.number("cost"), bound = row.number("lower_bound"),
                   gap = row.number("gap_percent");
        // Compared just where all three figures are present. A feasible row without a bound has
        // nothing to check.
        if (feasibleStatus && cost && bound && gap) {
            const std::optional<double> expected = gapOfFigures(*cost, *bound);
            if (!expected)
                badRow(source, place,
                       "\"cost\" " + problem::fixedText(*cost, 2) + " or \"lower_bound\" " +
                           problem::fixedText(*bound, 2) +
                           " is not below 1e16 in size, the largest amount a gap is taken of");
            // The figures are stored rounded, so a small difference is allowed: a recorded 4.17
            // passes against 4.174 and is refused against 4.20.
            if (std::fabs(*gap - *expected) > 0.01)
                badRow(source, place,
                       "\"gap_percent\" " + problem::fixedText(*gap, 2) + " is not the gap of cost " +
                           problem::fixedText(*cost, 2) + " to lower bound " + problem::fixedText(*bound, 2) + " (" +
                           problem::fixedText(*expected, 2) + ")");
        }
    }
}

// The cells of `b` are read at the positions of the columns of `a`, which is why both must be of
// one kind. Names come back in table order. A null and an empty text agree, while a null and a
// zero cost differ.
std::vector<std::string> differingColumns(const ResultRow& a, const ResultRow& b) {
    std::vector<std::string> names;
    const std::vector<Column>& columns = columnsOf(a.kind());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The library is the whole table's, not the instance's: a row of
        // the library's results agrees with the same run in another table.
        if (columns[c].runDependent || columns[c].name == std::string(kLibraryColumn)) continue;
        // Reals compare as written, so a row read back from CSV or JSON
        // agrees with the row it was written from.
        const std::string left = cellText(a.cells()[c], columns[c].type);
        const std::string right = cellText(b.cells()[c], columns[c].type);
        if (left != right) names.push_back(columns[c].name);
    }
    return names;
}

} // namespace lrp::experiment
