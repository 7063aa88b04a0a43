#pragma once
// Text put into a page: names come from files, so every one is escaped for
// the place it goes.
#include <string>
#include <string_view>

namespace lrp::html {

// For element content and quoted attribute values: & < > " ' escaped.
std::string escapeHtml(std::string_view text);

// JSON text made safe inside <script>: "<", ">" and "&" (which JSON has only
// inside strings) become \u escapes, so no "</script>" or "<!--" can end or
// bend the block; U+2028 and U+2029 as well, for older script parsers.
std::string scriptSafeJson(std::string_view json);

} // namespace lrp::html

namespace lrp::html {

// A file name as a relative link: every byte but letters, digits and "-._~"
// percent-encoded, so "#", "?", "%" or a blank in a name stay part of it.
std::string linkTarget(std::string_view fileName);

} // namespace lrp::html
