#pragma once
// The few kinds of failure the system reports. Each one's text is the message
// the user sees, exactly as it is shown in the error box.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace lrp {

inline constexpr const char* kRangeErrorText = "Erreur de vérification d'étendue";
inline constexpr const char* kOverflowErrorText = "Débordement d'entier";
inline constexpr const char* kFileNotFoundText = "Fichier introuvable";
inline constexpr const char* kNumberFormatText = "Saisie numérique incorrecte";
inline constexpr const char* kDisconnectedText = "Erreur grave : GRAPHE NON CONNEXE";
inline constexpr const char* kDepotLimitNotice = "grosse connerie sur le hubs";

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Where the failure was met, set by whoever knows it as the error passes
    // by: the file read or written and, for a reader, the line (from 1; 0 for
    // none). The first place set stays, as it is the closest to the fault.
    const std::string& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    void setPlace(const std::string& file, int line = 0) {
        if (file_.empty())
            file_ = file;
        else if (file_ != file)
            return;
        if (line_ == 0) line_ = line;
    }

    // What the command line and Python say, in English, when it says more
    // than the type's own English text (englishText in failure_report.hpp):
    // what was expected and what was found. The window shows what().
    const std::string& detail() const noexcept { return detail_; }
    void setDetail(std::string detail) { detail_ = std::move(detail); }

private:
    std::string file_;
    int line_ = 0;
    std::string detail_;
};

// A failure told in the window's French (what()) and in the command line's
// English (the detail): a failure without an English text of its type must
// be made this way, so that no French reaches the command line.
template <typename Failure = Error> Failure withEnglish(Failure failure, std::string english) {
    failure.setDetail(std::move(english));
    return failure;
}

// An index outside a table's declared range, a value outside its type.
class RangeError : public Error {
public:
    RangeError() : Error(kRangeErrorText) {}
};

// An integer operation whose result does not fit its type.
class OverflowError : public Error {
public:
    OverflowError() : Error(kOverflowErrorText) {}
};

// A file that cannot be opened, read or written.
class InputOutputError : public Error {
public:
    using Error::Error;

    // A failure only the command line meets, told in English: what() reads
    // "place: detail" (place: a file, and `line` in it when not 0).
    static InputOutputError at(const std::string& place, const std::string& detail, int line = 0) {
        std::string text = place;
        if (line > 0) text.append(":").append(std::to_string(line));
        text.append(": ").append(detail);
        InputOutputError error(text);
        error.setPlace(place, line);
        error.setDetail(detail);
        return error;
    }
};

// Text found where a number was expected.
class NumberFormatError : public Error {
public:
    NumberFormatError() : Error(kNumberFormatText) {}
    explicit NumberFormatError(const std::string& text) : Error(text) {}
};

// More depots would be needed than the depot tables hold. The user is shown
// the notice first, then the range error itself.
class DepotLimitError : public RangeError {
public:
    const char* notice() const noexcept { return kDepotLimitNotice; }
};

// A command-line argument that cannot be used. The text names the argument
// and says what was expected, on one line.
class ArgumentError : public Error {
public:
    ArgumentError(const std::string& argument, const std::string& expected)
        : Error(argument + ": " + expected) {}
    // Where no single argument is at fault (two swapped folders).
    explicit ArgumentError(const std::string& text) : Error(text) {}
};

// The street graph is not strongly connected: the program must end.
class FatalError : public Error {
public:
    FatalError() : Error(kDisconnectedText) {}
};

// The first line where an instance file's body and the instance rebuilt from
// its seed part. A text is absent where that side has no more lines.
struct BodyDifference {
    int line = 0; // in the file, from 1
    std::optional<std::string> expected;
    std::optional<std::string> found;
};

// An instance file whose body is not the instance its seed rebuilds with the
// sliders given: another slider setting, or a hand edit.
class InstanceBodyError : public Error {
public:
    explicit InstanceBodyError(BodyDifference difference)
        : Error(describe(difference)), difference_(std::move(difference)) {}
    const BodyDifference& difference() const noexcept { return difference_; }

    // "line 12 differs from the rebuilt instance: expected "...", found "..."".
    static std::string describe(const BodyDifference& difference) {
        auto quoted = [](const std::optional<std::string>& text) {
            return text ? "\"" + *text + "\"" : std::string("the end of the file");
        };
        return "line " + std::to_string(difference.line) +
               " differs from the rebuilt instance: expected " + quoted(difference.expected) +
               ", found " + quoted(difference.found);
    }

private:
    BodyDifference difference_;
};

} // namespace lrp
