// Pictures of the window for the documentation. Runs only when
// LRPCITY_SCREENSHOT_DIR names a folder, e.g. under Xvfb (one command line):
//   LRPCITY_SCREENSHOT_DIR=docs QT_QPA_PLATFORM=xcb xvfb-run build/tests/lrpcity_ui_tests
//   --gtest_filter='Screenshot.*'
#include "window_fixture.hpp"

#include <QApplication>
#include <QDir>

namespace lrp::test {
namespace {

using Screenshot = WindowTest;

TEST_F(Screenshot, WindowAfterReadGraph) {
    const QString folder = qEnvironmentVariable("LRPCITY_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "LRPCITY_SCREENSHOT_DIR not set";
    openWindow();
    form->resize(1600, 1000);
    readGraph(writeFile("city.dat", "123456790\r\n"));
    ASSERT_TRUE(env.errors.empty()) << env.errors.front();
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(QDir(folder).filePath("window-read-graph.png")));
}

TEST_F(Screenshot, WindowWithAllControls) {
    const QString folder = qEnvironmentVariable("LRPCITY_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "LRPCITY_SCREENSHOT_DIR not set";
    WindowOptions options;
    options.showAllControls = true;
    openWindow(options);
    form->resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(QDir(folder).filePath("window-all-controls.png")));
}

} // namespace
} // namespace lrp::test
