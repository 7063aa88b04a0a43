// The manifest reader: any text given as manifest.json. Only the system's
// own errors may come out, and what it accepts must write back and read
// again to the same manifest.
#include "model/errors.hpp"
#include "sets/manifest.hpp"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lrp::sets::Manifest manifest;
    try {
        manifest = lrp::sets::parseManifestJson(text, "manifest.json");
    } catch (const lrp::InputOutputError&) {
        return 0;
    }
    const std::string written = lrp::sets::formatManifestJson(manifest);
    // Texts that are not UTF-8 are written with replacement characters, so
    // only the second round must be exact.
    const lrp::sets::Manifest again = lrp::sets::parseManifestJson(written, "again");
    if (lrp::sets::formatManifestJson(again) != written) std::abort();
    (void)lrp::sets::formatManifestCsv(manifest);
    return 0;
}
