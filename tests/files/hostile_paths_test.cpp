// Whatever the user points the readers and writers at: each answers with its
// message and changes nothing else. Reads keep the tables as they were;
// writes keep the old file, the node in the way and the folder's contents.
#include "failing_disk.hpp"
#include "files/atomic_write.hpp"
#include "files/instance_file.hpp"
#include "files/overlay_files.hpp"
#include "model/errors.hpp"
#include "scratch_folder.hpp"

#include <climits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace lrp {

using test_support::failureText;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

// Tables holding a recognisable earlier read.
std::unique_ptr<SolutionTables> earlierSolution() {
    auto t = std::make_unique<SolutionTables>();
    t->NbRoutes = 2;
    t->RouteLen[1] = 3;
    t->Route[1][1] = 7;
    t->Route[2][441] = 9;
    return t;
}
std::unique_ptr<SectorTables> earlierSectors() {
    auto t = std::make_unique<SectorTables>();
    t->SectorsInstanceName = "EARLIER";
    t->NbSectors = 1;
    t->SectorSize[1] = 1;
    t->SectorArcs[1][1] = 12;
    return t;
}

bool sameSolution(const SolutionTables& a, const SolutionTables& b) {
    return std::memcmp(&a, &b, sizeof a) == 0; // plain integers all through
}
bool sameSectors(const SectorTables& a, const SectorTables& b) {
    return a.SectorsInstanceName == b.SectorsInstanceName && a.NbSectors == b.NbSectors &&
           std::memcmp(&a.SectorSize, &b.SectorSize, sizeof a.SectorSize) == 0 &&
           std::memcmp(&a.SectorArcs, &b.SectorArcs, sizeof a.SectorArcs) == 0;
}

struct ReadCase {
    const char* what;
    std::function<std::string(const ScratchFolder&)> path;
    const char* message;
};

} // namespace

// The three readers share one opening: each path gets the same answer from
// each, and a failed open stores nothing. A fifo or an endless device would
// hold the program for ever if it were read.
TEST(HostilePaths, EveryReaderRefusesWhatIsNotAFile) {
    const ReadCase cases[] = {
        {"missing file", [](auto& f) { return f.file("missing.dat"); }, "Fichier introuvable"},
        {"folder", [](auto& f) { return f.path().string(); }, "Accès au fichier refusé"},
        {"path under a regular file", [](auto& f) { return f.write("plain", "1") + "/x.dat"; },
         "Chemin d'accès introuvable"},
        {"fifo",
         [](auto& f) {
             ::mkfifo(f.file("pipe").c_str(), 0600);
             return f.file("pipe");
         },
         "Accès au fichier refusé"},
        {"endless device", [](auto&) { return std::string("/dev/zero"); },
         "Accès au fichier refusé"},
        {"file that fails on reading", [](auto&) { return std::string("/proc/self/mem"); },
         "Erreur de lecture sur disque"},
    };
    for (const ReadCase& c : cases) {
        ScratchFolder folder;
        const std::string path = c.path(folder);
        EXPECT_EQ(failureText([&] { readInstanceSeed(path); }), c.message) << c.what;

        auto solution = earlierSolution();
        EXPECT_EQ(failureText([&] { ReadSolutionFile(*solution, path); }), c.message) << c.what;
        EXPECT_TRUE(sameSolution(*solution, *earlierSolution())) << c.what;

        auto sectors = earlierSectors();
        EXPECT_EQ(failureText([&] { ReadSectorsFile(*sectors, path); }), c.message) << c.what;
        EXPECT_TRUE(sameSectors(*sectors, *earlierSectors())) << c.what;
    }
}

// Bytes that are no text at all stop each reader at its first number.
TEST(HostilePaths, BinaryGarbageIsNotANumber) {
    ScratchFolder folder;
    const std::string garbage("\x7f\x45\x4c\x46\x02\x01\x01\x00\x00\xff\xfe\x03", 12);
    const std::string path = folder.write("garbage.bin", garbage);
    EXPECT_EQ(failureText([&] { readInstanceSeed(path); }), "Saisie numérique incorrecte");

    auto solution = earlierSolution();
    EXPECT_EQ(failureText([&] { ReadSolutionFile(*solution, path); }),
              "Saisie numérique incorrecte");
    EXPECT_TRUE(sameSolution(*solution, *earlierSolution()));

    // The name line takes anything; the count after it is the garbage.
    const std::string sectorsPath = folder.write("garbage.sec", "NAME\r\n" + garbage);
    auto sectors = earlierSectors();
    EXPECT_EQ(failureText([&] { ReadSectorsFile(*sectors, sectorsPath); }),
              "Saisie numérique incorrecte");
    EXPECT_EQ(sectors->SectorsInstanceName, "NAME");
    sectors->SectorsInstanceName = "EARLIER";
    EXPECT_TRUE(sameSectors(*sectors, *earlierSectors()));
}

