#pragma once
// The JSON files we write (manifests, results, run records): their layout,
// and reading them back when they come from other machines, other versions
// and hand edits: every member is checked, and a failure says where and what
// was expected.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lrp::sets {

// `document` with a last member `key` listing `rows` one per line, so that
// diffs and line tools stay usable on big files. Texts that are not UTF-8
// are written with replacement characters.
std::string formatWithRowPerLine(const nlohmann::ordered_json& document, const std::string& key,
                                 const std::vector<nlohmann::ordered_json>& rows);

class JsonReader {
public:
    explicit JsonReader(std::string source) : source_(std::move(source)) {}

    // Throws InputOutputError "<source>: <where>: expected <expected>".
    [[noreturn]] void fail(const std::string& where, const std::string& expected) const;

    const nlohmann::json& member(const nlohmann::json& object, const char* key,
                                 const std::string& where) const;
    const nlohmann::json& object(const nlohmann::json& object, const char* key,
                                 const std::string& where) const;
    const nlohmann::json& array(const nlohmann::json& object, const char* key,
                                const std::string& where) const;
    std::string text(const nlohmann::json& object, const char* key, const std::string& where) const;
    bool boolean(const nlohmann::json& object, const char* key, const std::string& where) const;
    int64_t integer(const nlohmann::json& object, const char* key, const std::string& where,
                    int64_t low, int64_t high) const;
    double real(const nlohmann::json& object, const char* key, const std::string& where) const;
    // Absent or null: nothing.
    std::optional<int64_t> optionalInteger(const nlohmann::json& object, const char* key,
                                           const std::string& where, int64_t low,
                                           int64_t high) const;
    std::optional<double> optionalReal(const nlohmann::json& object, const char* key,
                                       const std::string& where) const;

    // The whole text as a JSON object.
    nlohmann::json document(const std::string& text) const;

private:
    std::string source_;
};

} // namespace lrp::sets
