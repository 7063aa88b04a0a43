#pragma once
// What a person is shown when a command fails: the window's error box (the
// run-time's French texts, kept as they are) and the English text of the
// command line and of Python.
#include <exception>
#include <string>
#include <string_view>

namespace lrp {

struct FailureReport {
    std::string notice;       // the program's own notice, shown first and alone; empty if none
    std::string message;      // the failure's text, as what() gives it
    std::string boxText;      // the failure's text as the error box shows it
    bool endsProgram = false; // the street graph is not strongly connected: the run ends
};

// Any failure a command may meet, ours or the standard library's.
FailureReport reportOf(const std::exception& failure);

// The error box text: a full stop is added when the last character's code
// lies above that of "." (letters, digits and any non-ASCII character).
std::string errorBoxText(const std::string& text);

// The failure in English: what failed and what was expected, without the
// place ("more than 50 depots would be needed ...", "no such file").
std::string englishText(const std::exception& failure);

// The same after its place when the error knows it: "plan.txt:4: expected a
// whole number ..." (file and line, as compilers write them), "city.dat: no
// such file"; `fallbackPlace` ("seed 7") when it knows none.
std::string placedEnglishText(const std::exception& failure, const std::string& fallbackPlace = "");

// Input quoted in a message: at most `limit` bytes of it (then "..."), in
// double quotes, with control characters and bytes of no well-formed UTF-8
// character written as \xNN, so a message never carries a megabyte of a
// hostile file, a line break nor text a terminal cannot show.
std::string quotedExcerpt(std::string_view text, std::size_t limit = 40);

} // namespace lrp
