#pragma once
// Checks a set against its manifest: every listed file is there, has the
// SHA-256 the manifest gives, and is byte for byte the instance that its
// seed and sliders rebuild; the manifest's figures are that instance's.
#include "sets/manifest.hpp"

#include <functional>
#include <string>
#include <vector>

namespace lrp::sets {

struct VerifyResult {
    int64_t checked = 0;
    // One line per file that does not match, naming it and what differs, in
    // manifest order.
    std::vector<std::string> mismatches;
};

// Throws InputOutputError when the manifest cannot be read. `progress`
// gets the number of files checked, now and then; `warn` is told when fewer
// worker threads could start than asked.
VerifyResult verifySet(const std::string& folder, int jobs,
                       const std::function<void(int64_t done, int64_t total)>& progress = {},
                       const std::function<void(const std::string&)>& warn = {});

} // namespace lrp::sets
