#pragma once
// A progress line on standard error, redrawn in place, shown only when
// standard error is a terminal (scripts and logs get the summary alone).
#include <cstdint>
#include <string>

namespace lrp::cli {

class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine(); // clears the line

    // "what done/total, rate/s, time left".
    void show(const std::string& what, int64_t done, int64_t total, double seconds);
    void clear();

private:
    bool enabled_;
    bool shown_ = false;
};

} // namespace lrp::cli
