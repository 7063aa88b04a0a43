/*
 * Turns raw text into the form one place in a page needs: HTML content or a quoted attribute, JSON
 * in a script block, or a relative link. Each function reads its input once and returns a new
 * string, with no shared state.
 */
#include "html/html_text.hpp"

namespace lrp::html {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Output is not read again, so the "&" a replacement brings in stays single; text that was
        // escaped before is escaped twice.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string scriptSafeJson(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
                 (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // With the loop's own step this passes all three bytes, E2 80 A8 or E2 80 A9.
            i += 2;
        } else
            out += c;
    }
    return out;
}

} // namespace lrp::html

namespace lrp::html {

std::string linkTarget(std::string_view fileName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : fileName) {
        // A plain char above 127 may be negative and would index kHex out of bounds.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // A blank (0x20) gives %20; "/" is encoded too, so the result is one name, not a path.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace lrp::html
