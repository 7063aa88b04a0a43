/*
 * Lays out JSON with one row per line, and reads JSON members with checks. Reading starts at
 * document(), which turns the text into an object; the typed getters then look a key up through
 * member() and test the value's type before converting it. Every mismatch ends in fail(), which
 * throws with source_ in front, so callers need no error path of their own. The references handed
 * back point into the caller's parsed document, which must outlive them.
 */
#include "sets/json_reader.hpp"

#include "files/json_once.hpp"
#include "model/errors.hpp"

#include <cmath>

namespace lrp::sets {

using nlohmann::json;

std::string formatWithRowPerLine(const nlohmann::ordered_json& document, const std::string& key,
                                 const std::vector<nlohmann::ordered_json>& rows) {
    using nlohmann::ordered_json;
    // With an indent of 1 the closing brace stands on its own line, so cutting at the last line
    // break removes just that brace and leaves room for one more member. `document` must already
    // have a member: an empty object is dumped as "{}", without a line break to cut at, and
    // erase() would throw.
    std::string out = document.dump(1, ' ', false, ordered_json::error_handler_t::replace);
    out.erase(out.rfind('\n'));
    out += ",\n " + ordered_json(key).dump() + ": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += i ? ",\n  " : "\n  ";
        // An indent of -1 keeps the row on one line; line breaks inside its texts are escaped by
        // the dump.
        out += rows[i].dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }
    out += rows.empty() ? "]\n}\n" : "\n ]\n}\n";
    return out;
}

void JsonReader::fail(const std::string& where, const std::string& expected) const {
    throw InputOutputError::at(source_, where + ": expected " + expected);
}

const json& JsonReader::member(const json& object, const char* key,
                               const std::string& where) const {
    if (!object.is_object()) fail(where, "an object");
    const auto found = object.find(key);
    if (found == object.end()) fail(where, std::string("a member \"") + key + "\"");
    return *found;
}

const json& JsonReader::object(const json& object, const char* key,
                               const std::string& where) const {
    const json& value = member(object, key, where);
    if (!value.is_object()) fail(where, std::string("\"") + key + "\" to be an object");
    return value;
}

const json& JsonReader::array(const json& object, const char* key, const std::string& where) const {
    const json& value = member(object, key, where);
    if (!value.is_array()) fail(where, std::string("\"") + key + "\" to be a list");
    return value;
}

std::string JsonReader::text(const json& object, const char* key, const std::string& where) const {
    const json& value = member(object, key, where);
    if (!value.is_string()) fail(where, std::string("\"") + key + "\" to be text");
    return value.get<std::string>();
}

bool JsonReader::boolean(const json& object, const char* key, const std::string& where) const {
    const json& value = member(object, key, where);
    if (!value.is_boolean()) fail(where, std::string("\"") + key + "\" to be true or false");
    return value.get<bool>();
}

int64_t JsonReader::integer(const json& object, const char* key, const std::string& where,
                            int64_t low, int64_t high) const {
    const json& value = member(object, key, where);
    // A number written 5.0 or 1e3 is parsed as floating point, so it is refused although it is
    // whole.
    if (value.is_number_integer()) {
        // Unsigned values above the signed range fail the range test too.
        const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX
                                   ? low - 1
                                   : value.get<int64_t>();
        if (number >= low && number <= high) return number;
    }
    fail(where, std::string("\"") + key + "\" to be a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high));
}

double JsonReader::real(const json& object, const char* key, const std::string& where) const {
    const json& value = member(object, key, where);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        fail(where, std::string("\"") + key + "\" to be a number");
    return value.get<double>();
}

std::optional<int64_t> JsonReader::optionalInteger(const json& object, const char* key,
                                                   const std::string& where, int64_t low,
                                                   int64_t high) const {
    // Tested before the lookup, because find() on something that is not an object reports the key
    // as absent, and a malformed entry would pass for one without the member.
    if (!object.is_object()) fail(where, "an object");
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return integer(object, key, where, low, high);
}

std::optional<double> JsonReader::optionalReal(const json& object, const char* key,
                                               const std::string& where) const {
    if (!object.is_object()) fail(where, "an object");
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return real(object, key, where);
}

json JsonReader::document(const std::string& text) const {
    json parsed;
    try {
        parsed = parseJsonOnce<json>(text, false);
    } catch (const InputOutputError& error) {
        throw InputOutputError::at(source_, error.detail());
    }
    // Comes before the object test, so that text which does not parse is reported as not being
    // JSON rather than as the wrong kind of value.
    if (parsed.is_discarded()) fail("the text", "JSON");
    if (!parsed.is_object()) fail("the document", "a JSON object");
    return parsed;
}

} // namespace lrp::sets
