/*
 * Runs the atomic writers on real files in scratch folders and compares contents, modes and folder
 * listings afterwards; a temporary file left behind shows as an extra name in the listing. Tests
 * that depend on permissions run their action as an ordinary user, since root passes most mode
 * checks, and skip where there is no such user. The umask and the file size limit belong to the
 * whole process, so the tests that change them put them back and must not run beside others in
 * threads.
 */
#include "failing_disk.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "ordinary_user.hpp"
#include "scratch_folder.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lrp {

using test_support::asOrdinaryUser;
using test_support::failureText;
using test_support::FileSizeLimit;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

// The permission bits with setuid, setgid and sticky, without the file type. The zeroed struct
// makes a path that cannot be examined read as 0. Links are followed.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Writes "new" over a file holding "old" with the given file and folder
// modes; reports the failure, the contents and mode after, and the listing.
std::string replaceWithModes(mode_t fileMode, mode_t folderMode) {
    ScratchFolder folder;
    // Written before the modes change: a folder at 0500 would no longer let an ordinary user
    // create the file.
    const std::string target = folder.write("city.dat", "old");
    ::chmod(target.c_str(), fileMode);
    ::chmod(folder.path().c_str(), folderMode);
    // The error comes back as text, not as an exception, so the folder gets its 0700 back before
    // it is read, listed and removed.
    const std::string failure = failureText([&] { writeBytesAtomically(target, "new"); });
    ::chmod(folder.path().c_str(), 0700);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", modeOf(target));
    // Cuts the path off the message, since the scratch folder's name is not part of the expected
    // text. "no failure" has no " : ", so find gives npos and substr keeps it whole. A replaced
    // file at 0604 gives "no failure|new|0604|city.dat;".
    return failure.substr(0, failure.find(" : ")) + "|" + readAll(target) + "|" + mode + "|" +
           folder.listing();
}

} // namespace

TEST(AtomicWrite, PermissionsOfTheFileAndItsFolder) {
    struct Case {
        mode_t file, folder;
        const char* outcome; // failure | contents | mode | listing
    };
    const Case cases[] = {
        {0444, 0700, "Accès au fichier refusé|old|0444|city.dat;"}, // read-only file
        {0640, 0500, "no failure|new|0640|city.dat;"}, // folder without write: in place
        {0604, 0700, "no failure|new|0604|city.dat;"}, // replaced, keeps its mode
    };
    for (const Case& c : cases) {
        // The whole case runs as the ordinary user, creation of the scratch folder included, so
        // that user owns the file and may change its mode.
        const auto outcome = asOrdinaryUser([&] { return replaceWithModes(c.file, c.folder); });
        if (!outcome) GTEST_SKIP() << "no user without the right to write every file";
        EXPECT_EQ(*outcome, c.outcome) << std::oct << c.file << " in " << c.folder;
    }
}

// A file without any write permission is the user's word that it must stay:
// refused for whoever runs, root included, its bytes and mode kept.
TEST(AtomicWrite, ReadOnlyFileIsRefusedEvenForRoot) {
    ScratchFolder folder;
    const std::string target = folder.write("scores.csv", "old");
    ::chmod(target.c_str(), 0444);
    // The single and the group writer must both refuse. In the group the read-only file comes
    // second, so an "other.csv" in the listing would mean the first file was put in place too
    // early.
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { writeBytesAtomically(target, "new"); },
             [&] {
                 writeFilesAtomically({{folder.file("other.csv"), "x"}, {target, "new"}});
             }}) {
        EXPECT_NE(failureText(write), "no failure");
        EXPECT_EQ(readAll(target), "old");
        EXPECT_EQ(modeOf(target), 0444u);
        EXPECT_EQ(folder.listing(), "scores.csv;");
    }
}

// What a killed writer leaves is known by its name, and nothing else is.
TEST(AtomicWrite, TemporaryNamesAreKnown) {
    // A known name is a dot, the target's full name, a dash, six characters and the target's
    // extension again: "results.csv" gives ".results.csv-a1B2c3.csv".
    for (const char* name : {".results.csv-a1B2c3.csv", ".manifest.json-XXXXXX.json"})
        EXPECT_TRUE(isAtomicTemporaryName(name)) << name;
    // Near misses: "a1B2c" is one character short, and ".json" at the end does not match the
    // ".csv" of the name inside.
    for (const char* name : {"results.csv", ".results.csv", ".results.csv-a1B2c.csv",
                             ".results.csv-a1B2c3.json", ".notes-abcdef", ".a-b1c2d3.csv"})
        EXPECT_FALSE(isAtomicTemporaryName(name)) << name;
}

