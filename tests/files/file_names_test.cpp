/*
 * Checks the file name rules on plain strings, with slashes, backslashes and drive colons as
 * separators; the paths need not exist.
 */
#include "files/file_names.hpp"

#include <gtest/gtest.h>

namespace lrp {

// The rule is a plain function pointer, so one table can serve all the extension rules.
struct NameCase {
    const char* chosen;
    std::string (*rule)(const std::string&);
    const char* expected;
};

TEST(FileNames, ExtensionRules) {
    // Only the last extension after the last separator is replaced: "a.b/c.d.e" becomes
    // "a.b/c.d.dat", while "x.y:z" has none after its colon and gains one.
    const NameCase cases[] = {
        {"C:\\data\\city.txt", instanceFileName, "C:\\data\\city.dat"},
        {"C:\\data.old\\city", instanceFileName, "C:\\data.old\\city.dat"},
        {"city.", instanceFileName, "city.dat"},
        {"city.dat", instanceFileName, "city.dat"},
        {"city", instanceFileName, "city.dat"},
        {"a/b.c/d", instanceFileName, "a/b.c/d.dat"},
        {"a.b/c.d.e", instanceFileName, "a.b/c.d.dat"},
        {"D:city", instanceFileName, "D:city.dat"},
        {"x.y:z", instanceFileName, "x.y:z.dat"},
        {"a.sol", solutionFileName, "a.txt"},
        {"a.txt", solutionFileName, "a.txt"},
        {"a", solutionFileName, "a.txt"},
        {"picture.bmp", bmpFileName, "picture.Bmp"},
        {"x.jpg", bmpFileName, "x.Bmp"},
        {"x", bmpFileName, "x.Bmp"},
        {"x.Bmp", jpegFileName, "x.jpg"},
        {"old.files/x", jpegFileName, "old.files/x.jpg"},
        {"old.files\\x", bmpFileName, "old.files\\x.Bmp"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.rule(c.chosen), c.expected) << c.chosen;
}

TEST(FileNames, FileNamePartAfterLastSeparator) {
    EXPECT_EQ(fileNamePart("C:\\data\\city.dat"), "city.dat");
    EXPECT_EQ(fileNamePart("C:city.dat"), "city.dat");
    EXPECT_EQ(fileNamePart("/home/u/runs/city.dat"), "city.dat");
    EXPECT_EQ(fileNamePart("city.dat"), "city.dat");
    EXPECT_EQ(fileNamePart("folder/"), "");
    // The folder part keeps its separator, so folder and name joined give the path again:
    // "/home/u/" and "city.dat".
    EXPECT_EQ(folderPart("/home/u/city.dat"), "/home/u/");
    EXPECT_EQ(folderPart("city.dat"), "");
}

} // namespace lrp
