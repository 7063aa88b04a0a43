#pragma once
// Merging the manifests of parts of a set built on several machines, once
// their files are gathered in one folder.
#include "sets/manifest.hpp"

#include <string>
#include <vector>

namespace lrp::sets {

// Each input is a part's folder or its manifest.json. Rows keep the inputs'
// order; a file listed twice with the same row is kept once, with another
// row it is an error (InputOutputError naming both manifests).
Manifest mergeManifests(const std::vector<std::string>& inputs, const std::string& programVersion,
                        const std::string& commandLine);

// Writes manifest.json and manifest.csv into `folder`; an existing manifest
// is replaced only when `replace`.
void writeManifest(const Manifest& manifest, const std::string& folder, bool replace);

} // namespace lrp::sets
