/*
 * Builds the whole table as one string and keeps nothing between calls. Markdown and LaTeX output
 * only mark the column alignment and leave the spacing to the renderer, while plain text has to
 * measure the columns over the header and all lines before it prints the first row. A format other
 * than "md" or "tex" gives plain text.
 */
#include "reference/text_table.hpp"

#include <algorithm>
#include <sstream>

namespace lrp::reference {

namespace {

// "a_b" becomes "a\_b"; backslashes and braces pass unchanged, so TeX markup in a cell stays
// markup.
std::string escapedTex(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '_' || c == '%' || c == '&' || c == '#' || c == '$') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

std::string formatTextTable(const TextTable& cells, const std::string& format) {
    std::ostringstream out;
    if (format == "md") {
        for (const std::string& h : cells.header)
            out << "| " << h << ' ';
        out << "|\n";
        for (std::size_t i = 0; i < cells.header.size(); ++i)
            out << (i == 0 ? "|---" : "|---:");
        out << "|\n";
        for (const auto& line : cells.lines) {
            for (const std::string& cell : line)
                out << "| " << cell << ' ';
            out << "|\n";
        }
    } else if (format == "tex") {
        out << "\\begin{tabular}{l" << std::string(cells.header.size() - 1, 'r') << "}\n";
        for (std::size_t i = 0; i < cells.header.size(); ++i)
            out << (i ? " & " : "") << escapedTex(cells.header[i]);
        out << " \\\\\n\\hline\n";
        for (const auto& line : cells.lines) {
            for (std::size_t i = 0; i < line.size(); ++i)
                out << (i ? " & " : "") << escapedTex(line[i]);
            out << " \\\\\n";
        }
        out << "\\end{tabular}\n";
    } else {
        // Widths count bytes. There is one per header cell, so a line may have fewer cells than
        // the header but not more.
        std::vector<std::size_t> width(cells.header.size());
        for (std::size_t i = 0; i < width.size(); ++i)
            width[i] = cells.header[i].size();
        for (const auto& line : cells.lines)
            for (std::size_t i = 0; i < line.size(); ++i)
                width[i] = std::max(width[i], line[i].size());
        const auto print = [&](const std::vector<std::string>& line) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (i) out << "  ";
                // Never below zero, as width[i] is the column's maximum: in a column 5 wide, "12"
                // gets 3 spaces.
                const std::size_t pad = width[i] - line[i].size();
                if (i == 0)
                    out << line[i] << std::string(pad, ' ');
                else
                    out << std::string(pad, ' ') << line[i];
            }
            out << '\n';
        };
        print(cells.header);
        for (const auto& line : cells.lines)
            print(line);
    }
    return out.str();
}

} // namespace lrp::reference
