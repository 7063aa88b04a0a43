/*
 * Reads and writes the table of best-known solutions, a CSV text with one row per instance. On
 * reading, the text is cut into lines, the header is compared, and each row is split at its
 * commas, converted field by field and then checked against its own claims. On writing, a row is
 * formatted and then parsed again by the same code, so the reader's rules also decide what may be
 * written. The column order is fixed in three places that must agree: the header, the field
 * indexes in parseRow and the array in rowLine. Failures are thrown as InputOutputError with the
 * place they concern.
 */
#include "reference/best_known.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/gap.hpp"
#include "problem/number_text.hpp"
#include "reference/bound_method.hpp"
#include "sets/set_files.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace lrp::reference {

namespace {

// parseRow uses indexes 0 to 20 and rowLine fills an array of this size, so a new column means
// changing all of them together with the header.
constexpr std::size_t kFields = 21;

// Seconds above this are refused, by the reader and so by every writer.
constexpr double kMaxSeconds = 1e9;

// Line splitting that takes CR LF and LF alike; an empty last line is the
// file's final line end.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "a\r\nb\n" gives "a" and
    // "b"; "a\n\n" gives "a" and an empty line; an empty text gives no lines.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line end.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Converts single fields of one row. It holds the row's place, so that an error can name source,
// line and column; a field that breaks its column's rule throws.
class RowReader {
public:
    // Line 0: a row not read from a file (one about to be written).
    RowReader(const std::string& source, std::size_t line)
        : where_(line > 0 ? source + ":" + std::to_string(line) : source) {}

    // Being noreturn, it lets the callers go on after a failed test without a return value of
    // their own.
    [[noreturn]] void refuse(const std::string& column, const std::string& expected,
                             std::string_view found) const {
        throw InputOutputError(where_ + ": " + column + ": expected " + expected + ", found " +
                               quotedExcerpt(found));
    }
    [[noreturn]] void refuse(const std::string& what) const {
        throw InputOutputError(where_ + ": " + what);
    }

    int64_t count(const std::string& column, std::string_view text) const {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
        // would otherwise count as 12. The upper limit, 2 to the power 31, is itself accepted.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
            value > int64_t{1} << 31)
            refuse(column, "a whole number from 0 to 2147483648", text);
        return value;
    }

    // "1234.05": digits, a point, exactly two decimals.
    problem::Cents cents(const std::string& column, std::string_view text) const {
        const std::size_t point = text.find('.');
        const auto wrong = [&] { refuse(column, "an amount with two decimals (1234.05)", text); };
        // At least one character must stand before the point and exactly two after it: in
        // "1234.05" the point is at 4 and the size is 7, which leaves 3. The two reads after the
        // point below depend on this.
        if (point == std::string_view::npos || point == 0 || text.size() - point != 3) wrong();
        int64_t units = 0;
        const std::string_view whole = text.substr(0, point);
        // Works in integers throughout, so no binary rounding touches an amount. The limit of 2 to
        // the power 50 on the whole part leaves room for the multiplication by 100 and for adding
        // up three such amounts in checkClaims.
        const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), units);
        if (error != std::errc() || end != whole.data() + whole.size() || units < 0 ||
            units > int64_t{1} << 50)
            wrong();
        const char a = text[point + 1], b = text[point + 2];
        if (a < '0' || a > '9' || b < '0' || b > '9') wrong();
        // "1234.05" gives 1234 * 100 + 0 * 10 + 5 = 123405.
        return units * 100 + (a - '0') * 10 + (b - '0');
    }

    std::optional<problem::Cents> optionalCents(const std::string& column,
                                                std::string_view text) const {
        // An empty field means that the figure is not known, which differs from "0.00", a known
        // amount of zero.
        if (text.empty()) return std::nullopt;
        return cents(column, text);
    }

    std::optional<int64_t> optionalCount(const std::string& column, std::string_view text) const {
        if (text.empty()) return std::nullopt;
        return count(column, text);
    }

    std::optional<double> optionalSeconds(const std::string& column, std::string_view text) const {
        if (text.empty()) return std::nullopt;
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also reads "inf" and "nan", hence the test for a finite value.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            value < 0 || value > kMaxSeconds)
            refuse(column, "CPU seconds from 0 to 1e9, or nothing", text);
        // 12.34 is taken as 12.3, the figure that optionalSecondsText would write back.
        return problem::roundedTo(value, 1); // the table keeps tenths
    }

    // Text a CSV reader reads alike whatever its quoting rules: no quote, no
    // control character (a comma has split the line already).
    std::string plain(const std::string& column, std::string_view text) const {
        // The cast matters where char is signed: bytes of non-ASCII letters would be negative
        // there and would be refused as control characters.
        for (const char c : text)
            if (c == '"' || static_cast<unsigned char>(c) < 0x20)
                refuse(column, "text without quotes or control characters", text);
        return std::string(text);
    }

    // Empty is accepted here whether or not the row has a bound; checkClaims refuses a method
    // without a bound, while a bound without a method passes.
    std::string method(std::string_view text) const {
        if (text != "" && text != kSeparateMethod && text != kRelaxationMethod &&
            text != kWholeDrivingMethod)
            refuse("bound_method",
                   std::string(kSeparateMethod) + ", " + kRelaxationMethod + ", " +
                       kWholeDrivingMethod + " or nothing",
                   text);
        return std::string(text);
    }

    std::string sha256(std::string_view text) const {
        // Capital digits are refused, so a hash has a single spelling and can be compared as text.
        const bool hex = text.size() == 64 &&
                         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
        if (!hex) refuse("sha256", "64 lower-case hexadecimal digits", text);
        return std::string(text);
    }

    std::string date(std::string_view text) const {
        // The length is tested first, which keeps the indexes and substr calls after it in range.
        // Only the shape is looked at, not whether the month and day exist.
        const bool shaped =
            text.size() == 10 && text[4] == '-' && text[7] == '-' &&
            std::string_view(text).substr(0, 4).find_first_not_of("0123456789") ==
                std::string_view::npos &&
            text.substr(5, 2).find_first_not_of("0123456789") == std::string_view::npos &&
            text.substr(8, 2).find_first_not_of("0123456789") == std::string_view::npos;
        if (!shaped) refuse("date", "a date YYYY-MM-DD", text);
        return std::string(text);
    }

    std::string name(std::string_view text) const {
        // The empty name has to be refused here, because plain() lets empty text through.
        if (text.empty() || text.find('/') != std::string_view::npos || text == "." || text == "..")
            refuse("instance", "a file name without a folder", text);
        return plain("instance", text);
    }

