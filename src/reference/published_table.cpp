/*
 * Turns the text of a table of published costs into rows, and throws at the first line that does
 * not fit, so a caller gets a whole table or none. readPublishedTable loads the file under a size
 * limit and hands its text to parsePublishedTable, which splits off the citation, insists on the
 * header and then checks the fields of each row, the numbers through wholeField and costField.
 * Errors carry the path and, where there is one, the line.
 */
#include "reference/published_table.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/set_files.hpp"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace lrp::reference {
namespace {

// Compared character for character and quoted in the errors. The positions f[0] to f[5] in
// parsePublishedTable follow its order, so the two must change together.
constexpr const char* kHeader = "instance,customers,depots,best_known,proven_optimal,sha256";
// 1,048,576 bytes, applied when the file is read; text given straight to parsePublishedTable is
// not measured.
constexpr std::uint64_t kMaxTableBytes = 1u << 20;

// Splits at every comma; there is no quoting, so a field cannot hold one.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    // getline reports no field after a final comma, so "a,b," would give two; the empty third is
    // added here and the count stays right.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

int wholeField(const std::string& text, const std::string& path, int line, const char* what) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, hence the test that it reached the
    // end: "12x" is refused, as are an empty field, a leading space and a number too large for
    // int.
    if (failure != std::errc() || end != text.data() + text.size() || value < 1)
        throw InputOutputError::at(path,
                                   std::string("expected ") + what +
                                       " (a whole number of at least 1), found " +
                                       quotedExcerpt(text),
                                   line);
    return value;
}

problem::Cents costField(const std::string& text, const std::string& path, int line) {
    double value = -1;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    const double hundredths = value * 100;
    // Written as !(value > 0) so that NaN is refused too; infinity falls to the upper limit. The
    // product is compared with a tolerance because 1.1 * 100 gives 110.00000000000001 in binary
    // floating point, which llround then brings back to 110.
    if (failure != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        value > 1e12 || std::abs(hundredths - std::round(hundredths)) > 1e-6 * hundredths)
        throw InputOutputError::at(path,
                                   "expected best_known, a cost above 0 with at most two "
                                   "decimals, found " +
                                       quotedExcerpt(text),
                                   line);
    return std::llround(hundredths);
}

} // namespace

PublishedTable readPublishedTable(const std::string& path) {
    return parsePublishedTable(sets::readWholeFile(path, kMaxTableBytes), path);
}

PublishedTable parsePublishedTable(const std::string& text, const std::string& path) {
    std::istringstream in(text);
    PublishedTable table;
    std::set<std::string> seen;
    bool headerRead = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts citation lines as well, so the number in an error is the line an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the header, so citation lines may stand anywhere, even between rows.
        if (line.starts_with("#")) {
            table.citation.push_back(line.substr(line.starts_with("# ") ? 2 : 1));
            continue;
        }
        if (!headerRead) {
            if (line != kHeader)
                throw InputOutputError::at(path,
                                           std::string("expected the header \"") + kHeader +
                                               "\", found " + quotedExcerpt(line),
                                           number);
            headerRead = true;
            continue;
        }
        const std::vector<std::string> f = fieldsOf(line);
        // Blank lines are not skipped: after the header one gives 0 fields and is refused here.
        if (f.size() != 6)
            throw InputOutputError::at(path,
                                       "expected 6 fields (" + std::string(kHeader) + "), found " +
                                           std::to_string(f.size()) + " in " + quotedExcerpt(line),
                                       number);
        PublishedRow row;
        row.instance = f[0];
        // The name is later joined to a folder by compareWithPublished, so it must not lead to
        // another one.
        if (row.instance.empty() || row.instance.find('/') != std::string::npos ||
            row.instance == "." || row.instance == "..")
            throw InputOutputError::at(path,
                                       "expected an instance file's name without a folder, "
                                       "found " +
                                           quotedExcerpt(row.instance),
                                       number);
        if (!seen.insert(row.instance).second)
            throw InputOutputError::at(path, row.instance + " is listed twice", number);
        row.customers = wholeField(f[1], path, number, "customers");
        row.depots = wholeField(f[2], path, number, "depots");
        row.bestKnown = costField(f[3], path, number);
        if (f[4] != "yes" && !f[4].empty())
            throw InputOutputError::at(path,
                                       "expected proven_optimal to be \"yes\" or empty, found " +
                                           quotedExcerpt(f[4]),
                                       number);
        row.provenOptimal = f[4] == "yes";
        row.sha256 = f[5];
        // compareWithPublished compares digests as plain text, so a single spelling is accepted.
        if (row.sha256.size() != 64 ||
            row.sha256.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw InputOutputError::at(path,
                                       "expected sha256, 64 lower-case hexadecimal digits, found " +
                                           quotedExcerpt(row.sha256),
                                       number);
        table.rows.push_back(std::move(row));
    }
    // Reached with an empty file or one of citation lines alone.
    if (!headerRead)
        throw InputOutputError::at(path, std::string("expected the header \"") + kHeader +
                                             "\", found the end of the file");
    return table;
}

} // namespace lrp::reference
