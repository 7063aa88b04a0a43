/*
 * Checks that upperCaseLetters leaves digits, punctuation and accented letters as they are and
 * accepts empty text.
 */
#include "app/instance_name.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

TEST(UpperCaseLetters, ChangesOnlyAsciiLetters) {
    EXPECT_EQ(upperCaseLetters("city_2.dat"), "CITY_2.DAT");
    EXPECT_EQ(upperCaseLetters("réseau"), "RéSEAU");
    EXPECT_EQ(upperCaseLetters(""), "");
}

} // namespace
} // namespace lrp