private:
    std::string where_;
};

// Splits at every comma and knows no quoting, which is why the text columns may hold neither.
// There is always at least one field: "a,,b" gives three with an empty one in the middle, and a
// trailing comma adds an empty last field.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Run before the fields are joined, when a comma can still be traced to its column. Once joined it
// would only show up as a wrong number of fields, and a line feed would split the row in two.
void checkPlainText(const std::string& column, const std::string& value, const std::string& row) {
    for (const char c : value)
        if (c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20)
            throw InputOutputError(
                "best-known table, " + row + ": " + column +
                " holds a comma, a quote or a control character: " + quotedExcerpt(value));
}

// What a row claims of itself holds: the parts add up, the bound is not
// above the cost, the gap and the optimal flag are the ones they give, and
// the bound's method is given with a bound only.
void checkClaims(const RowReader& r, const BestKnownRow& row, std::string_view gap,
                 std::string_view optimal) {
    // Exact, as all four amounts are whole cents.
    if (row.openingCost + row.vehicleCost + row.length != row.cost)
        r.refuse("the cost " + problem::formatCents(row.cost) +
                 " is not the sum of its parts (opening, vehicles, length)");
    if (row.lowerBound && *row.lowerBound > row.cost)
        r.refuse("the lower bound " + problem::formatCents(*row.lowerBound) +
                 " is above the best-known cost " + problem::formatCents(row.cost));
    // Compared as text, so the spelling counts too: where "2.00" is expected, "2.0" is refused.
    // Without a bound the field must be empty.
    if (gap != gapText(row.cost, row.lowerBound))
        r.refuse("gap_percent", "\"" + gapText(row.cost, row.lowerBound) + "\" (cost and bound)",
                 gap);
    const std::string flag = row.provenOptimal() ? "yes" : "no";
    if (optimal != flag)
        r.refuse("proven_optimal",
                 "\"" + flag + "\" (the bound " + (row.provenOptimal() ? "reaches" : "is below") +
                     " the cost)",
                 optimal);
    if (!row.lowerBound && (!row.boundMethod.empty() || row.boundNodes || row.boundSeconds))
        r.refuse("bound_method, bound_nodes and bound_seconds describe a lower bound, and the row "
                 "has none");
}

BestKnownRow parseRow(const RowReader& r, std::string_view line) {
    const std::vector<std::string_view> f = fieldsOf(line);
    // Has to come before the indexing below. A blank line between two rows ends here as well, as
    // it has one field.
    if (f.size() != kFields)
        r.refuse("expected " + std::to_string(kFields) + " fields, found " +
                 std::to_string(f.size()));
    BestKnownRow row;
    // The fields are read in column order except for 12 and 13, the gap and the optimal flag.
    // Those are not stored, since they follow from cost and bound, and go to checkClaims once the
    // row is filled.
    row.instance = r.name(f[0]);
    row.sha256 = r.sha256(f[1]);
    row.nodes = r.count("nodes", f[2]);
    row.depots = r.count("depots", f[3]);
    row.taskNodes = r.count("task_nodes", f[4]);
    row.requiredSides = r.count("required_sides", f[5]);
    row.routes = r.count("routes", f[6]);
    row.cost = r.cents("cost", f[7]);
    row.openingCost = r.cents("opening_cost", f[8]);
    row.vehicleCost = r.cents("vehicle_cost", f[9]);
    row.length = r.cents("length", f[10]);
    row.lowerBound = r.optionalCents("lower_bound", f[11]);
    row.boundMethod = r.method(f[14]);
    row.boundNodes = r.optionalCount("bound_nodes", f[15]);
    row.boundSeconds = r.optionalSeconds("bound_seconds", f[16]);
    row.foundBy = r.plain("found_by", f[17]);
    row.settings = r.plain("settings", f[18]);
    row.cpuSeconds = r.optionalSeconds("cpu_seconds", f[19]);
    row.date = r.date(f[20]);
    checkClaims(r, row, f[12], f[13]);
    return row;
}

