/*
 * Checks option values and output paths before a command does its work. Number checks accept a
 * text only when all of it parses and the value is in range, and otherwise say what was expected.
 * Path checks reduce each path to a key for the file it reaches, so that checkOutputs can first
 * compare outputs with each other and with the inputs, and then look at what already exists under
 * each output name.
 */
#include "cli/option_checks.hpp"

#include "files/atomic_write.hpp"
#include "files/text_format.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace lrp::cli {

namespace {

// The path as the file system would reach it, for comparing names.
std::string normalPath(const std::string& path) {
    // weakly_canonical resolves the part of the path that exists and tidies the rest, so an output
    // not yet made still gets a comparable name. Should that fail, the text alone is normalised.
    std::error_code error;
    const std::filesystem::path normal = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path).lexically_normal().string() : normal.string();
}

// One key per file: its identity once it exists, else its name as the file
// system would reach it; two paths name one file when their keys are equal.
std::string fileKey(const std::string& path) {
    // stat follows links, so a link, its target and a hard link share one key, such as #2049:77
    // for inode 77 on device 2049. The leading # or / keeps identities and names from ever being
    // equal.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return "#" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    return "/" + normalPath(path);
}

} // namespace

double parseRealArgument(const std::string& option, const std::string& text, double low,
                         double high) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so `1.5s` leaves `stop` before the
    // end and is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    const bool number = !text.empty() && error == std::errc() && stop == end;
    // from_chars reads `nan` and `inf` as numbers, and NaN would slip through both range
    // comparisons, hence the isfinite test.
    if (!number || !std::isfinite(value) || value < low || value > high)
        throw ArgumentError(option, "expected a number from " + shortestReal(low) + " to " +
                                        shortestReal(high) + ", got " + quotedExcerpt(text));
    return value;
}

CLI::Option* addRealOption(CLI::App& command, const std::string& name, double& value,
                           const std::string& description, double low, double high) {
    // Errors name the last spelling: `-t,--time-limit` gives `--time-limit`. Without a comma, npos
    // + 1 wraps to 0 and the whole name is kept.
    const std::string option = name.substr(name.rfind(',') + 1);
    return command.add_option_function<std::string>(
        name,
        [&value, option, low, high](const std::string& text) {
            value = parseRealArgument(option, text, low, high);
        },
        description);
}

const CLI::Validator& nonEmptyPath() {
    // CLI11 takes an empty result as accepted and other text as the error message.
    static const CLI::Validator validator(
        [](std::string& text) {
            return text.empty() ? std::string("expected a path, got ''") : "";
        },
        "PATH");
    return validator;
}

CLI::Validator wholeNumberIn(int64_t low, int64_t high) {
    return CLI::Validator(
        [low, high](std::string& text) {
            int64_t value = 0;
            const char* end = text.data() + text.size();
            // A number too large for int64_t sets `error`, so it is refused like any other bad
            // text.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (!text.empty() && error == std::errc() && stop == end && value >= low &&
                value <= high)
                return std::string();
            return "expected a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", got " + quotedExcerpt(text);
        },
        "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
}

void checkDistinctOutputs(const NamedPaths& outputs, const NamedPaths& inputs) {
    // Keyed once each, so that a batch of a thousand pictures stays quick.
    std::map<std::string, const std::pair<std::string, std::string>*> read;
    for (const auto& input : inputs)
        if (!input.second.empty()) read.emplace(fileKey(input.second), &input);
    std::map<std::string, const std::pair<std::string, std::string>*> written;
    for (const auto& output : outputs) {
        const auto& [option, path] = output;
        if (path.empty()) continue;
        const std::string key = fileKey(path);
        // emplace keeps the first entry for a key, so `earlier` is the output to name in the
        // message. For files not yet made, `a.json` and `./a.json` meet here.
        const auto [earlier, fresh] = written.emplace(key, &output);
        if (!fresh)
            throw ArgumentError(option, "'" + path + "' is the file " + earlier->second->first +
                                            " writes already ('" + earlier->second->second +
                                            "'); expected another file");
        if (const auto input = read.find(key); input != read.end())
            throw ArgumentError(option, "'" + path + "' is " + input->second->first +
                                            " this command reads; expected another file");
    }
}

void checkOutputs(const NamedPaths& outputs, const NamedPaths& inputs, bool force,
                  const NamedPaths& chosen) {
    // The user's outputs come first, so an index below outputs.size() marks a path the user named.
    NamedPaths all = outputs;
    all.insert(all.end(), chosen.begin(), chosen.end());
    checkDistinctOutputs(all, inputs);
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::string& path = all[k].second;
        const AtLink atLink = k < outputs.size() ? AtLink::WriteThrough : AtLink::Refuse;
        // lstat looks at the link itself, so a link whose target is gone still counts as existing.
        struct stat info {};
        if (path.empty() || ::lstat(path.c_str(), &info) != 0) continue; // a new file
        if (S_ISLNK(info.st_mode) && atLink == AtLink::Refuse)
            planReplacement(path, atLink); // refused, whatever --force says
        if (!force)
            throw InputOutputError::at(path, "exists already; not replaced without --force");
        planReplacement(path, atLink); // refuses a read-only file, a folder, a device...
    }
}

} // namespace lrp::cli
