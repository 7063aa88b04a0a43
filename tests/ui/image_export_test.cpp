/*
 * Saves the drawn picture through the bitmap and JPEG buttons and loads the files back to compare
 * them with the window's own image. Answers to the save dialog are queued in the fake environment
 * before each press, and errors are read from its list.
 */
#include "window_fixture.hpp"

#include <QFileInfo>

namespace lrp::test {
namespace {

using ImageExport = WindowTest;

TEST_F(ImageExport, WritesThePictureWithItsOverlaysUnderTheReplacedExtension) {
    openWindow();
    newGraph();
    drawRoute();

    env.saveAnswers.push_back(path("picture.bmp"));
    press("SaveImageAsBmp");
    env.saveAnswers.push_back(path("x.Bmp"));
    press("SaveImageAsJpg");
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    EXPECT_EQ(env.saveFilters, (std::vector<std::string>{"Fichier|*.*", "Fichier|*.*"}));

    const QImage bmp(QString::fromStdString(path("picture.Bmp")));
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), form->picture().size());
    // The route's blue must survive exactly in the bitmap; JPEG is lossy, so for that file only
    // the size is compared.
    EXPECT_EQ(countPixels(bmp, kPureBlue), countPixels(form->picture(), kPureBlue));
    EXPECT_GT(countPixels(bmp, kPureBlue), 0);

    const QImage jpeg(QString::fromStdString(path("x.jpg")));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), form->picture().size());
}

TEST_F(ImageExport, CancelWritesNothingAndAFailureIsReported) {
    openWindow();
    newGraph();
    env.saveAnswers.push_back(std::nullopt);
    press("SaveImageAsBmp");
    // Holds because drawRoute(), which writes tour.txt into this folder, was not called.
    EXPECT_TRUE(QDir(QString::fromStdString(folder.path().string())).isEmpty());
    EXPECT_TRUE(env.errors.empty());

    env.saveAnswers.push_back(path("no/such/folder/picture"));
    press("SaveImageAsJpg");
    EXPECT_EQ(env.errors.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("no/such/folder/picture.jpg"))));
}

} // namespace
} // namespace lrp::test
