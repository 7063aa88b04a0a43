#include "failing_disk.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "scratch_folder.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lrp {

using test_support::failureText;
using test_support::FileSizeLimit;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(AtomicWrite, CreatesAndReplaces) {
    ScratchFolder folder;
    const std::string target = folder.file("city.dat");
    writeBytesAtomically(target, "first\r\n");
    EXPECT_EQ(readAll(target), "first\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(target), 0666 & ~mask);

    ::chmod(target.c_str(), 0640);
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
    EXPECT_EQ(folder.listing(), "");
}

TEST(AtomicWrite, DirectoryInPlaceOfTheTarget) {
    ScratchFolder folder;
    const std::string target = folder.file("city.dat");
    folder.write("keep", "");
    std::filesystem::create_directory(target);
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
                                         std::ofstream(temp) << "half";
                                         throw InputOutputError("codec failed");
                                     }),
                 InputOutputError);
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(folder.listing(), "picture.jpg;");
}

} // namespace lrp
