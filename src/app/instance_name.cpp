/*
 * Shifts ASCII letters by a fixed offset, so no locale affects names.
 */
#include "app/instance_name.hpp"

namespace lrp {

std::string upperCaseLetters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace lrp
