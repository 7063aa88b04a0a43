// What a failure reads like: the window's French text stays what() is, the
// command line's English says what failed and where.
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <gtest/gtest.h>
#include <new>

namespace lrp {

namespace {

NumberFormatError placedNumberError() {
    NumberFormatError error;
    error.setPlace("plan.txt", 4);
    error.setDetail("expected a whole number, found \"abc\"");
    return error;
}

} // namespace

TEST(FailureReport, EnglishTextOfEachKind) {
    struct Case {
        const char* name;
        std::exception_ptr failure;
        const char* english;
        const char* window;
    };
    const Case cases[] = {
        {"depot limit", std::make_exception_ptr(DepotLimitError()),
         "needs more than 50 depots to cover its task quantities (an instance holds at most 50); "
         "other sliders may build it",
         kRangeErrorText},
        {"range", std::make_exception_ptr(RangeError()), "a value is out of its allowed range",
         kRangeErrorText},
        {"overflow", std::make_exception_ptr(OverflowError()),
         "a whole number overflows the signed 32-bit range", kOverflowErrorText},
        {"number", std::make_exception_ptr(placedNumberError()),
         "plan.txt:4: expected a whole number, found \"abc\"", kNumberFormatText},
        {"disconnected", std::make_exception_ptr(FatalError()),
         "the street graph is not strongly connected: the instance cannot be built",
         kDisconnectedText},
        {"own English", std::make_exception_ptr(InputOutputError::at("m.json", "expected JSON")),
         "m.json: expected JSON", "m.json: expected JSON"},
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), "out of memory",
         "std::bad_alloc"},
    };
    for (const Case& c : cases) {
        try {
            std::rethrow_exception(c.failure);
        } catch (const std::exception& e) {
            EXPECT_EQ(placedEnglishText(e), c.english) << c.name;
            EXPECT_EQ(reportOf(e).message, c.window) << c.name;
        }
    }
}

TEST(FailureReport, PlaceIsTheErrorsOwnOrElseTheOneGiven) {
    RangeError error;
    EXPECT_EQ(placedEnglishText(error, "seed 7"), "seed 7: a value is out of its allowed range");
    error.setPlace("", 3); // a line met by a parser that knows no file name
    error.setPlace("s.json");
    error.setPlace("other.txt", 9); // the first file set stays, with its line
    EXPECT_EQ(placedEnglishText(error, "seed 7"), "s.json:3: a value is out of its allowed range");
}

TEST(FailureReport, ExcerptsAreShortAndOnOneLine) {
    EXPECT_EQ(quotedExcerpt("abc"), "\"abc\"");
    EXPECT_EQ(quotedExcerpt(std::string(1000000, '7'), 5), "\"77777...\"");
    EXPECT_EQ(quotedExcerpt("a\nb\t\"c\"\\"), "\"a\\x0ab\\x09\\\"c\\\"\\\\\"");
    // Cut before a character, never inside its UTF-8 bytes.
    EXPECT_EQ(quotedExcerpt("ab\xC3\xA9", 3), "\"ab...\"");
    EXPECT_EQ(quotedExcerpt("ab\xC3\xA9", 4), "\"ab\xC3\xA9\"");
    // Well-formed characters as they are, any other byte escaped: Latin-1,
    // a stray continuation, an overlong "/", a surrogate, beyond U+10FFFF, DEL.
    const std::pair<const char*, const char*> bytes[] = {
        {"caf\xE9", "\"caf\\xe9\""},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\"\xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"\x80x", "\"\\x80x\""},
        {"\xC0\xAF", "\"\\xc0\\xaf\""},
        {"\xED\xA0\x80", "\"\\xed\\xa0\\x80\""},
        {"\xF4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},
        {"\xE2\x82", "\"\\xe2\\x82\""},
        {"a\x7F", "\"a\\x7f\""},
        // Characters a terminal would not show, or that turn the text: a
        // byte-order mark, a zero-width space, a right-to-left override, a
        // C1 control; the characters beside them stay.
        {"\xEF\xBB\xBF"
         "5",
         "\"\\xef\\xbb\\xbf5\""},
        {"a\xE2\x80\x8B\xE2\x80\xAE"
         "b",
         "\"a\\xe2\\x80\\x8b\\xe2\\x80\\xaeb\""},
        {"\xC2\x85\xC2\xA0", "\"\\xc2\\x85\xC2\xA0\""},
    };
    for (const auto& [text, quoted] : bytes)
        EXPECT_EQ(quotedExcerpt(text), quoted) << quoted;
}

} // namespace lrp
