#pragma once
// A table printed as aligned text, Markdown or LaTeX: the first column
// left-aligned, the others (figures) right-aligned.
#include <string>
#include <vector>

namespace lrp::reference {

struct TextTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> lines;
};

// `format`: "text", "md" or "tex".
std::string formatTextTable(const TextTable& table, const std::string& format);

} // namespace lrp::reference
