#include "cli/option_checks.hpp"

#include "files/text_format.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace lrp::cli {

namespace {

// The path as the file system would reach it, for comparing names.
std::string normalPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path normal = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path).lexically_normal().string() : normal.string();
}

bool nameOneFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return normalPath(a) == normalPath(b);
}

} // namespace

double parseRealArgument(const std::string& option, const std::string& text, double low,
                         double high) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    const bool number = !text.empty() && error == std::errc() && stop == end;
    if (!number || !std::isfinite(value) || value < low || value > high)
        throw ArgumentError(option, "expected a number from " + shortestReal(low) + " to " +
                                        shortestReal(high) + ", got " + quotedExcerpt(text));
    return value;
}

CLI::Option* addRealOption(CLI::App& command, const std::string& name, double& value,
                           const std::string& description, double low, double high) {
    const std::string option = name.substr(name.rfind(',') + 1);
    return command.add_option_function<std::string>(
        name,
        [&value, option, low, high](const std::string& text) {
            value = parseRealArgument(option, text, low, high);
        },
        description);
}

const CLI::Validator& nonEmptyPath() {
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
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [option, path] = outputs[i];
        if (path.empty()) continue;
        for (std::size_t j = 0; j < i; ++j) {
            const auto& [earlier, earlierPath] = outputs[j];
            if (!earlierPath.empty() && nameOneFile(path, earlierPath))
                throw ArgumentError(option, "'" + path + "' is the file " + earlier +
                                                " writes already ('" + earlierPath +
                                                "'); expected another file");
        }
        for (const auto& [what, input] : inputs)
            if (!input.empty() && nameOneFile(path, input))
                throw ArgumentError(option, "'" + path + "' is " + what +
                                                " this command reads; expected another file");
    }
}

} // namespace lrp::cli
