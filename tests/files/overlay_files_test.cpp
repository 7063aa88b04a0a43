/*
 * Covers the two readers of overlay files: ReadSolutionFile fills route tables and ReadSectorsFile
 * fills sector tables. Both store values while they read and do not clear the tables first, so
 * after a failure the earlier values are in place and older ones remain beyond them. A file that
 * ends early supplies zeros, while a word in place of a number or a count over a limit throws.
 * Rows and entries are counted from 1, and the stored counts say how much of a table is valid.
 */
#include "files/overlay_files.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "scratch_folder.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace lrp {

using test_support::ScratchFolder;

namespace {

std::string fixture(const std::string& name) {
    return test_support::testData() + "/" + name;
}

// Trusts the stored length, so it fits only rows that were read completely: after a refused route
// the length can be larger than the row.
std::vector<int32_t> route(const SolutionTables& t, int r) {
    std::vector<int32_t> nodes;
    for (int j = 1; j <= t.RouteLen[r]; ++j)
        nodes.push_back(t.Route[r][j]);
    return nodes;
}

std::vector<int> sector(const SectorTables& t, int k) {
    std::vector<int> arcs;
    for (int j = 1; j <= t.SectorSize[k]; ++j)
        arcs.push_back(t.SectorArcs[k][j]);
    return arcs;
}

using Nodes = std::vector<int32_t>;
using ArcList = std::vector<int>;

} // namespace

class SolutionFile : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so marks that one test leaves in the tables
    // are not seen by another.
    std::unique_ptr<SolutionTables> tables = std::make_unique<SolutionTables>();
};

TEST_F(SolutionFile, ReadsTheExample) {
    ReadSolutionFile(*tables, fixture("solutions/example.txt"));
    EXPECT_EQ(tables->NbRoutes, 2);
    EXPECT_EQ(route(*tables, 1), (Nodes{1, 5, 9, 1}));
    EXPECT_EQ(route(*tables, 2), (Nodes{1, 7, 1}));
}

// Blank header, blank lines before a count, nodes over several lines, words
// after numbers, unchecked node numbers, and a zero count skipping a line.
TEST_F(SolutionFile, FreeLayout) {
    ReadSolutionFile(*tables, fixture("solutions/free_layout.txt"));
    EXPECT_EQ(tables->NbRoutes, 2);
    EXPECT_EQ(route(*tables, 1), (Nodes{1, -5, 999, 1, 7}));
    EXPECT_EQ(tables->RouteLen[2], 0);
}

TEST_F(SolutionFile, EarlyEndReadsZeros) {
    ReadSolutionFile(*tables, fixture("solutions/early_end.txt"));
    EXPECT_EQ(tables->NbRoutes, 3);
    // The second node lies past the end of the file and is stored as 0, as are the lengths of the
    // two routes after it.
    EXPECT_EQ(route(*tables, 1), (Nodes{5, 0}));
    EXPECT_EQ(tables->RouteLen[2], 0);
    EXPECT_EQ(tables->RouteLen[3], 0);
}

TEST_F(SolutionFile, OlderRowsStayAndFailuresKeepWhatWasStored) {
    // Marks put in before the reading, to tell a slot that was written from one left alone.
    tables->Route[1][2] = 123;
    tables->RouteLen[3] = 9;
    EXPECT_THROW(ReadSolutionFile(*tables, fixture("solutions/not_a_number.txt")),
                 NumberFormatError);
    // The counts and the first node were stored before the word that is not a number was met, so
    // slot 2 still holds the mark.
    EXPECT_EQ(tables->NbRoutes, 2);
    EXPECT_EQ(tables->RouteLen[1], 3);
    EXPECT_EQ(tables->Route[1][1], 5);
    EXPECT_EQ(tables->Route[1][2], 123);

    ScratchFolder folder;
    ReadSolutionFile(*tables, folder.write("zero.txt", "0\r\n"));
    EXPECT_EQ(tables->NbRoutes, 0);
    // No route was read, so the old length in row 3 stays; rows beyond NbRoutes mean nothing.
    EXPECT_EQ(tables->RouteLen[3], 9);

    EXPECT_THROW(ReadSolutionFile(*tables, folder.file("missing.txt")), InputOutputError);
    EXPECT_EQ(tables->NbRoutes, 0);
}

