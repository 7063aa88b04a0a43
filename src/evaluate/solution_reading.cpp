#include "evaluate/solution_reading.hpp"

#include "evaluate/header_hints.hpp"
#include "evaluate/solution_json.hpp"
#include "files/file_names.hpp"
#include "files/number_reader.hpp"
#include "files/overlay_files.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>

namespace lrp::evaluate {
namespace {

[[noreturn]] void tooLarge(const std::string& path, std::size_t maxBytes) {
    throw InputOutputError::at(path, "is larger than the " + std::to_string(maxBytes >> 20) +
                                         " MB a solution may hold");
}

// The limit is checked before reading and while reading (a file may grow),
// never after a whole line has been taken into memory.
std::vector<std::string> linesOf(const std::string& path, std::size_t maxBytes) {
    TextFileReader reader(path);
    if (reader.size() > maxBytes) tooLarge(path, maxBytes);
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    while (!reader.atEnd()) {
        lines.push_back(reader.readLine(maxBytes - bytes + 1));
        bytes += lines.back().size() + 1;
        if (bytes > maxBytes) tooLarge(path, maxBytes);
    }
    return lines;
}

// A token the reader failed on that is a number of some kind (beyond the
// 32-bit range, a real, "NaN"): the reader's message says it all, and the
// count line is not to blame.
bool looksNumeric(std::string token) {
    if (token.find_first_of("0123456789") != std::string::npos) return true;
    std::transform(token.begin(), token.end(), token.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.erase(0, 1);
    return token == "nan" || token == "inf" || token == "infinity";
}

std::vector<std::string> tokensOf(const std::string& line) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) <= ' ') {
            if (!token.empty()) tokens.push_back(std::move(token)), token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
    return tokens;
}

std::optional<int32_t> integerOf(const std::string& token) {
    try {
        return parseInteger(token);
    } catch (const NumberFormatError&) {
        return std::nullopt; // not a number: the reader stops there itself
    }
}

// The scan's place in the text: line index, reading as the route reader does.
struct Scan {
    const std::vector<std::string>& lines;
    std::size_t line = 0;

    // The first token at or after the current line; the line after it follows.
    std::optional<std::string> nextNumberToken() {
        for (; line < lines.size(); ++line) {
            const auto tokens = tokensOf(lines[line]);
            if (!tokens.empty()) return ++line, tokens.front();
        }
        return std::nullopt;
    }
};

Finding countFinding(int route, int32_t count, const std::string& what) {
    return {FindingKind::CountMismatch, route, 0,
            "route " + std::to_string(route) + ": the count line says " + std::to_string(count) +
                " but " + what};
}

// Reads the numbers of one route; false when the reader would stop there.
bool scanNumbers(Scan& scan, int route, int32_t count, std::vector<Finding>& findings) {
    int32_t listed = 0;
    if (count <= 0) {
        if (count < 0) findings.push_back(countFinding(route, count, "a count cannot be negative"));
        ++scan.line; // the reader skips the line after the count
        return true;
    }
    for (; scan.line < scan.lines.size(); ++scan.line) {
        const auto tokens = tokensOf(scan.lines[scan.line]);
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            if (!integerOf(tokens[t])) {
                // Beside the route's numbers, the word is one of them; on a
                // line of its own, the numbers ended before it.
                if (looksNumeric(tokens[t])) return false;
                if (t > 0)
                    findings.push_back(
                        {FindingKind::CountMismatch, route, 0,
                         "route " + std::to_string(route) + ": item " + std::to_string(listed + 1) +
                             " of the " + std::to_string(count) + " the count line announces is " +
                             quotedExcerpt(tokens[t]) + ", not a number"});
                else
                    findings.push_back(countFinding(route, count,
                                                    std::to_string(listed) +
                                                        " numbers are listed before " +
                                                        quotedExcerpt(tokens[t])));
                return false;
            }
            if (++listed < count) continue;
            if (t + 1 < tokens.size() && integerOf(tokens[t + 1]))
                findings.push_back(countFinding(route, count, "more numbers are listed"));
            ++scan.line;
            return true;
        }
    }
    findings.push_back(
        countFinding(route, count, "the file ends after " + std::to_string(listed) + " numbers"));
    return false;
}

} // namespace

