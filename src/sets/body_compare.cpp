/*
 * Reads two texts in step, one line from each per turn, and reports the first pair that differs.
 * LF and CRLF ends compare equal, and so do texts that differ only in a newline after the last
 * line.
 */
#include "sets/body_compare.hpp"

namespace lrp::sets {

namespace {

// The next line without its end; `text` moves past it. Nothing at the end.
std::optional<std::string_view> nextLine(std::string_view& text) {
    // No value means the end, which keeps it distinct from an empty line.
    if (text.empty()) return std::nullopt;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string shown(std::optional<std::string_view> line) {
    if (!line) return "the end of the file";
    constexpr std::size_t kShown = 80;
    std::string text(line->substr(0, kShown));
    if (line->size() > kShown) text += "...";
    return "'" + text + "'";
}

} // namespace

std::string LineDifference::text() const {
    return "line " + std::to_string(line) + ": expected " + expected + ", found " + found;
}

std::optional<LineDifference> firstDifference(std::string_view expected, std::string_view found,
                                              int firstLine) {
    for (int line = 1;; ++line) {
        const auto a = nextLine(expected);
        const auto b = nextLine(found);
        if (!a && !b) return std::nullopt;
        // Lines before firstLine are still read, to keep the count, but their differences are
        // passed over.
        if (line >= firstLine && a != b) return LineDifference{line, shown(a), shown(b)};
    }
}

} // namespace lrp::sets
