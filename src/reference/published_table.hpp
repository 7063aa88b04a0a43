#pragma once
// A table of published best-known costs of a classic benchmark set, as kept
// under reference/classic/: lines starting with "#" cite where the values
// come from, then the header "instance,customers,depots,best_known,
// proven_optimal,sha256" and one row per instance file, the SHA-256 that of
// the file as published.
#include "problem/cents.hpp"

#include <string>
#include <vector>

namespace lrp::reference {

struct PublishedRow {
    std::string instance; // the file's name, no folder
    int customers = 0;
    int depots = 0;
    problem::Cents bestKnown = 0;
    bool provenOptimal = false; // "yes": proven by an exact method
    std::string sha256;         // 64 lower-case hexadecimal digits
};

struct PublishedTable {
    std::vector<std::string> citation; // the "#" lines, without the mark
    std::vector<PublishedRow> rows;
};

// Throws InputOutputError naming the file and line for a row that is not of
// this form (a name with a folder, a cost of more than two decimals, an
// instance twice).
PublishedTable parsePublishedTable(const std::string& text, const std::string& path);
PublishedTable readPublishedTable(const std::string& path);

} // namespace lrp::reference
