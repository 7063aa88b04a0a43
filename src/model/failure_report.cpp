#include "model/failure_report.hpp"

#include "model/errors.hpp"

#include <algorithm>
#include <new>

namespace lrp {

namespace {

// The English of each kind of failure, when the error carries no detail.
std::string typeText(const std::exception& failure) {
    if (dynamic_cast<const DepotLimitError*>(&failure))
        return "needs more than 50 depots to cover its task quantities (an instance holds at "
               "most 50); other sliders may build it";
    if (dynamic_cast<const RangeError*>(&failure)) return "a value is out of its allowed range";
    if (dynamic_cast<const OverflowError*>(&failure))
        return "a whole number overflows the signed 32-bit range";
    if (dynamic_cast<const NumberFormatError*>(&failure))
        return "expected a whole number (a signed 32-bit integer, in decimal or in hexadecimal "
               "after $ or 0x)";
    if (dynamic_cast<const FatalError*>(&failure))
        return "the street graph is not strongly connected: the instance cannot be built";
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return "out of memory";
    return failure.what();
}

} // namespace

FailureReport reportOf(const std::exception& failure) {
    FailureReport report;
    if (const auto* depotLimit = dynamic_cast<const DepotLimitError*>(&failure))
        report.notice = depotLimit->notice();
    report.message = failure.what();
    report.boxText = errorBoxText(report.message);
    report.endsProgram = dynamic_cast<const FatalError*>(&failure) != nullptr;
    return report;
}

std::string errorBoxText(const std::string& text) {
    if (text.empty()) return text;
    // Compared as an unsigned byte: every byte of a multi-byte character is above ".".
    const auto last = static_cast<unsigned char>(text.back());
    return last > static_cast<unsigned char>('.') ? text + "." : text;
}

std::string englishText(const std::exception& failure) {
    const auto* error = dynamic_cast<const Error*>(&failure);
    if (error && !error->detail().empty()) return error->detail();
    return typeText(failure);
}

std::string placedEnglishText(const std::exception& failure, const std::string& fallbackPlace) {
    const auto* error = dynamic_cast<const Error*>(&failure);
    std::string place = fallbackPlace;
    if (error && !error->file().empty()) {
        place = error->file();
        // Appended in two steps: GCC 12 warns falsely (-Wrestrict) on ":" + to_string().
        if (error->line() > 0) place.append(":").append(std::to_string(error->line()));
    }
    const std::string text = englishText(failure);
    return place.empty() ? text : place + ": " + text;
}

std::string quotedExcerpt(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t kept = std::min(text.size(), limit);
    // Not in the middle of a UTF-8 character.
    while (kept < text.size() && kept > 0 &&
           (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
        --kept;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < kept; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 15];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (kept < text.size()) quoted += "...";
    return quoted + "\"";
}

} // namespace lrp