TEST(AtomicWrite, NewFileTakesTheUmaskWithoutChangingIt) {
    ScratchFolder folder;
    // With mask 027 a new file gets 0666 & ~027 = 0640.
    const mode_t previous = ::umask(027);
    writeBytesAtomically(folder.file("a.dat"), "x");
    writeFileAtomically(folder.file("b.dat"), [](const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("x", file);
        std::fclose(file);
    });
    // umask can be read only by setting it, so the call that restores the old mask also returns
    // the one in force after both writes.
    const mode_t during = ::umask(previous);
    EXPECT_EQ(during, 027u);
    EXPECT_EQ(modeOf(folder.file("a.dat")), 0640u);
    EXPECT_EQ(modeOf(folder.file("b.dat")), 0640u);
}

TEST(AtomicWrite, CreatesAndReplaces) {
    ScratchFolder folder;
    const std::string target = folder.file("city.dat");
    writeBytesAtomically(target, "first\r\n");
    EXPECT_EQ(readAll(target), "first\r\n");
    // Reads the mask by setting it and at once putting it back. With the common 022 the new file
    // must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(target), 0666 & ~mask);

    ::chmod(target.c_str(), 0640);
    // The second write finds a file at 0640 and must keep that mode instead of taking the one the
    // umask gives.
    writeBytesAtomically(target, "second");
    EXPECT_EQ(readAll(target), "second");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(folder.listing(), "city.dat;");
}

TEST(AtomicWrite, MissingFolder) {
    ScratchFolder folder;
    const std::string target = folder.file("missing/city.dat");
    EXPECT_EQ(failureText([&] { writeBytesAtomically(target, "x"); }),
              "Chemin d'accès introuvable : " + target);
    // An empty listing shows that the missing folder was not created on the way.
    EXPECT_EQ(folder.listing(), "");
}

TEST(AtomicWrite, DirectoryInPlaceOfTheTarget) {
    ScratchFolder folder;
    const std::string target = folder.file("city.dat");
    folder.write("keep", "");
    std::filesystem::create_directory(target);
    // With a file inside, a folder that was emptied or replaced would show in the last check.
    folder.write("city.dat/inside", "kept");
    EXPECT_EQ(failureText([&] { writeBytesAtomically(target, "x"); }),
              "Accès au fichier refusé : " + target);
    EXPECT_EQ(folder.listing(), "city.dat;keep;");
    EXPECT_EQ(readAll(target + "/inside"), "kept");
}

TEST(AtomicWrite, FullDiskLeavesTheOldFile) {
    ScratchFolder folder;
    const std::string target = folder.write("city.dat", "old contents");
    std::string failure;
    {
        // The limit holds for every file the process writes, a redirected test log included, so
        // the block ends before the checks. 5000 bytes against 100 cannot fit.
        FileSizeLimit limit(100);
        failure = failureText([&] { writeBytesAtomically(target, std::string(5000, 'x')); });
    }
    EXPECT_EQ(failure, "Disque plein : " + target);
    EXPECT_EQ(readAll(target), "old contents");
    EXPECT_EQ(folder.listing(), "city.dat;");
}

TEST(AtomicWrite, WriterGetsAHiddenNameWithTheSameExtension) {
    ScratchFolder folder;
    const std::string target = folder.file("picture.Bmp");
    writeFileAtomically(target, [&](const std::string& temp) {
        // The temporary file must lie in the target's own folder, because a rename works only
        // within one file system. Its extension is the target's, case included, so a writer that
        // picks its format by extension picks the right one.
        EXPECT_EQ(std::filesystem::path(temp).parent_path(), folder.path());
        EXPECT_EQ(std::filesystem::path(temp).extension(), ".Bmp");
        EXPECT_EQ(std::filesystem::path(temp).filename().string().front(), '.');
        std::ofstream(temp, std::ios::binary) << "BM";
    });
    EXPECT_EQ(readAll(target), "BM");
    EXPECT_EQ(folder.listing(), "picture.Bmp;");
}

TEST(AtomicWrite, FailingWriterLeavesNothingBehind) {
    ScratchFolder folder;
    const std::string target = folder.write("picture.jpg", "old");
    EXPECT_THROW(writeFileAtomically(target,
                                     [](const std::string& temp) {
                                         // The temporary file already exists and has contents when
                                         // the writer throws; the error must reach the caller with
                                         // its type and the file must go.
                                         std::ofstream(temp) << "half";
                                         throw InputOutputError("codec failed");
                                     }),
                 InputOutputError);
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(folder.listing(), "picture.jpg;");
}

// The temporary file has the replaced file's mode from its creation: a
// private file is never readable by others while it is written.
TEST(AtomicWrite, TemporaryFileHasTheFinalModeFromTheStart) {
    ScratchFolder folder;
    const std::string target = folder.write("private.dat", "old");
    ::chmod(target.c_str(), 0600);
    mode_t during = 0;
    writeFileAtomically(target, [&](const std::string& temp) {
        // Taken before the writer's first byte. The stream below opens the existing file, which
        // leaves its mode alone.
        during = modeOf(temp);
        std::ofstream(temp, std::ios::binary) << "new";
    });
    EXPECT_EQ(during, 0600u);
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(readAll(target), "new");
}

