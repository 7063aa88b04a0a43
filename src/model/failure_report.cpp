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

// The length of the well-formed UTF-8 character of more than one byte
// that starts `text`, else 0 (ASCII, or a byte that starts no character:
// a stray continuation, an overlong form, a surrogate, beyond U+10FFFF, cut).
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

// A character a terminal shows as nothing, or that turns the text around it
// (a byte-order mark, zero-width spaces and joiners, direction marks,
// embeddings, overrides and isolates, C1 controls): written as its bytes, so
// that what a message quotes is what the file holds.
bool unseen(std::string_view character) {
    const auto byte = [&character](std::size_t i) {
        return static_cast<unsigned char>(character[i]);
    };
    if (character.size() == 2) return byte(0) == 0xC2 && byte(1) < 0xA0; // U+0080..U+009F
    if (character.size() != 3) return false;
    const unsigned code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    return code == 0xFEFF || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x2069);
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
        if (const std::size_t length = utf8Length(text.substr(i, kept - i));
            length > 1 && !unseen(text.substr(i, length))) {
            quoted.append(text.substr(i, length));
            i += length - 1;
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 32 || c >= 127) { // a control or a byte of no UTF-8 character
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
