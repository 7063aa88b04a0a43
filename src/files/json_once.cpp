/*
 * Builds the error parseJsonOnce throws for a repeated key, with the same text as its English
 * version.
 */
#include "files/json_once.hpp"

#include "model/failure_report.hpp"

namespace lrp {

InputOutputError duplicateJsonKeyError(const std::string& key) {
    const std::string text = "the key " + quotedExcerpt(key) + " is given twice in one object";
    return withEnglish(InputOutputError(text), text);
}

} // namespace lrp