// An unknown time becomes an empty field, while a known zero becomes "0.0".
std::string optionalSecondsText(const std::optional<double>& seconds) {
    return seconds ? problem::fixedText(*seconds, 1) : "";
}

std::string rowLine(const BestKnownRow& row) {
    checkPlainText("instance", row.instance, row.instance);
    checkPlainText("found_by", row.foundBy, row.instance);
    checkPlainText("settings", row.settings, row.instance);
    // The position in this list is the index that parseRow reads. One entry too many fails to
    // compile, but one too few would leave the last field empty without a word from the compiler.
    const std::array<std::string, kFields> fields = {
        row.instance,
        row.sha256,
        std::to_string(row.nodes),
        std::to_string(row.depots),
        std::to_string(row.taskNodes),
        std::to_string(row.requiredSides),
        std::to_string(row.routes),
        problem::formatCents(row.cost),
        problem::formatCents(row.openingCost),
        problem::formatCents(row.vehicleCost),
        problem::formatCents(row.length),
        row.lowerBound ? problem::formatCents(*row.lowerBound) : "",
        gapText(row.cost, row.lowerBound),
        row.provenOptimal() ? "yes" : "no",
        row.boundMethod,
        row.boundNodes ? std::to_string(*row.boundNodes) : "",
        optionalSecondsText(row.boundSeconds),
        row.foundBy,
        row.settings,
        optionalSecondsText(row.cpuSeconds),
        row.date,
    };
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + fields[i];
    return line;
}

} // namespace

// A row without a bound is never proven optimal.
bool BestKnownRow::provenOptimal() const {
    return lowerBound && problem::provenOptimal(cost, *lowerBound);
}

std::string gapText(problem::Cents cost, const std::optional<problem::Cents>& bound) {
    if (!bound) return "";
    return problem::fixedText(problem::gapPercent(cost, *bound), 2);
}

std::string shownGap(problem::Cents cost, const std::optional<problem::Cents>& bound) {
    if (!bound) return "";
    // Tested before the text is made, because a small gap also rounds to "0.00": a gap of 0.004
    // percent that is not proven optimal is shown as "<0.01" rather than as no gap.
    if (problem::provenOptimal(cost, *bound)) return "optimal";
    const std::string text = gapText(cost, bound);
    return text == "0.00" ? "<0.01" : text;
}

std::vector<BestKnownRow> parseBestKnown(const std::string& text, const std::string& source) {
    std::vector<std::string_view> lines = linesOf(text);
    // The first line is kept even when blank, so a file of blank lines is refused for its header,
    // and only a text of no bytes counts as empty.
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back(); // blank lines at the end
    if (lines.empty()) throw InputOutputError(source + ": empty file: expected the header line");
    std::string_view header = lines[0];
    if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3); // a spreadsheet's BOM
    if (header != kBestKnownHeader)
        throw InputOutputError(source + ":1: expected the header line \"" +
                               std::string(kBestKnownHeader) + "\", found " +
                               quotedExcerpt(header));
    std::vector<BestKnownRow> rows;
    std::set<std::string> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const RowReader r(source, i + 1);
        BestKnownRow row = parseRow(r, lines[i]);
        // The instance name is the key: a second row with the same name is refused even when its
        // hash or cost differs.
        if (!seen.insert(row.instance).second) r.refuse(row.instance + " is listed twice");
        rows.push_back(std::move(row));
    }
    return rows;
}

// The path serves as the source name too, so errors in a row begin with it and the line number.
std::vector<BestKnownRow> readBestKnown(const std::string& path) {
    return parseBestKnown(sets::readWholeFile(path, kMaxBestKnownBytes), path);
}

std::string formatBestKnown(const std::vector<BestKnownRow>& rows) {
    std::string out = std::string(kBestKnownHeader) + "\n";
    for (const BestKnownRow& row : rows) {
        // Checked before it is appended; a bad row throws and the caller gets no partial table.
        checkBestKnownRow(row);
        out += rowLine(row) + '\n';
    }
    return out;
}

void checkBestKnownRow(const BestKnownRow& row) {
    // The one validation: the row as written, read back.
    const std::string line = rowLine(row);
    // The parsed row is dropped, as only the exceptions matter. This covers what rowLine does not
    // test itself, such as the shape of the hash and date, the ranges and the sum of the costs.
    parseRow(RowReader("best-known table, " + row.instance, 0), line);
}

} // namespace lrp::reference
