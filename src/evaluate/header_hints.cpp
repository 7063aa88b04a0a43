/*
 * Splits a route header into words, reads them strictly from left to right and copies what they
 * say onto the route with the same index. One word out of place makes the whole header free text,
 * so no half-read hint is applied.
 */
#include "evaluate/header_hints.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lrp::evaluate {
namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        // Blanks, tabs and other control characters separate words. Without the cast, bytes above
        // 127 would be negative where char is signed and would split a word.
        if (static_cast<unsigned char>(c) > ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool isWord(const std::string& word, const char* expected) {
    // The expected word must be in lower case, as only the header's side is lowered. Lengths must
    // match too, so "routes" is not "route".
    return std::equal(
        word.begin(), word.end(), expected, expected + std::char_traits<char>::length(expected),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::optional<int> decimal(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word and fit an int: "12a", "-3" and "99999999999" all give
    // nullopt.
    if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

} // namespace

std::optional<HeaderHint> parseRouteHeader(const std::string& header) {
    const std::vector<std::string> words = wordsOf(header);
    if (words.size() < 2 || !isWord(words[0], "route") || !decimal(words[1])) return std::nullopt;
    HeaderHint hint;
    std::size_t next = 2;
    if (next + 1 < words.size() && isWord(words[next], "depot")) {
        const auto depot = decimal(words[next + 1]);
        if (!depot || *depot == 0) return std::nullopt;
        hint.depot = *depot;
        next += 2;
    }
    if (next < words.size() && isWord(words[next], "serves")) {
        // Made even if no number follows, so "serves" alone means an empty list, which differs
        // from no list.
        hint.serves.emplace();
        for (++next; next < words.size(); ++next) {
            const auto node = decimal(words[next]);
            if (!node) return std::nullopt;
            hint.serves->push_back(*node);
        }
    }
    if (next != words.size()) return std::nullopt;
    return hint;
}

void applyHeaderHints(problem::Solution& solution, const std::vector<std::string>& headers) {
    const std::size_t count = std::min(solution.routes.size(), headers.size());
    for (std::size_t r = 0; r < count; ++r) {
        const auto hint = parseRouteHeader(headers[r]);
        if (!hint || (hint->depot == 0 && !hint->serves)) continue;
        problem::Route& route = solution.routes[r];
        // A header with only "serves" writes 0 here, which leaves the depot to be found from the
        // first node.
        route.depot = hint->depot;
        if (hint->serves) route.served = problem::ServedTasks{*hint->serves, {}};
        route.hinted = true;
    }
}

} // namespace lrp::evaluate