// A group of files: every target checked and every file written before
// any is put in place, so none changes when one cannot be written.
TEST(AtomicWrite, GroupIsAllOrNothing) {
    struct Case {
        const char* name;
        std::function<void(const ScratchFolder&)> spoil; // makes one write fail
        const char* failure;                             // placed English text, after the folder
    };
    // All three cases offer 5000 bytes for b.json under a limit of 1000. The last two still expect
    // the message about their target, which shows that targets are checked before anything is
    // written.
    const Case cases[] = {
        {"second too large for the disk", [](const ScratchFolder&) {},
         "b.json: the file would exceed the largest size allowed"},
        {"second target a folder",
         [](const ScratchFolder& f) {
             std::filesystem::remove(f.file("b.json"));
             std::filesystem::create_directory(f.file("b.json"));
         },
         "b.json: is a folder, not a file"},
        {"second target a link to the first",
         [](const ScratchFolder& f) {
             std::filesystem::remove(f.file("b.json"));
             std::filesystem::create_symlink(f.file("a.txt"), f.file("b.json"));
         },
         "b.json: is the same file as <folder>a.txt, and both cannot be written"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("a.txt", "old a");
        folder.write("b.json", "old b");
        c.spoil(folder);
        // Taken after the spoiling, since the spoiled folder is the state that must survive.
        const std::string listing = folder.listing();
        // Stays "written" if nothing is thrown, so a write that wrongly succeeds fails the
        // comparison below.
        std::string failure = "written";
        {
            FileSizeLimit limit(1000); // room for the text, not for the JSON
            try {
                writeFilesAtomically({{folder.file("a.txt"), "new a"},
                                      {folder.file("b.json"), std::string(5000, 'b')}});
            } catch (const InputOutputError& e) {
                failure = placedEnglishText(e);
            }
        }
        // Puts the scratch folder before the leading "b.json"; the link case names the folder a
        // second time, as the eight characters "<folder>", replaced next.
        std::string expected = folder.file(c.failure);
        if (const auto at = expected.find("<folder>"); at != std::string::npos)
            expected.replace(at, 8, folder.file(""));
        EXPECT_EQ(failure, expected) << c.name;
        EXPECT_EQ(readAll(folder.file("a.txt")), "old a") << c.name;
        EXPECT_EQ(folder.listing(), listing) << c.name << ": no temporary file stays";
    }
}

TEST(AtomicWrite, GroupKeepsEachFilesMode) {
    ScratchFolder folder;
    ::chmod(folder.write("a.txt", "old").c_str(), 0640);
    // One group that both replaces a file and creates another: a.txt exists at 0640, b.json does
    // not.
    writeFilesAtomically({{folder.file("a.txt"), "new a"}, {folder.file("b.json"), "new b"}});
    EXPECT_EQ(readAll(folder.file("a.txt")), "new a");
    EXPECT_EQ(readAll(folder.file("b.json")), "new b");
    EXPECT_EQ(modeOf(folder.file("a.txt")), 0640u);
    EXPECT_EQ(folder.listing(), "a.txt;b.json;");
}

// A rename refused half-way (a sticky folder's file of another owner, which
// the user may write but not replace): the file already replaced is put back.
TEST(AtomicWrite, GroupUndoesARenameWhenALaterOneFails) {
    ScratchFolder folder;
    // Both folders let anyone write, but in the sticky one (01777) only the owner of the file or
    // of the folder, or root, may rename over a file. The files are made here by the user running
    // the tests, so the ordinary user below is a stranger to them.
    const std::string first = folder.file("first"), sticky = folder.file("sticky");
    std::filesystem::create_directory(first);
    std::filesystem::create_directory(sticky);
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(first.c_str(), 0777);
    ::chmod(sticky.c_str(), 01777);
    ::chmod(folder.write("first/a.txt", "old a").c_str(), 0666);
    ::chmod(folder.write("sticky/b.json", "old b").c_str(), 0666);
    const auto outcome = asOrdinaryUser([&] {
        // Root is not bound by the sticky bit, so both renames would succeed and the case would
        // show nothing; the word "root" turns into a skip.
        if (::geteuid() == 0) return std::string("root");
        const std::string failure = failureText([&] {
            // The order matters: a.txt goes first and can be replaced, then b.json is refused.
            // "old a" afterwards therefore comes from the undoing.
            writeFilesAtomically({{first + "/a.txt", "new a"}, {sticky + "/b.json", "new b"}});
        });
        return failure.substr(0, failure.find(" : ")) + "|" + readAll(first + "/a.txt") + "|" +
               readAll(sticky + "/b.json");
    });
    ::chmod(folder.path().c_str(), 0700);
    if (!outcome || *outcome == "root") GTEST_SKIP() << "no user to whom the sticky bit applies";
    EXPECT_EQ(*outcome, "Accès au fichier refusé|old a|old b");
    // One entry in each folder is the original file alone, with no temporary or saved copy beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sticky), {}), 1);
}

} // namespace lrp
