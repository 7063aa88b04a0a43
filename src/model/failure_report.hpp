#pragma once
// What a person is shown when a command fails, the same for the window and
// the command line.
#include <exception>
#include <string>

namespace lrp {

struct FailureReport {
    std::string notice;       // the program's own notice, shown first and alone; empty if none
    std::string message;      // the failure's text, as the command line prints it
    std::string boxText;      // the failure's text as the error box shows it
    bool endsProgram = false; // the street graph is not strongly connected: the run ends
};

// Any failure a command may meet, ours or the standard library's.
FailureReport reportOf(const std::exception& failure);

// The error box text: a full stop is added when the last character's code
// lies above that of "." (letters, digits and any non-ASCII character).
std::string errorBoxText(const std::string& text);

} // namespace lrp
