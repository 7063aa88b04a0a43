#pragma once
// A progress line on the error stream, redrawn in place, shown only when that
// stream is the process's standard error and a terminal (scripts, logs and
// in-process runs get the summary alone).
#include <cstdint>
#include <iosfwd>
#include <string>

namespace lrp::cli {

// Whether progress may be drawn on `err`: it is std::cerr and a terminal.
bool showsProgress(const std::ostream& err);

class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err);
    ~ProgressLine(); // clears the line
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // "what done/total[, note], rate/s, time left".
    void show(const std::string& what, int64_t done, int64_t total, double seconds,
              const std::string& note = "");
    void clear();

private:
    std::ostream& err_;
    bool enabled_;
    bool shown_ = false;
};

} // namespace lrp::cli
