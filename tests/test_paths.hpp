#pragma once
// Where the tests find the repository's files and the built programs. The
// paths are compiled in a file of their own (tests/CMakeLists.txt), never into
// the test code, so that the test code compiles to the same thing in every
// clone and the compiler cache serves one clone's compilations to the next.
#include <string>

namespace lrp::test_support {

// The source tree's tests/data folder (the repository is two levels up).
std::string testData();
// The build folder: lrpcity-cli and the window's lrpcity.
std::string buildFolder();
// The source tree's reference/ folder.
std::string referenceFolder();

} // namespace lrp::test_support
