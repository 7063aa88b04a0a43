// lrpcity-cli render on a classic benchmark file: the paper figure in each
// format (with the plan's cost under its route table) read back by
// independent readers, the HTML view's data, and what
// only a city has refused by name.
#include "cli/cli_runner.hpp"
#include "render/independent_readers.hpp"
#include "source/hand_example.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

// The hand example's optimum: {A, B} and {C} from depot 1, 8800.00.
const std::string kOptimum = "2\nRoute 1 depot 1 serves 3 4\n4\n1 3 4 1\n"
                             "Route 2 depot 1 serves 5\n3\n1 5 1\n";

void writeHand(const ScratchFolder& folder) {
    folder.write("hand.dat", test_support::kHandExample);
    folder.write("plan.txt", kOptimum);
}

Outcome render(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "render", "hand.dat " + arguments);
}

TEST(RenderClassic, PaperFigureInEachFormatReadsBackWithTheCheckersRows) {
    ScratchFolder folder;
    writeHand(folder);
    for (const char* name : {"hand.svg", "hand.pdf", "hand.png"}) {
        const Outcome run =
            render(folder, "--style paper --solution plan.txt -o " + std::string(name));
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    }
    // Route 1 carries 6 over 1200.00, route 2 carries 3 over 600.00.
    const std::string svg = readAll(folder.file("hand.svg"));
    for (const char* text : {">1200.00<", ">600.00<", ">customer<", ">closed depot<",
                             ">cost 8800.00 = depots 5000.00 + routes 2000.00 + length 1800.00<"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    for (const char* text : {">street<", ">required side<"})
        EXPECT_EQ(svg.find(text), std::string::npos) << text;
    // 16 cm wide: 453.5 pt, which librsvg draws at 96 dots per inch.
    const QImage svgPicture = test_support::svgRaster(folder, folder.file("hand.svg"));
    EXPECT_NEAR(svgPicture.width(), 453.5 * 96 / 72, 2);
    // Poppler reads the route table's cells (its columns interleave).
    std::string words = "|";
    for (const std::string& word : test_support::pdfWords(folder, folder.file("hand.pdf")))
        words += word + "|";
    for (const char* word : {"|1200.00|", "|600.00|", "|customer|", "|closed|"})
        EXPECT_NE(words.find(word), std::string::npos) << word << " in " << words;
    const QImage png(QString::fromStdString(folder.file("hand.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 1890); // 16 cm at 300 dpi
}

TEST(RenderClassic, HtmlViewCarriesPointsLegsAndTheCheckersCost) {
    ScratchFolder folder;
    writeHand(folder);
    const Outcome run = render(folder, "--solution plan.txt -o hand.html");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = readAll(folder.file("hand.html"));
    // The file's y grows upward; the page's downward.
    for (const char* data :
         {R"("nodes":[[0,0,0],[20,0,0],[0,-4,3],[3,-4,3],[3,0,3]])", R"("sides":[])",
          R"("directLegs":true)", R"("cost":"8800.00")", R"("opening":"5000.00")"})
        EXPECT_NE(page.find(data), std::string::npos) << data;
}

// The window's look and sectors draw streets: refused before anything is
// read or written, with what to do instead.
TEST(RenderClassic, WhatOnlyACityHasIsRefusedByName) {
    struct Case {
        std::string arguments;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"-o out.png", 1,
         "hand.dat: a classic benchmark file has no streets to draw in the "
         "window's look; use --style paper or an .html view; nothing written"},
        {"--style window --solution plan.txt -o out.svg", 1, "use --style paper"},
        {"--style paper --sectors missing.txt -o out.svg", 1, "no street sides for --sectors"},
        {"--style paper --sliders 10,10,10,10,10,10,10,10 -o out.svg", 2,
         "hand.dat is a classic benchmark file, which has no sliders"},
        {"--style paper --instance-format city -o out.svg", 1, "hand.dat"},
        {"--style paper --instance-format other -o out.svg", 2, "--instance-format"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        writeHand(folder);
        const Outcome run = render(folder, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(folder.listing().find("out."), std::string::npos)
            << c.arguments << " wrote " << folder.listing();
    }
}

} // namespace
} // namespace lrp