TEST_F(SolutionFile, MoreThanFiftyRoutes) {
    std::string text = "51\r\n";
    for (int r = 1; r <= 51; ++r)
        text += "route\r\n1\r\n" + std::to_string(r) + "\r\n";
    ScratchFolder folder;
    EXPECT_THROW(ReadSolutionFile(*tables, folder.write("s.txt", text)), RangeError);
    // The count is stored as it stands in the file and is not refused at once: the first 50 routes
    // are read, and the 51st throws.
    EXPECT_EQ(tables->NbRoutes, 51);
    EXPECT_EQ(route(*tables, 50), (Nodes{50}));
}

TEST_F(SolutionFile, RouteOfMoreThan441Nodes) {
    std::string text = "1\r\nroute\r\n442\r\n";
    for (int j = 1; j <= 442; ++j)
        text += std::to_string(j) + " ";
    ScratchFolder folder;
    EXPECT_THROW(ReadSolutionFile(*tables, folder.write("s.txt", text)), RangeError);
    // The length over the limit is already stored, so the check below reads slot 441 directly;
    // route() would run on to slot 442.
    EXPECT_EQ(tables->RouteLen[1], 442);
    EXPECT_EQ(tables->Route[1][441], 441);
}

class SectorsFile : public ::testing::Test {
protected:
    // At 50 sectors of 3200 arcs with 16 bits each, the arc table alone takes 320,000 bytes, which
    // is better kept off the stack.
    std::unique_ptr<SectorTables> tables = std::make_unique<SectorTables>();
};

TEST_F(SectorsFile, ReadsTheExample) {
    ReadSectorsFile(*tables, fixture("sectors/example.txt"));
    EXPECT_EQ(tables->SectorsInstanceName, "INSTANCE A");
    EXPECT_EQ(tables->NbSectors, 2);
    EXPECT_EQ(sector(*tables, 1), (ArcList{14, 15}));
    EXPECT_EQ(sector(*tables, 2), (ArcList{40}));
}

// The name line unchanged; a sector of size 0 takes no line; words after
// numbers and blank lines before them are skipped.
TEST_F(SectorsFile, NameKeptAndEmptySector) {
    ReadSectorsFile(*tables, fixture("sectors/zero_size.txt"));
    // The blanks around the name are part of it and are not trimmed.
    EXPECT_EQ(tables->SectorsInstanceName, "  city.dat ");
    EXPECT_EQ(tables->NbSectors, 3);
    EXPECT_EQ(sector(*tables, 1), (ArcList{5}));
    EXPECT_EQ(tables->SectorSize[2], 0);
    EXPECT_EQ(sector(*tables, 3), (ArcList{6, 7}));
}

TEST_F(SectorsFile, EmptyNameAndNoSectorsStoresTheNameOnly) {
    tables->SectorSize[1] = 4;
    ReadSectorsFile(*tables, fixture("sectors/empty_name.txt"));
    EXPECT_EQ(tables->SectorsInstanceName, "");
    EXPECT_EQ(tables->NbSectors, 0);
    EXPECT_EQ(tables->SectorSize[1], 4);
}

TEST_F(SectorsFile, EarlyEndReadsZeros) {
    // A mark that must be overwritten: arcs missing at the end of the file are stored as 0, not
    // skipped.
    tables->SectorArcs[1][2] = 9;
    ReadSectorsFile(*tables, fixture("sectors/early_end.txt"));
    EXPECT_EQ(tables->NbSectors, 2);
    EXPECT_EQ(sector(*tables, 1), (ArcList{0, 0, 0}));
    EXPECT_EQ(tables->SectorSize[2], 0);
}

// Arc numbers must fit the 16-bit arc table: no silent wrap-around.
TEST_F(SectorsFile, ArcNumbersOutside16BitsAreRangeErrors) {
    EXPECT_THROW(ReadSectorsFile(*tables, fixture("sectors/arc_beyond_16_bits.txt")), RangeError);
    // 65535 is the largest number that fits and is stored; the arc after it throws before its slot
    // is written.
    EXPECT_EQ(tables->SectorArcs[1][1], 65535);
    EXPECT_EQ(tables->SectorArcs[1][2], 0);
    EXPECT_THROW(ReadSectorsFile(*tables, fixture("sectors/negative_arc.txt")), RangeError);
}

