/*
 * Covers the reading of whole numbers and lines from text files. parseInteger turns one word into
 * a 32-bit number or throws; TextFileReader finds the words and lines in a file, and its calls
 * share one position, so their order decides what each one sees. readInteger is lenient, giving 0
 * at the end of the file and cutting a word after 32 characters, while readWholeInteger reports
 * the end as no value and refuses a longer word. readInstanceSeed returns the first number under
 * the lenient rules.
 */
#include "files/instance_file.hpp"
#include "files/number_reader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "scratch_folder.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace lrp {

using test_support::ScratchFolder;

struct ParseCase {
    const char* text;
    std::optional<int32_t> expected; // nullopt: not an integer
};

TEST(ParseInteger, AcceptsDecimalAndHexForms) {
    // Decimal numbers must fit the signed range, but hex digits fill the 32 bits as a pattern:
    // $FFFFFFFF is -1, and a minus sign then negates that, so -$FFFFFFFF is 1. Leading zeros do
    // not count towards the size, as the 14 digits of $000000000000FF show. Hex digits may mix
    // cases: 0XaB is 10 * 16 + 11 = 171.
    const ParseCase cases[] = {
        {"0", 0},
        {"123456790", 123456790},
        {"+17", 17},
        {"-17", -17},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0XaB", 171},
        {"-$10", -16},
        {"+0x10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},
        {"$000000000000FF", 255},
        {"-$FFFFFFFF", 1},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(parseInteger(c.text), *c.expected) << c.text;
}

TEST(ParseInteger, RejectsEverythingElse) {
    // The words are refused as a whole: a bare sign or prefix, a second sign, a sign after the
    // prefix, and a blank on either side. The decimal limits are each passed by one, and
    // $100000000 needs a 33rd bit.
    const char* bad[] = {"",       "-",          "+",           "$",           "0x",         "x",
                         "123abc", "12-3",       "1.5",         "abc",         "--1",        "$G",
                         "0x-1",   "2147483648", "-2147483649", "99999999999", "$100000000", "$1 ",
                         " 1",     "0b101"};
    for (const char* text : bad) {
        EXPECT_THROW(parseInteger(text), NumberFormatError) << '"' << text << '"';
    }
}

TEST(ParseInteger, ErrorTextIsTheRunTimeOne) {
    try {
        parseInteger("abc");
        FAIL();
    } catch (const NumberFormatError& e) {
        EXPECT_STREQ(e.what(), "Saisie numérique incorrecte");
    }
}

struct SeedCase {
    const char* name;
    std::string bytes;
    std::optional<int32_t> expected; // nullopt: NumberFormatError
};

TEST(ReadInstanceSeed, FirstNumberOfTheFile) {
    const std::string thirtyTwoZeros(32, '0');
    // A word runs until a blank, code 26 or the 32nd character, and is then parsed whole, so
    // "123abc" fails instead of giving 123. The cut comes before the parsing: a 9 in place 33 is
    // dropped and leaves 0, but a letter in place 32 is still part of the word. Literals such as
    // "\x1a" are split from the digits after them because a hex escape would take those digits in.
    const SeedCase cases[] = {
        {"plain", "123456790\r\nName = x\r\n", 123456790},
        {"blanks and line ends before", "\r\n\n \t  \r\n  42 rest", 42},
        {"line end after", "42\nabc", 42},
        {"control characters are blanks",
         "\x01\x1f"
         "5",
         5},
        {"empty", "", 0},
        {"only blanks", "  \r\n\t\r\n ", 0},
        {"code 26 ends the file",
         "\x1a"
         "42",
         0},
        {"code 26 ends the number",
         "42\x1a"
         "99",
         42},
        {"hex", "$75BCD16\r\n", 123456790},
        {"32 characters", thirtyTwoZeros + "\r\n", 0},
        {"33 characters: the first 32 count", thirtyTwoZeros + "9", 0},
        {"32 characters, last one a letter", std::string(31, '0') + "a", std::nullopt},
        {"letters right after the number", "123abc", std::nullopt},
        {"word first", "city 12", std::nullopt},
        {"beyond 32 bits", "2147483648", std::nullopt},
        {"accented letter",
         "\xe9"
         "1",
         std::nullopt},
    };
    ScratchFolder folder;
    for (const SeedCase& c : cases) {
        const std::string path = folder.write("seed.dat", c.bytes);
        if (c.expected) {
            EXPECT_EQ(readInstanceSeed(path), *c.expected) << c.name;
        } else {
            EXPECT_THROW(readInstanceSeed(path), NumberFormatError) << c.name;
        }
    }
}

TEST(TextFileReader, NumbersLinesAndTheEnd) {
    ScratchFolder folder;
    const std::string path = folder.write("f.txt", " first line \r\n\r\n7 8\n-3 x\r\nlast\rline");
    // Line and number calls are mixed on one reader. readLine keeps the blanks of a line and drops
    // its end; readInteger skips blanks and line ends before a number but leaves what follows it,
    // so the next readLine gets the rest of that line.
    TextFileReader reader(path);
    EXPECT_EQ(reader.readLine(), " first line ");
    EXPECT_EQ(reader.readInteger(), 7);
    EXPECT_EQ(reader.readInteger(), 8);
    EXPECT_EQ(reader.readLine(), ""); // the rest of the line of 8
    EXPECT_EQ(reader.readInteger(), -3);
    EXPECT_EQ(reader.readLine(), " x");
    EXPECT_EQ(reader.readLine(), "last\rline"); // a lone CR does not end a line (by default)
    // Past the end neither call throws: a line reads as empty and a number as 0, so a caller has
    // to ask atEnd to tell these from real content.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_EQ(reader.readInteger(), 0);
}

namespace {

// What the window's reader bends (the end of the file, a run cut after 32
// characters), a reader that must not guess refuses, naming file and line.
std::string wholeIntegerOf(const std::string& path) {
    // Folds the three outcomes into one text that a table can hold: the number, "no number" when
    // the file ends first, or the placed message of the failure.
    TextFileReader reader(path);
    try {
        const std::optional<int32_t> value = reader.readWholeInteger();
        return value ? std::to_string(*value) : "no number";
    } catch (const NumberFormatError& e) {
        EXPECT_STREQ(e.what(), "Saisie numérique incorrecte"); // the window's text
        return placedEnglishText(e);
    }
}

} // namespace

TEST(TextFileReader, WholeIntegersAndWhereAFailureIs) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* outcome; // the number, or the placed English text after the folder
    };
    const Case cases[] = {
        {"blanks then the end", " \r\n\t\r\n", "no number"},
        {"32 characters", std::string(23, '0') + "123456790", "123456790"},
        {"33 characters", std::string(24, '0') + "123456790",
         "/f.txt:1: expected a whole number (a signed 32-bit integer), found a word of more than "
         "32 characters starting \"000000000000...\""},
        {"a word on line 3", "\r\n\n  seven",
         "/f.txt:3: expected a whole number (a signed 32-bit integer), found \"seven\""},
        {"beyond 32 bits", "2147483648",
         "/f.txt:1: expected a whole number (a signed 32-bit integer), found \"2147483648\""},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.write("f.txt", c.bytes);
        // An outcome that starts with a slash is a failure placed in the file, and gets the
        // folder's path in front, which differs from run to run.
        const std::string expected =
            c.outcome[0] == '/' ? folder.path().string() + c.outcome : c.outcome;
        EXPECT_EQ(wholeIntegerOf(path), expected) << c.name;
    }
}

