// The pending file a table's change goes through: it reads back what it
// wrote, and a planted or damaged one is refused by name (the next run
// writes nothing from it), never written outside the plans folder.
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "reference/best_known.hpp"
#include "reference/table_group.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

// A table with a header and no rows, the smallest one the table's reader accepts.
const std::string kTable = std::string(kBestKnownHeader) + "\n";

TEST(PendingChange, ReadsBackWhatItWritesAndRefusesWhatItDidNotWrite) {
    // The three entries cover a plan text with line breaks inside it, a name without contents and
    // a JSON plan. Comparing the whole change shows that their order and the missing contents
    // survive the round trip.
    const TableChange change{
        "bk.csv",
        kTable,
        "plans",
        {{"a.txt", "1\n1 1\n1 2 1\n"}, {"b.txt", std::nullopt}, {"a.json", "{}"}}};
    const std::string text = formatPendingChange(change);
    EXPECT_EQ(parsePendingChange(text, "p", "bk.csv", "plans"), change);

    // After this first line each entry is a name, a space, a size in bytes, a line break, that
    // many bytes and a closing line break. The table comes last in the same form, so its size
    // counts the header and its line break but not the closing one.
    const std::string head = "lrpcity best-known change 1\n";
    const std::string table = "table " + std::to_string(kTable.size()) + "\n" + kTable + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"another file", "instance,cost\n", "expected the first line"},
        {"a folder in a name", head + "../x.txt 2\nab\n" + table, "unexpected entry \"../x.txt\""},
        {"a hidden name", head + ".x.txt 2\nab\n" + table, "unexpected entry \".x.txt\""},
        {"not a plan", head + "x.sh 2\nab\n" + table, "unexpected entry \"x.sh\""},
        {"a size past the end", head + "x.txt 99999\nab\n" + table, "expected the size of"},
        {"a size too short", head + "x.txt 1\nab\n" + table, "an entry runs past its size"},
        {"no table", head + "x.txt 2\nab\n", "expected the table's entry last"},
        {"a table its reader refuses", head + "table 6\nx,y,z\n\n", "p:1: expected the header"},
        {"the table removed", head + "table -\n\n", "the table cannot be removed"},
    };
    for (const auto& c : cases) {
        try {
            parsePendingChange(c.text, "p", "bk.csv", "plans");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST(PendingChange, APlantedPendingFileWritesNothing) {
    test_support::ScratchFolder folder;
    std::filesystem::create_directories(folder.file("ref"));
    folder.write("ref/bk.csv", kTable);
    // Taken from ref/plans, "../../evil.txt" leads to the top of the scratch folder, which is
    // where the check below looks for it.
    folder.write("ref/bk.csv.pending", "lrpcity best-known change 1\n../../evil.txt 2\nab\n");
    EXPECT_THROW(finishPendingChange(folder.file("ref/bk.csv"), folder.file("ref/plans")),
                 InputOutputError);
    EXPECT_FALSE(std::filesystem::exists(folder.file("evil.txt")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("ref/bk.csv.pending"))) << "left to look at";
}

} // namespace
} // namespace lrp::reference
