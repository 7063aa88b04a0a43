/*
 * Splits the pattern once, in the constructor, into a list of text and number pieces; name() then
 * only joins them for each instance. Parsing errors throw from the constructor, so a finished
 * object has at least one number field. The other methods read the list without changing it, so
 * several workers can share one pattern.
 */
#include "sets/name_pattern.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <algorithm>
#include <charconv>

namespace lrp::sets {

namespace {

[[noreturn]] void badPattern(const std::string& pattern, const std::string& why) {
    throw Error("expected a file name with {seed} or {index} (optionally {index:N} for N "
                "digits), " +
                why + ": " + quotedExcerpt(pattern, 200));
}

// The width counts digits only and the minus sign comes on top: -42 at width 4 gives "-0042".
// Width 0 adds no zeros, and a number longer than the width is written in full.
void appendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

} // namespace

NamePattern::NamePattern(const std::string& pattern) : pattern_(pattern) {
    if (pattern.find('/') != std::string::npos) badPattern(pattern, "without '/'");
    // The name goes on the file's "Name" line, which a line break would split.
    if (std::any_of(pattern.begin(), pattern.end(),
                    [](unsigned char c) { return c < 32 || c == 127; }))
        badPattern(pattern, "without a line break or other control character");
    bool numbered = false;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find_first_of("{}", at);
        // Text runs up to the next brace. With no brace left, the oversized length makes substr
        // stop at the end, and std::min then ends the loop.
        if (open == std::string::npos || open > at) {
            pieces_.push_back({Kind::Text, pattern.substr(at, open - at)});
            at = std::min(open, pattern.size());
            continue;
        }
        const std::size_t close = pattern.find('}', open);
        // A '}' met first has no '{' before it. A '{' inside a field passes here, but "{a{seed}"
        // gives the key "a{seed", which is refused below.
        if (pattern[open] == '}' || close == std::string::npos)
            badPattern(pattern, "braces in pairs");
        const std::string field = pattern.substr(open + 1, close - open - 1);
        const std::size_t colon = field.find(':');
        const std::string key = field.substr(0, colon);
        Piece piece{key == "seed" ? Kind::Seed : Kind::Index, "", 0};
        if (key != "seed" && key != "index") badPattern(pattern, "no field but seed and index");
        if (colon != std::string::npos) {
            const std::string width = field.substr(colon + 1);
            // The end check refuses trailing characters, as in "{index:4x}"; the width stays 0
            // only for a field without a colon.
            const auto [end, error] =
                std::from_chars(width.data(), width.data() + width.size(), piece.width);
            if (width.empty() || error != std::errc() || end != width.data() + width.size() ||
                piece.width < 1 || piece.width > 19)
                badPattern(pattern, "a width from 1 to 19 digits");
        }
        pieces_.push_back(piece);
        numbered = true;
        at = close + 1;
    }
    if (!numbered) badPattern(pattern, "so that every file gets its own name");
}

std::string NamePattern::name(int32_t seed, int64_t index) const {
    std::string out;
    for (const Piece& piece : pieces_) {
        if (piece.kind == Kind::Text)
            out += piece.text;
        else
            appendPadded(out, piece.kind == Kind::Seed ? seed : index, piece.width);
    }
    return out;
}

bool NamePattern::usesIndex() const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [](const Piece& p) { return p.kind == Kind::Index; });
}

// Width 0 passes, since it promises no alignment. With {index:2} and 100 instances numbered from
// 1, the last name would have three digits and sort before "99", so that throws.
void NamePattern::checkIndexWidth(int64_t largestIndex) const {
    const int digits = static_cast<int>(std::to_string(largestIndex).size());
    for (const Piece& piece : pieces_)
        if (piece.kind == Kind::Index && piece.width > 0 && piece.width < digits)
            throw Error("{index:" + std::to_string(piece.width) + "} is too narrow for index " +
                        std::to_string(largestIndex) + " in '" + pattern_ + "'");
}

} // namespace lrp::sets
