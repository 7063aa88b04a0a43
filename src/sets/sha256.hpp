#pragma once
// SHA-256 of bytes in memory, as 64 lower-case hexadecimal digits.
#include <string>
#include <string_view>

namespace lrp::sets {

std::string sha256Hex(std::string_view bytes);

} // namespace lrp::sets
