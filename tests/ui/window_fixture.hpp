#pragma once
// A shown main window on a fake environment, with helpers to find controls by
// their names, press them and write the files the commands read.
#include "fake_environment.hpp"
#include "files/scratch_folder.hpp"
#include "ui/main_window.hpp"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace lrp::test {

class WindowTest : public ::testing::Test {
public:
    FakeEnvironment env;
    test_support::ScratchFolder folder;
    std::unique_ptr<MainWindow> form;

    void openWindow(WindowOptions options = {}) {
        form = std::make_unique<MainWindow>(env, std::move(options));
        form->show();
    }

    template <typename T = QWidget> T* control(const char* name) {
        T* found = form->findChild<T*>(name);
        if (found == nullptr) ADD_FAILURE() << "no control " << name;
        return found;
    }

    // A visible button gets a real mouse click; a hidden one is pressed the
    // way its handler would be reached. Disabled buttons ignore both.
    void press(const char* name) {
        auto* button = control<QAbstractButton>(name);
        if (button == nullptr) return;
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
    }

    bool enabled(const char* name) { return control(name)->isEnabled(); }
    std::string text(const char* name) { return control<QLineEdit>(name)->text().toStdString(); }
    void setText(const char* name, const char* text) { control<QLineEdit>(name)->setText(text); }

    std::string path(const std::string& name) const { return folder.file(name); }
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        return folder.write(name, bytes);
    }

    // New Graph is hidden in the default layout but reachable as a command.
    void newGraph() { press("NewGraph"); }
    void readGraph(const std::string& file) {
        env.openAnswers.push_back(file);
        press("ReadGraph");
    }
    void readSolution(std::optional<std::string> file) {
        env.openAnswers.push_back(std::move(file));
        press("Button1");
    }

    // Overlays lie over the picture until the next full redraw, so whether
    // they still show tells whether a command redrew. Route 1 and sector 1
    // are pure blue, which the city itself never is.
    void drawRoute() {
        writeFile("tour.txt", "1\r\nroute 1\r\n3\r\n1 2 3\r\n");
        readSolution(path("tour.txt"));
        ASSERT_TRUE(overlayShown());
    }
    bool overlayShown() const;
};

inline int countPixels(const QImage& image, QRgb colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == (colour & 0xFFFFFFu)) ++count;
    }
    return count;
}

inline constexpr QRgb kPureBlue = 0x0000FF;

inline bool WindowTest::overlayShown() const {
    return countPixels(form->picture(), kPureBlue) > 0;
}

} // namespace lrp::test