void refuseLoneCarriageReturns(const std::vector<std::string>& lines, const std::string& path) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].find('\r') != std::string::npos)
            throw InputOutputError::at(path,
                                       "a line ends with a CR alone; the route text's lines end "
                                       "with LF or CR LF (save the file with those line ends)",
                                       static_cast<int>(k + 1));
}

void checkRouteTextLineEnds(const std::string& path) {
    refuseLoneCarriageReturns(linesOf(path, kMaxJsonBytes), path);
}

RouteTextScan scanRouteText(const std::vector<std::string>& lines) {
    RouteTextScan result;
    std::vector<Finding>& findings = result.findings;
    Scan scan{lines};
    const auto first = scan.nextNumberToken();
    const int32_t routes = first ? integerOf(*first).value_or(0) : 0;
    for (int r = 1; r <= std::min(routes, kMaxRoutes); ++r) {
        if (scan.line >= lines.size()) {
            findings.push_back({FindingKind::MissingRoute, r, 0,
                                "route " + std::to_string(r) + ": the file ends before it"});
            continue;
        }
        result.headers.resize(r);
        result.headers[r - 1] = lines[scan.line++]; // the free header line
        const auto count = scan.nextNumberToken();
        const auto value = count ? integerOf(*count) : std::optional<int32_t>(0);
        if (!value || !scanNumbers(scan, r, *value, findings)) break;
    }
    return result;
}

std::vector<Finding> checkRouteCounts(const std::vector<std::string>& lines) {
    return scanRouteText(lines).findings;
}

namespace {

ReadSolution readSolutionFile(const std::string& path) {
    ReadSolution read;
    if (isJsonSolutionPath(path)) {
        std::string text;
        for (const std::string& line : linesOf(path, kMaxJsonBytes))
            text += line + '\n';
        read.solution = parseSolutionJson(text, &read.findings);
        read.json = true;
        return read;
    }
    // Read once as lines first: that refuses a file beyond the limit before
    // the window's reader spends any time on it.
    const std::vector<std::string> lines = linesOf(path, kMaxJsonBytes);
    refuseLoneCarriageReturns(lines, path);
    // The route reader takes no count as 0 routes: every task then unserved.
    if (std::all_of(lines.begin(), lines.end(),
                    [](const std::string& line) { return tokensOf(line).empty(); }))
        throw InputOutputError::at(path, lines.empty() ? "empty file: no route count"
                                                       : "blank file: no route count");
    auto tables = std::make_unique<SolutionTables>();
    try {
        ReadSolutionFile(*tables, path);
    } catch (NumberFormatError& error) {
        // A count line that promised more numbers than the route lists
        // explains a word met where a number was due.
        const auto findings = checkRouteCounts(lines);
        if (!findings.empty()) error.setDetail(error.detail() + " (" + findings.back().text + ")");
        throw;
    }
    read.solution = solutionFromTables(*tables);
    RouteTextScan scan = scanRouteText(lines);
    read.findings = std::move(scan.findings);
    applyHeaderHints(read.solution, scan.headers);
    return read;
}

} // namespace

bool isJsonSolutionPath(const std::string& path) {
    const std::string name = fileNamePart(path);
    std::string extension = name.substr(stripExtension(name).size());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".json";
}

problem::Solution solutionFromTables(const SolutionTables& tables) {
    problem::Solution solution;
    for (int r = 1; r <= tables.NbRoutes; ++r) {
        problem::Route route;
        for (int j = 1; j <= tables.RouteLen[r]; ++j)
            route.nodes.push_back(tables.Route[r][j]);
        solution.routes.push_back(std::move(route));
    }
    return solution;
}

ReadSolution readSolution(const std::string& path) {
    try {
        return readSolutionFile(path);
    } catch (Error& error) {
        error.setPlace(path);
        throw;
    }
}

} // namespace lrp::evaluate
