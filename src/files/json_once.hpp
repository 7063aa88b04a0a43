#pragma once
// JSON from outside read with each key at most once per object. nlohmann
// keeps the last of two equal keys, so a file holding "routes" twice would
// be read as its second list alone, without a word; every reader of JSON
// that comes from a file parses through this instead.
//
//   json document = parseJsonOnce<json>(text);        // a syntax error throws json::parse_error
//   json document = parseJsonOnce<json>(text, false); // ... or gives a discarded value
//
// A key given twice throws InputOutputError, without a place (the reader
// that knows the file sets it): `the key "routes" is given twice in one
// object`. Include only where nlohmann_json is at hand (the header is its
// only user in this library).
#include "model/errors.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace lrp {

InputOutputError duplicateJsonKeyError(const std::string& key);

template <typename Json> Json parseJsonOnce(const std::string& text, bool allowExceptions = true) {
    using Event = typename Json::parse_event_t;
    std::vector<std::set<std::string>> keys; // of each object being read, innermost last
    const typename Json::parser_callback_t once = [&keys](int, Event event, Json& parsed) {
        if (event == Event::object_start)
            keys.emplace_back();
        else if (event == Event::object_end && !keys.empty())
            keys.pop_back();
        else if (event == Event::key && !keys.empty() &&
                 !keys.back().insert(parsed.template get<std::string>()).second)
            throw duplicateJsonKeyError(parsed.template get<std::string>());
        return true;
    };
    return Json::parse(text, once, allowExceptions);
}

} // namespace lrp
