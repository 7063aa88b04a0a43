/*
 * Tells the two instance formats apart from the start of a file. detectFormat gathers the first
 * lines and hands them to detectFormatOfText, which cuts them again at CR or LF; formatOfLines
 * then decides from the first two that are not blank.
 */
#include "source/instance_format.hpp"

#include "files/number_reader.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lrp::source {
namespace {

// Lines read at most to find two that hold anything.
constexpr int kLinesLooked = 64;

// Only digits may remain after trimming, so "-5", "2.0" and "12 7" all fail. The unsigned char
// casts matter: isdigit is undefined for negative values, which bytes above 127 can be as plain
// char.
bool isWholeNumberAlone(std::string_view line) {
    const auto blank = [](unsigned char c) { return c <= ' '; };
    while (!line.empty() && blank(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && blank(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return !line.empty() && std::all_of(line.begin(), line.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool holdsAnything(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](unsigned char c) { return c > ' '; });
}

// The views in full point into lines, which must stay unchanged meanwhile. Fewer than two filled
// lines means City.
InstanceFormat formatOfLines(const std::vector<std::string>& lines) {
    std::vector<std::string_view> full;
    for (const std::string& line : lines)
        if (holdsAnything(line)) full.push_back(line);
    if (full.size() >= 2 && isWholeNumberAlone(full[0]) && isWholeNumberAlone(full[1]))
        return InstanceFormat::Classic;
    return InstanceFormat::City;
}

} // namespace

const char* formatName(InstanceFormat format) {
    return format == InstanceFormat::Classic ? "classic" : "city";
}

std::optional<InstanceFormat> formatNamed(std::string_view name) {
    if (name == "city") return InstanceFormat::City;
    if (name == "classic") return InstanceFormat::Classic;
    return std::nullopt;
}

InstanceFormat detectFormatOfText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty() && static_cast<int>(lines.size()) < kLinesLooked) {
        // CR LF yields an extra empty line, which formatOfLines skips but which counts towards
        // kLinesLooked. Only the first 256 characters of a line are kept.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.emplace_back(text.substr(0, std::min<std::size_t>(end, 256)));
        // Without a line end, end + 1 would pass the end of the text, and removing that much is
        // undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return formatOfLines(lines);
}

InstanceFormat detectFormat(const std::string& path) {
    try {
        TextFileReader reader(path);
        std::string start;
        for (int n = 0; n < kLinesLooked && !reader.atEnd(); ++n) {
            start += reader.readLine(256, true);
            start += '\n';
        }
        return detectFormatOfText(start);
    } catch (const Error&) {
        // A failure to read is not reported from here; exceptions not derived from Error still
        // pass through.
        return InstanceFormat::City;
    }
}

} // namespace lrp::source