TEST(TextFileReader, CrAloneEndsALineOnlyWhenAsked) {
    ScratchFolder folder;
    const std::string path = folder.write("f.txt", "a\rb\r\nc\nd\r");
    TextFileReader reader(path);
    EXPECT_EQ(reader.readLine(100, true), "a");
    EXPECT_EQ(reader.readLine(100, true), "b");
    EXPECT_EQ(reader.readLine(100, true), "c");
    EXPECT_EQ(reader.readLine(100, true), "d");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.line(), 5);
}

TEST(TextFileReader, LongLineIsCutButFullyRead) {
    ScratchFolder folder;
    // The 90 characters beyond the limit are read and dropped together with the line end. If they
    // stayed, the number read next would start with letters and fail.
    const std::string path = folder.write("f.txt", std::string(100, 'a') + "\r\n5");
    TextFileReader reader(path);
    EXPECT_EQ(reader.readLine(10), std::string(10, 'a'));
    EXPECT_EQ(reader.readInteger(), 5);
}

TEST(TextFileReader, OpenFailures) {
    ScratchFolder folder;
    auto messageFor = [](const std::string& path) -> std::string {
        try {
            TextFileReader reader(path);
        } catch (const InputOutputError& e) {
            return e.what();
        }
        return "opened";
    };
    // A missing file and a missing folder give the same text, while a path that goes through a
    // plain file, as below, has its own.
    EXPECT_EQ(messageFor(folder.file("missing.dat")), "Fichier introuvable");
    EXPECT_EQ(messageFor(folder.file("no-folder/x.dat")), "Fichier introuvable");
    EXPECT_EQ(messageFor(folder.path().string()), "Accès au fichier refusé");
    const std::string plain = folder.write("plain", "1");
    EXPECT_EQ(messageFor(plain + "/x"), "Chemin d'accès introuvable");
    // The command line's English names the file and what it is instead.
    auto englishFor = [](const std::string& path) -> std::string {
        try {
            TextFileReader reader(path);
        } catch (const InputOutputError& e) {
            return placedEnglishText(e);
        }
        return "opened";
    };
    EXPECT_EQ(englishFor(folder.file("missing.dat")),
              folder.file("missing.dat") + ": no such file");
    EXPECT_EQ(englishFor(folder.path().string()),
              folder.path().string() + ": is a folder, not a file");
    EXPECT_EQ(englishFor("/dev/null"),
              "/dev/null: is not a regular file (a device, a fifo or a socket)");
}

// A huge file of blanks is streamed: it reads as 0, then a number after it
// is still found, in bounded memory and in well under a few seconds.
TEST(TextFileReader, HugeBlankFileStreams) {
    ScratchFolder folder;
    const std::string path = folder.file("huge.dat");
    // 200 MiB, or 209,715,200 characters of code 0, which the reader takes as blanks.
    const off_t size = 200LL * 1024 * 1024;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0); // a sparse file of code-0 characters
    ::close(fd);
    EXPECT_EQ(readInstanceSeed(path), 0);

    // O_APPEND makes the write start after the blanks; without it the three bytes would land at
    // the start, and the number would be found without reading through the file.
    const int append = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(append, 0);
    ASSERT_EQ(::write(append, " 77", 3), 3);
    ::close(append);
    EXPECT_EQ(readInstanceSeed(path), 77);
}

} // namespace lrp
