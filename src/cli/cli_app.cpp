/*
 * Builds the CLI11 parser, has the add...Command functions hang their subcommands on it, and turns
 * the outcome of a parse into an exit status. The order in run matters: the subcommands are
 * registered first, the leading words are then checked against the registered names, and only
 * after that does CLI11 parse, which also runs the chosen subcommand's callback. Subcommands and
 * run share one CommandRun, through which the exit status comes back. The helpers word the
 * failures: they find how far the parser got, offer the nearest known name and rephrase CLI11's
 * messages.
 */
#include "cli/closest_name.hpp"
#include "cli/commands.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "program_version.hpp"
#include "sets/manifest.hpp"

#include <CLI/CLI.hpp>
#include <ostream>
#include <regex>

namespace lrp::cli {

namespace {

constexpr const char* kDescription =
    "lrpcity-cli: synthetic cities for location-routing research. Generate an instance or a "
    "benchmark set (generate; verify, info and manifest merge check and describe sets), export "
    "instances for other tools (export), find a plan (solve), keep a set's lower bounds "
    "(bound), check and score a solution (evaluate), and draw a city with its routes and sectors "
    "(render).";

std::string typedCommandLine(const std::string& programName,
                             const std::vector<std::string>& arguments) {
    // The pointers borrow from the two parameters, so they hold only as long as the caller's
    // strings do.
    std::vector<const char*> argv{programName.c_str()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return sets::commandLineText(static_cast<int>(argv.size()), argv.data());
}

// The subcommand being parsed ("generate", "manifest merge"), or nothing.
const CLI::App* activeCommand(const CLI::App& app, std::string& name) {
    const CLI::App* active = nullptr;
    // Goes down one parsed subcommand per round. For "manifest merge" the name grows to
    // "manifest", then "manifest merge", and the third round finds nothing chosen and returns
    // merge. With nothing parsed the result is null and the name stays empty.
    for (const CLI::App* command = &app;;) {
        const auto chosen = command->get_subcommands();
        if (chosen.empty()) return active;
        active = command = chosen.front();
        name += (name.empty() ? "" : " ") + command->get_name();
    }
}

std::string prefixOf(const CLI::App& app) {
    std::string name;
    activeCommand(app, name);
    return name.empty() ? "lrpcity-cli" : "lrpcity-cli " + name;
}

std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        // CLI11 keeps names without their dashes. They are put back because the typed text they
        // are compared with has them.
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

std::vector<std::string> subcommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // The empty filter asks for every registered subcommand; the call without an argument, as in
    // activeCommand, gives only the parsed ones.
    for (const CLI::App* command : app.get_subcommands({}))
        names.push_back(command->get_name());
    return names;
}

// "did you mean ...?" for the first argument no option of the command
// takes; nothing when the arguments left over are no options.
std::string unknownOptionText(const CLI::App& app) {
    std::string name;
    const CLI::App* command = activeCommand(app, name);
    // Passing true includes what the subcommands left over, not just the top-level app.
    for (const std::string& extra : app.remaining(true)) {
        if (extra.size() < 2 || extra[0] != '-') continue;
        // "--sed=5" is cut to "--sed", one edit from "--seed". Without an equals sign the whole
        // argument is kept.
        const std::string typed = extra.substr(0, extra.find('='));
        std::string text = "lrpcity-cli " + name + ": unknown option " + typed;
        if (const auto close = closestName(typed, optionNames(command ? *command : app)))
            text += "; did you mean " + *close + "?";
        return text + " (lrpcity-cli " + name + " --help lists the options)\n";
    }
    // Empty text sends the caller on to parserFailureText.
    return "";
}

// CLI11's own wording of a failure, said as the rest of the command line
// says things: what was expected, and the user's text as a short excerpt.
std::string parserFailureText(const std::string& said) {
    // These patterns follow CLI11's wording and must match the whole message. They are static so
    // that they are compiled once.
    static const std::regex atMost("(.+): At Most (\\d+) required but received (\\d+)");
    static const std::regex atLeast("(.+): At Least (\\d+) required but received (\\d+)");
    static const std::regex range("(.+): Value (.*) not in range (.+) to (.+)");
    static const std::regex extra("The following arguments? (?:was|were) not expected: (.*)");
    static const std::regex excludes("(.+) excludes (.+)");
    static const std::regex noValue("(.+): \\d+ required \\S+ missing");
    static const std::regex required("(.+) is required");
    std::smatch part;
    // "--seed: At Most 1 required but received 2" becomes "--seed: given 2 times; give it once".
    if (std::regex_match(said, part, atMost))
        return part[1].str() + ": given " + part[3].str() + " times; " +
               (part[2] == "1" ? std::string("give it once")
                               : "give at most " + part[2].str() + " values");
    if (std::regex_match(said, part, atLeast))
        return part[1].str() + ": expected at least " + part[2].str() + " values, got " +
               part[3].str();
    if (std::regex_match(said, part, range))
        return part[1].str() + ": expected a number from " + part[3].str() + " to " +
               part[4].str() + ", got " + quotedExcerpt(part[2].str());
    if (std::regex_match(said, part, extra))
        return "unexpected argument " + quotedExcerpt(part[1].str());
    if (std::regex_match(said, part, excludes))
        return part[1].str() + " and " + part[2].str() + " cannot be given together";
    if (std::regex_match(said, part, noValue)) return part[1].str() + ": expected a value after it";
    // Has to come before the general "is required" pattern, which would match this sentence too
    // and treat "A subcommand" as an option's name.
    if (said == "A subcommand is required") return "expected a subcommand";
    if (std::regex_match(said, part, required)) return part[1].str() + ": required, not given";
    // Wording that no pattern knows is passed on unchanged, so the user still gets a message.
    return said;
}

// The first arguments name the subcommand ("manifest merge"); a slip there
// gets the nearest name.
bool checkSubcommand(const CLI::App& app, const std::vector<std::string>& arguments,
                     std::ostream& err) {
    const CLI::App* command = &app;
    std::string prefix = "lrpcity-cli";
    for (const std::string& argument : arguments) {
        const std::vector<std::string> names = subcommandNames(*command);
        // Stops judging at a command without subcommands, or at the first option or empty
        // argument; the rest is left to CLI11. In "manifest marge" the second word is still
        // checked and is one edit from "merge".
        if (names.empty() || argument.empty() || argument[0] == '-') return true;
        if (std::find(names.begin(), names.end(), argument) == names.end()) {
            err << prefix << ": unknown subcommand " << quotedExcerpt(argument);
            if (const auto close = closestName(argument, names))
                err << "; did you mean " << *close << "?";
            err << " (" << prefix << " --help lists them)\n";
            return false;
        }
        command = command->get_subcommand(argument);
        prefix += " " + argument;
    }
    // The arguments ran out, perhaps at once. A missing subcommand is left for the parser to
    // report.
    return true;
}

} // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::string& programName) {
    CLI::App app{kDescription, "lrpcity-cli"};
    app.require_subcommand(1);
    // A bad argument is reported on one line that names the subcommand and it.
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        // Leftover arguments get the option hint first; if none of them looks like an option, the
        // general wording below is used.
        if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
            const std::string text = unknownOptionText(*failed);
            if (!text.empty()) return text;
        }
        return prefixOf(*failed) + ": " + parserFailureText(e.what()) + "\n";
    });
    app.set_version_flag("--version", std::string("lrpcity-cli ") + programVersionText());
    // Must outlive the parse, since the subcommands' callbacks write to it through a reference.
    CommandRun run{out, err, 0, typedCommandLine(programName, arguments)};
    addGenerateCommand(app, run);
    addRenderCommand(app, run);
    addVerifyCommand(app, run);
    addInfoCommand(app, run);
    addManifestCommand(app, run);
    addSolveCommand(app, run);
    addExportCommand(app, run);
    addEvaluateCommand(app, run);
    addResultsCommand(app, run);
    addReferenceCommand(app, run);
    addBoundCommand(app, run);
    if (!checkSubcommand(app, arguments, err)) return 2;
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive as ParseError, with code 0. CLI11's various other
        // codes are all folded into 2.
        const int code = app.exit(e, out, err);
        return code == 0 ? 0 : 2;
    } catch (const ArgumentError& e) {
        // Thrown while a callback runs, when the parsed subcommands are still on record, so the
        // prefix can name the one that failed. This handler must precede the std::exception one,
        // which returns 1.
        err << prefixOf(app) << ": " << englishText(e) << '\n';
        return 2;
    } catch (const std::exception& failure) {
        // A failure no command expected still ends in a message, not an abort.
        err << prefixOf(app) << ": " << placedEnglishText(failure) << '\n';
        return 1;
    }
    return run.exitStatus;
}

} // namespace lrp::cli
