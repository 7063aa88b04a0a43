#pragma once
// Which kind of instance file a file is, told by its first lines: a city
// file starts with its seed and then its "Name" line (or holds the seed
// alone); a classic benchmark file starts with two counts, each alone on
// its line.
#include <optional>
#include <string>
#include <string_view>

namespace lrp::source {

enum class InstanceFormat { City, Classic };

// "city", "classic": the names --format and the records use.
const char* formatName(InstanceFormat format);
std::optional<InstanceFormat> formatNamed(std::string_view name);

// By the first two lines that hold anything (a byte-order mark set aside,
// CR alone taken as a line end, so that such a file reaches the reader that
// refuses it by name): Classic when each holds one whole number, City
// otherwise, and for any file that cannot be read (the city loader then says
// why).
InstanceFormat detectFormat(const std::string& path);
InstanceFormat detectFormatOfText(std::string_view text);

} // namespace lrp::source
