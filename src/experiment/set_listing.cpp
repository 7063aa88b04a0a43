/*
 * Turns a set folder into the ordered list of entries that the runs work through. A manifest, when
 * there is one, decides files, order and sliders, and the folder itself is not searched; otherwise
 * the ".dat" names are collected and sorted with naturalLess. An empty list is an error in both
 * cases, so callers get at least one entry.
 */
#include "experiment/set_listing.hpp"

#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "sets/set_files.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace lrp::experiment {

namespace fs = std::filesystem;

namespace {

// Every ".dat" entry, links and other non-files included so that reading
// them refuses each by name rather than skipping it unseen.
std::vector<std::string> datFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    // A bare ".dat" has 4 characters and is dropped, as are names starting with a dot; the match
    // is case-sensitive, so "a.DAT" is not listed.
    for (const sets::FolderEntry& entry : sets::listFolder(folder))
        if (entry.name.size() > 4 && entry.name.front() != '.' && entry.name.ends_with(".dat"))
            names.push_back(entry.name);
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

} // namespace

SetListing listSet(const std::string& folder, const SliderPositions& sliders, bool given) {
    SetListing listing;
    listing.folder = folder;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw InputOutputError::at(folder, fs::exists(folder, error)
                                               ? "is not a folder (expected a folder of instances)"
                                               : "no such folder");
    const std::string manifestPath = sets::pathInFolder(folder, sets::kManifestJson);
    // symlink_status looks at the link itself, so a dangling manifest link still counts as a
    // manifest and goes to readManifest, instead of the folder being listed as if it had none.
    listing.hasManifest = fs::exists(fs::symlink_status(manifestPath, error));
    if (listing.hasManifest) {
        const sets::Manifest manifest = sets::readManifest(folder);
        listing.bounds = manifest.bounds;
        for (const sets::ManifestRow& row : manifest.rows) {
            if (given && row.sliders != sliders) ++listing.slidersOverridden;
            // The row is kept whole, so after an override entry.sliders and entry.listed->sliders
            // can differ.
            listing.entries.push_back({row.file, sets::pathInFolder(folder, row.file),
                                       given ? sliders : row.sliders, row});
        }
        if (listing.entries.empty())
            throw ArgumentError("no instance files in " + folder + " (arguments swapped?)");
        return listing;
    }
    for (const std::string& name : datFilesIn(folder))
        listing.entries.push_back({name, sets::pathInFolder(folder, name), sliders, std::nullopt});
    if (listing.entries.empty())
        throw ArgumentError("no instance files in " + folder + " (arguments swapped?)");
    return listing;
}

bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && digit(a[endA]))
                ++endA;
            while (endB < b.size() && digit(b[endB]))
                ++endB;
            // Leading zeros aside, the longer run is the larger number.
            std::size_t startA = i;
            std::size_t startB = j;
            // Stops at the last digit, so "000" becomes "0" and not an empty run.
            while (startA + 1 < endA && a[startA] == '0')
                ++startA;
            while (startB + 1 < endB && b[startB] == '0')
                ++startB;
            const std::string_view numberA(a.data() + startA, endA - startA);
            const std::string_view numberB(b.data() + startB, endB - startB);
            // Compared as text, so a long run cannot overflow: "007" against "12" gives "7" and
            // "12", and 1 digit is less than 2.
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // At least one side is used up here, and the shorter rest comes first: "city" before "city-2".
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b; // equal as numbers ("01" and "1"): any fixed order
}

} // namespace lrp::experiment
