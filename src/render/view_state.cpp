#include "render/view_state.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <charconv>
#include <cmath>

namespace lrp {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(const std::string& s, size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// The number between the blanks, with "." as its decimal mark, or "" when
// the text is not a real number.
std::string canonicalNumber(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return {};
    std::string s = text.substr(begin, end - begin + 1);
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    const size_t intStart = i;
    i = skipDigits(s, i);
    size_t digits = i - intStart;
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        s[i] = '.';
        const size_t fracStart = ++i;
        i = skipDigits(s, i);
        digits += i - fracStart;
    }
    if (digits == 0) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t expStart = i;
        i = skipDigits(s, i);
        if (i == expStart) return {};
    }
    return i == s.size() ? s : std::string{};
}

} // namespace

float parseZoomText(const std::string& text) {
    const std::string number = canonicalNumber(text);
    const auto fail = [&text]() {
        return withEnglish(
            NumberFormatError("'" + text + "' n'est pas une valeur en virgule flottante correcte"),
            "expected a zoom, a finite number, found " + quotedExcerpt(text));
    };
    if (number.empty()) throw fail();
    // Read in extended precision whatever the process locale, then kept in
    // single precision like the zoom itself; a value beyond the single range
    // is no valid zoom either.
    const size_t start = number[0] == '+' ? 1 : 0;
    long double value = 0;
    const auto [end, ec] =
        std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (ec != std::errc{} || end != number.data() + number.size()) throw fail();
    const float zoom = static_cast<float>(value);
    if (std::isinf(zoom)) throw fail();
    return zoom;
}

} // namespace lrp
