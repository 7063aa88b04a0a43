#pragma once
// How the window names an instance: the file's name in capitals, as the
// caption shows it and a sectors file's first line is compared with it.
#include <string>

namespace lrp {

// ASCII letters a..z to upper case, every other byte unchanged.
std::string upperCaseLetters(std::string text);

} // namespace lrp