// The sizes of the sectors stand together before the first arc, so these lines are read as sizes 1
// to 51. Sizes 1 to 50 are stored and the 51st throws before any arc is needed.
TEST_F(SectorsFile, MoreThanFiftySectors) {
    std::string text = "n\r\n51\r\n";
    for (int k = 1; k <= 51; ++k)
        text += std::to_string(k) + "\r\n";
    ScratchFolder folder;
    EXPECT_THROW(ReadSectorsFile(*tables, folder.write("s.txt", text)), RangeError);
    EXPECT_EQ(tables->NbSectors, 51);
    EXPECT_EQ(tables->SectorSize[50], 50);
}

TEST_F(SectorsFile, SectorOfMoreThan3200Arcs) {
    std::string text = "n\r\n1\r\n3201\r\n";
    for (int j = 1; j <= 3201; ++j)
        text += std::to_string(j) + "\r\n";
    ScratchFolder folder;
    EXPECT_THROW(ReadSectorsFile(*tables, folder.write("s.txt", text)), RangeError);
    // The arcs up to the limit are stored before the 3201st is refused.
    EXPECT_EQ(tables->SectorArcs[1][3200], 3200);
}

TEST_F(SectorsFile, WordWhereANumberIsExpected) {
    ScratchFolder folder;
    EXPECT_THROW(ReadSectorsFile(*tables, folder.write("s.txt", "n\r\ntwo\r\n")),
                 NumberFormatError);
    // The name comes first in the file, so it is already stored when the count turns out to be a
    // word.
    EXPECT_EQ(tables->SectorsInstanceName, "n");
}

// The window shows the run-time's range error; the command line says which
// limit, at which line of which file.
TEST(OverlayFiles, LimitsAreNamedWithFileAndLine) {
    struct Case {
        const char* name;
        std::string bytes;
        bool sectors;
        const char* failure; // after the path
    };
    std::string routes51 = "51\r\n", sectors51 = "n\r\n51\r\n", arcs3201 = "n\r\n1\r\n3201\r\n";
    for (int r = 1; r <= 51; ++r)
        routes51 += "route\r\n1\r\n" + std::to_string(r) + "\r\n";
    for (int k = 1; k <= 51; ++k)
        sectors51 += std::to_string(k) + "\r\n";
    for (int j = 1; j <= 3201; ++j)
        arcs3201 += std::to_string(j) + "\r\n";
    std::string nodes442 = "1\r\nroute\r\n442\r\n";
    for (int j = 1; j <= 442; ++j)
        nodes442 += std::to_string(j) + " ";
    const Case cases[] = {
        {"51 routes", routes51, false, ":1: the file counts 51 routes; a solution has at most 50"},
        {"442 nodes", nodes442, false, ":3: route 1 has 442 nodes; a route has at most 441"},
        {"51 sectors", sectors51, true, ":2: the file counts 51 sectors; at most 50 can be read"},
        {"3201 arcs", arcs3201, true, ":3: sector 1 has 3201 arcs; a sector has at most 3200"},
        {"arc 65536", "n\r\n1\r\n1\r\n\r\n65536 x\r\n", true,
         ":5: an arc number must lie between 0 and 65535"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.write("f.txt", c.bytes);
        // New tables for each case, so that nothing stored before one failure reaches the next
        // case.
        auto solution = std::make_unique<SolutionTables>();
        auto sectors = std::make_unique<SectorTables>();
        std::string failure = "read";
        try {
            if (c.sectors)
                ReadSectorsFile(*sectors, path);
            else
                ReadSolutionFile(*solution, path);
        } catch (const RangeError& e) {
            failure = placedEnglishText(e);
            // The detailed English travels beside the run-time's text and does not replace it.
            EXPECT_STREQ(e.what(), kRangeErrorText) << c.name;
        }
        EXPECT_EQ(failure, path + c.failure) << c.name;
    }
}

} // namespace lrp
