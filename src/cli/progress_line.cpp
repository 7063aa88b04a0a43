/*
 * Draws one status line on a terminal and wipes it again. The constructor decides once whether to
 * draw; show then redraws in place, and clear, also run by the destructor, removes what was drawn.
 */
#include "cli/progress_line.hpp"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace lrp::cli {

namespace {

std::string duration(double seconds) {
    // Rounding comes before the unit is chosen: 59.6 gives `1 min 00 s`, and 3661 gives `1 h 01
    // min`.
    const long total = std::lround(seconds);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld h %02ld min", total / 3600, total / 60 % 60);
    else if (total >= 60)
        std::snprintf(text, sizeof text, "%ld min %02ld s", total / 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld s", total);
    return text;
}

} // namespace

bool showsProgress(const std::ostream& err) {
    return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
}

ProgressLine::ProgressLine(std::ostream& err) : err_(err), enabled_(showsProgress(err)) {}

ProgressLine::~ProgressLine() {
    clear();
}

void ProgressLine::show(const std::string& what, int64_t done, int64_t total, double seconds,
                        const std::string& note) {
    if (!enabled_) return;
    // With 50 of 200 done in 10 seconds the rate is 5/s, leaving 150 / 5 = 30 s. A rate of 0 would
    // divide by zero, so both figures are left out.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    std::string line = what + " " + std::to_string(done) + "/" + std::to_string(total);
    if (!note.empty()) line += ", " + note;
    if (rate > 0) {
        line += ", " + std::to_string(std::lround(rate)) + "/s, ";
        line += duration(static_cast<double>(total - done) / rate) + " left";
    }
    // The escape erases to the end of the line, so a shorter text leaves no remains of a longer
    // one.
    err_ << "\r\033[K" << line << std::flush;
    shown_ = true;
}

void ProgressLine::clear() {
    if (!shown_) return;
    err_ << "\r\033[K" << std::flush;
    shown_ = false;
}

} // namespace lrp::cli