namespace {

struct WriteCase {
    const char* what;
    // Puts something in the target's place; returns a description of that
    // something to compare after the write.
    std::function<std::string(const ScratchFolder&, const std::string& target)> prepare;
    const char* reason; // the text before " : " and the target
};

// What stands at `path`: its kind and, for a device, its numbers.
std::string nodeAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISCHR(info.st_mode))
        return "device " + std::to_string(major(info.st_rdev)) + "," +
               std::to_string(minor(info.st_rdev));
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISDIR(info.st_mode)) return "folder";
    return "file " + readAll(path);
}

} // namespace

// Renaming over a device would swap the node itself out (a twin of /dev/full
// would become a plain file): anything that is not a regular file is refused
// before a temporary file exists.
TEST(HostilePaths, WritesRefuseToReplaceWhatIsNotARegularFile) {
    const WriteCase cases[] = {
        {"device",
         [](auto&, const std::string& target) {
             if (::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return std::string();
             return nodeAt(target);
         },
         "Accès au fichier refusé"},
        {"fifo",
         [](auto&, const std::string& target) {
             ::mkfifo(target.c_str(), 0600);
             return nodeAt(target);
         },
         "Accès au fichier refusé"},
        {"link to nowhere",
         [](auto& f, const std::string& target) {
             ::symlink(f.file("nowhere.dat").c_str(), target.c_str());
             return nodeAt(target);
         },
         "Chemin d'accès introuvable"},
    };
    for (const WriteCase& c : cases) {
        ScratchFolder folder;
        const std::string target = folder.file("city.dat");
        const std::string before = c.prepare(folder, target);
        if (before.empty()) continue; // no right to make device nodes here
        const std::string listing = folder.listing();
        EXPECT_EQ(failureText([&] { WriteInstanceFile(*Store::create(), 1, target); }),
                  std::string(c.reason) + " : " + target)
            << c.what;
        EXPECT_EQ(nodeAt(target), before) << c.what;
        EXPECT_EQ(folder.listing(), listing) << c.what;
    }
}

TEST(HostilePaths, WritePathUnderARegularFile) {
    ScratchFolder folder;
    const std::string target = folder.write("plain", "kept") + "/city.dat";
    EXPECT_EQ(failureText([&] { WriteInstanceFile(*Store::create(), 1, target); }),
              "Chemin d'accès introuvable : " + target);
    EXPECT_EQ(folder.listing(), "plain;");
    EXPECT_EQ(readAll(folder.file("plain")), "kept");
}

// Saving over a link updates the file it leads to and keeps the link.
TEST(HostilePaths, WritesGoThroughALink) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    const std::string real = folder.write("real/city.dat", "old");
    const std::string link = folder.file("city.dat");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    writeBytesAtomically(link, "new");
    EXPECT_EQ(nodeAt(link), "link");
    EXPECT_EQ(readAll(real), "new");
    EXPECT_EQ(folder.listing(), "city.dat;real;");
    EXPECT_EQ(nodeAt(folder.file("real")), "folder");
    const std::filesystem::directory_iterator inReal(folder.file("real"));
    EXPECT_EQ(std::distance(begin(inReal), end(inReal)), 1); // no temporary file left
}

// Under a name the program chose itself, a link is refused by every writer,
// alone or in a group, and the file it leads to stays as it was.
TEST(HostilePaths, ALinkUnderAChosenNameIsRefused) {
    ScratchFolder folder;
    const std::string real = folder.write("real.dat", "old");
    const std::string link = folder.file("chosen.dat");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    const std::function<void()> writes[] = {
        [&] { writeBytesAtomically(link, "new", AtLink::Refuse); },
        [&] {
            writeFileAtomically(
                link, [](const std::string& temp) { std::ofstream(temp) << "new"; },
                AtLink::Refuse);
        },
        [&] {
            writeFilesAtomically({{folder.file("other.dat"), "new"}, {link, "new"}},
                                 AtLink::Refuse);
        },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "written through the link";
        } catch (const InputOutputError& error) {
            EXPECT_EQ(error.detail(), "is a symbolic link, which is not followed here");
        }
        EXPECT_EQ(readAll(real), "old");
        EXPECT_EQ(nodeAt(link), "link");
        EXPECT_EQ(folder.listing(), "chosen.dat;real.dat;");
    }
}

// A name at the file system's limit still gets its temporary file beside it.
TEST(HostilePaths, LongestNameIsWritten) {
    ScratchFolder folder;
    const std::string name = std::string(NAME_MAX - 4, 'n') + ".dat";
    writeBytesAtomically(folder.file(name), "x");
    EXPECT_EQ(readAll(folder.file(name)), "x");
    EXPECT_EQ(folder.listing(), name + ";");
}

} // namespace lrp
