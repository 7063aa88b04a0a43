// Putting an export in place: the csv folder's files go in together or not
// at all.
#include "export/export_writer.hpp"
#include "files/failing_disk.hpp"
#include "files/ordinary_user.hpp"
#include "files/scratch_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lrp::exporting {

namespace {

using test_support::failureText;
using test_support::readAll;
using test_support::ScratchFolder;

const std::map<std::string, std::string> kFiles{{"a.csv", "a\n1\n"},
                                                {"b.csv", std::string(4000, 'b')}};

} // namespace

TEST(CsvFolder, WrittenWholeIntoANewOrAnExistingFolder) {
    ScratchFolder folder;
    writeFilesTogether(folder.file("new"), kFiles);
    EXPECT_EQ(readAll(folder.file("new/a.csv")), "a\n1\n");
    EXPECT_EQ(readAll(folder.file("new/b.csv")), kFiles.at("b.csv"));

    std::filesystem::create_directory(folder.file("old"));
    folder.write("old/a.csv", "stale");
    // A file that is not among the tables must survive: the export replaces tables by name and
    // does not clear the folder.
    folder.write("old/notes.txt", "mine");
    writeFilesTogether(folder.file("old"), kFiles);
    EXPECT_EQ(readAll(folder.file("old/a.csv")), "a\n1\n");
    EXPECT_EQ(readAll(folder.file("old/notes.txt")), "mine");
    // Only the two target folders remain, so a temporary entry left beside them would fail here.
    EXPECT_EQ(folder.listing(), "new;old;");
}

TEST(CsvFolder, FailureLeavesNothingHalfWritten) {
    ScratchFolder folder;
    folder.write("file", "x");
    std::filesystem::create_directory(folder.file("old"));
    folder.write("old/a.csv", "stale");
    struct Case {
        const char* what;
        std::string target;
        std::string message;
    };
    const Case cases[] = {
        {"missing parent", folder.file("none/city"),
         "Chemin d'accès introuvable : " + folder.file("none/city")},
        {"a file in the way", folder.file("file"),
         "Chemin d'accès introuvable : " + folder.file("file")},
    };
    // Neither target can become a folder: "none" is not created on the way to "none/city", and
    // "file" is a plain file. The message names the target itself, not a table inside it.
    for (const Case& c : cases)
        EXPECT_EQ(failureText([&] { writeFilesTogether(c.target, kFiles); }), c.message) << c.what;

    {
        const test_support::FileSizeLimit fullDisk(1000); // b.csv cannot be written
        EXPECT_EQ(failureText([&] { writeFilesTogether(folder.file("new"), kFiles); }),
                  "Disque plein : " + folder.file("new/b.csv"));
        EXPECT_EQ(failureText([&] { writeFilesTogether(folder.file("old"), kFiles); }),
                  "Disque plein : " + folder.file("old/b.csv"));
    }
    // "new" did not exist before the failed export and must not exist after it, not even empty or
    // holding the a.csv that did fit.
    EXPECT_EQ(folder.listing(), "file;old;");
    EXPECT_EQ(readAll(folder.file("old/a.csv")), "stale");
    // Counts the entries of "old": one is the stale a.csv alone, without a temporary file next to
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("old")), {}), 1);

    // A table that cannot be replaced (a folder in its place) is found before
    // the others are: none changes.
    std::filesystem::create_directory(folder.file("old/b.csv"));
    EXPECT_EQ(failureText([&] { writeFilesTogether(folder.file("old"), kFiles); }),
              "Accès au fichier refusé : " + folder.file("old/b.csv"));
    EXPECT_EQ(readAll(folder.file("old/a.csv")), "stale");
    // The two entries are a.csv and the folder named b.csv.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("old")), {}), 2);
}

// As for a single file: a table the user may not write is refused, one the
// user may write keeps its mode.
TEST(CsvFolder, ReplacedTablesFollowTheSingleFileRules) {
    // The superuser may write a file whatever its mode, so the refusal can only be seen as an
    // ordinary user. The findings come back joined in one string, which is compared outside.
    const auto outcome = test_support::asOrdinaryUser([] {
        ScratchFolder folder;
        writeFilesTogether(folder.file("out"), kFiles);
        ::chmod(folder.file("out/a.csv").c_str(), 0600);
        ::chmod(folder.file("out/b.csv").c_str(), 0444);
        // a.csv (0600) is writable and b.csv (0444) is not, so the refusal of b.csv has to hold
        // back a.csv too; `before` reads that.
        const std::string failure = failureText([&] {
            writeFilesTogether(folder.file("out"), {{"a.csv", "new"}, {"b.csv", "new"}});
        });
        ::chmod(folder.file("out/b.csv").c_str(), 0644);
        const std::string before = readAll(folder.file("out/a.csv"));
        writeFilesTogether(folder.file("out"), {{"a.csv", "new"}, {"b.csv", "new"}});
        struct stat info {};
        ::stat(folder.file("out/a.csv").c_str(), &info);
        // The path after " : " lies in a scratch folder, so only the start of the message is kept.
        // The mask 0777 drops the file type bits; std::to_string prints the mode in decimal, 0600
        // as 384, on both sides of the comparison.
        return failure.substr(0, failure.find(" : ")) + "|" + before + "|" +
               std::to_string(info.st_mode & 0777);
    });
    if (!outcome) GTEST_SKIP() << "no user without the right to write every file";
    EXPECT_EQ(*outcome, "Accès au fichier refusé|a\n1\n|" + std::to_string(0600));
}

TEST(ExportFormat, NamesAreExact) {
    EXPECT_EQ(exportFormatNamed("graphml"), ExportFormat::GraphMl);
    EXPECT_EQ(exportFormatNamed("csv"), ExportFormat::Csv);
    // Case and spaces count, and an unknown or empty name gives an empty optional instead of a
    // default format.
    for (const char* name : {"JSON", "xml", "", "geo json"})
        EXPECT_FALSE(exportFormatNamed(name).has_value()) << name;
    EXPECT_EQ(exportFormatNames(), "json, nearp, graphml, geojson, csv");
}

} // namespace lrp::exporting
