// lrpcity-cli render writing vector pictures, paper figures and whole
// folders, checked against golden files made on purpose and read back by
// independent renderers.
#include "cli/cli_runner.hpp"
#include "render/independent_readers.hpp"
#include "test_paths.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace lrp {
namespace {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

const std::string kFigureGolden = test_support::testData() + "/golden/";
// A city of 2 x 1 blocks (6 nodes, 2 task nodes, a depot on node 2) and two
// routes from that depot.
const std::string kTinyCity = "'" + kFigureGolden +
                              "tiny_city.dat' --sliders 0,0,0,0,0,10,10,10 --solution '" +
                              kFigureGolden + "tiny_routes.txt'";

Outcome renderFigure(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "render", arguments);
}

// Every text of an SVG figure in drawing order, each between bars:
// "|route, depot, load, length:|1|D1|137|849.98|...", so that a route's row
// reads "|1|D1|137|849.98|".
std::string svgTexts(const std::string& svg) {
    static const std::regex text(">([^<]*)</text>");
    std::string joined = "|";
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it)
        joined += (*it)[1].str() + "|";
    return joined;
}

// The golden files were drawn once, looked at, and kept: any change to what
// the command writes shows here first. Remake one by running its command.
TEST(RenderFigure, TinyCityMatchesItsGoldenSvg) {
    struct Case {
        std::string options;
        std::string golden;
    };
    const std::vector<Case> cases = {
        {" --data", "tiny_window.svg"},
        {" --style paper --labels all --title 'A city of 2 x 1 blocks'", "tiny_paper.svg"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const Outcome run = renderFigure(folder, kTinyCity + c.options + " -o out.svg");
        ASSERT_EQ(run.status, 0) << c.golden << ": " << run.err;
        EXPECT_EQ(readAll(folder.file("out.svg")), readAll(kFigureGolden + c.golden)) << c.golden;
    }
}

TEST(RenderFigure, VectorPicturesHaveTheWindowPicturesSize) {
    ScratchFolder folder;
    for (const std::string name : {"tiny.svg", "tiny.PDF"}) {
        const Outcome run = renderFigure(folder, kTinyCity + " -o " + name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, name + " (600 x 400)\n");
    }
    EXPECT_EQ(test_support::svgRaster(folder, folder.file("tiny.svg")).size(), QSize(600, 400));
    EXPECT_EQ(test_support::pdfRaster(folder, folder.file("tiny.PDF")).size(), QSize(600, 400));
}

TEST(RenderFigure, PaperStyleInEveryFormat) {
    ScratchFolder folder;
    struct Case {
        std::string name, options, said, magic;
    };
    const std::vector<Case> cases = {
        {"paper.svg", "", "(453.5 x 292.9 pt)", "<?xml"},
        {"paper.pdf", " --width-cm 8", "(226.8 x 180.6 pt)", "%PDF"},
        {"paper.png", " --width-cm 8 --dpi 72", "(227 x 181)", "\x89PNG"},
        {"paper.jpg", " --dpi 100", "(630 x 407)", "\xff\xd8\xff"},
        {"paper.bmp", " --dpi 50", "(315 x 204)", "BM"},
    };
    for (const Case& c : cases) {
        const Outcome run =
            renderFigure(folder, kTinyCity + " --style paper" + c.options + " -o " + c.name);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, c.name + " " + c.said + "\n");
        EXPECT_EQ(readAll(folder.file(c.name)).substr(0, c.magic.size()), c.magic) << c.name;
    }
}

// A JSON solution says which route serves each task node; the figure shows
// what it says. The window's look has no place for it.
TEST(RenderFigure, PaperStyleDrawsAJsonSolutionAsWritten) {
    ScratchFolder folder;
    const std::string city = "'" + kFigureGolden + "tiny_city.dat' --sliders 0,0,0,0,0,10,10,10";
    folder.write("one.json", R"({"routes": [{"depot": 1, "nodes": [2, 1, 4, 5, 6, 5, 2],
                                 "serves": {"nodes": [4], "sides": []}}]})");
    const Outcome paper =
        renderFigure(folder, city + " --solution one.json --style paper -o one.svg");
    EXPECT_EQ(paper.status, 0) << paper.err;
    const std::string svg = readAll(folder.file("one.svg"));
    // Node 6 (quantity 291) is driven through but not served: not in the load.
    EXPECT_NE(svgTexts(svg).find("|1|D1|137|"), std::string::npos) << svgTexts(svg);

    const Outcome window = renderFigure(folder, city + " --solution one.json -o one.png");
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.err.find("--solution"), std::string::npos) << window.err;
}

// The first city of the series with its solution beside it, and the second
// city without one.
struct InstanceFolder {
    ScratchFolder folder;
    InstanceFolder() {
        const std::string docs = test_support::testData() + "/../../docs/render/";
        std::filesystem::create_directories(folder.file("set"));
        folder.write("set/first.dat", readAll(docs + "city.dat"));
        folder.write("set/first.txt", readAll(docs + "city_solution.txt"));
        EXPECT_EQ(
            test_support::runCli(folder, "generate", "--seed 123456791 -o set/second.dat").status,
            0);
    }
};

TEST(RenderFigure, FolderOfInstancesBecomesFiguresWithTheirSolutions) {
    InstanceFolder set;
    ScratchFolder& folder = set.folder;
    const Outcome run = renderFigure(folder, "set/*.dat --style paper --format svg -o figures/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "figures/first.svg (453.5 x 279.9 pt)\nfigures/second.svg (453.5 x 106.3 pt)\n");
    const std::string first = svgTexts(readAll(folder.file("figures/first.svg")));
    const std::string second = svgTexts(readAll(folder.file("figures/second.svg")));
    EXPECT_NE(first.find("|2|D3|326|574.61|"), std::string::npos) << first;
    EXPECT_EQ(second.find("|route, depot"), std::string::npos); // no solution beside it

    // The window's look too, in the default format; an existing folder needs no slash.
    const Outcome window = renderFigure(folder, "set/*.dat -o figures");
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_EQ(window.out, "figures/first.png (1400 x 800)\nfigures/second.png (1600 x 400)\n");
}

TEST(RenderFigure, FolderFindsAJsonSolutionWhenNoRouteTextIsBeside) {
    InstanceFolder set;
    ScratchFolder& folder = set.folder;
    ASSERT_EQ(test_support::runCli(folder, "solve",
                                   "set/second.dat -o routes.txt --json set/second.json "
                                   "--iterations 1")
                  .status,
              0);
    const Outcome run = renderFigure(folder, "set/*.dat --style paper --format svg -o figures/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(svgTexts(readAll(folder.file("figures/second.svg"))).find("|1|D"), std::string::npos);
    // The route text wins when both are there.
    folder.write("set/first.json", readAll(folder.file("set/second.json")));
    EXPECT_EQ(
        renderFigure(folder, "set/*.dat --style paper --format svg -o figures/ --force").status, 0);
    EXPECT_NE(svgTexts(readAll(folder.file("figures/first.svg"))).find("|2|D3|326|574.61|"),
              std::string::npos);
}

// `solve --iterations 200` on the first city of the series wrote this route
// text; its headers give each route's depot and served nodes. Without them
// route 2 would load 1558; `evaluate` keeps them and says 1458. The figure
// must say what `evaluate` says for the same files, in every form.
TEST(RenderFigure, PaperFigureShowsTheFiguresEvaluateReports) {
    ScratchFolder folder;
    const std::string docs = test_support::testData() + "/../../docs/";
    std::filesystem::create_directories(folder.file("set"));
    folder.write("set/city.dat", readAll(docs + "render/city.dat"));
    folder.write("set/city.txt",
                 readAll(test_support::testData() + "/solutions/city_solved_200.txt"));
    const Outcome evaluated =
        test_support::runCli(folder, "evaluate", "set/city.dat set/city.txt --json");
    ASSERT_EQ(evaluated.status, 0) << evaluated.out << evaluated.err;
    const nlohmann::json report = nlohmann::json::parse(evaluated.out);
    std::vector<std::string> rows;
    for (const auto& route : report["routes"]) {
        char row[96];
        std::snprintf(row, sizeof row, "|%d|D%d|%ld|%.2f|", route["route"].get<int>(),
                      route["depot"].get<int>(), route["load"].get<long>(),
                      route["length"].get<double>());
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].substr(0, 10), "|2|D3|1458"); // the repro's route

    ASSERT_EQ(renderFigure(folder, "set/city.dat --solution set/city.txt --style paper "
                                   "-o plan.svg")
                  .status,
              0);
    ASSERT_EQ(renderFigure(folder, "set/city.dat --solution set/city.txt --style paper "
                                   "-o plan.pdf")
                  .status,
              0);
    ASSERT_EQ(renderFigure(folder, "set/city.dat --style paper --format svg -o figures/").status,
              0);
    std::string pdf = "|";
    for (const std::string& word : test_support::pdfWords(folder, folder.file("plan.pdf")))
        pdf += word + "|";
    const std::pair<std::string, std::string> figures[] = {
        {"svg", svgTexts(readAll(folder.file("plan.svg")))},
        {"pdf", pdf},
        {"svg in a folder", svgTexts(readAll(folder.file("figures/city.svg")))},
    };
    for (const auto& [form, texts] : figures)
        for (const std::string& row : rows)
            EXPECT_NE(texts.find(row), std::string::npos) << form << ": " << row << "\n" << texts;
}

TEST(RenderFigure, OneFailedInstanceLeavesTheOthersDrawn) {
    InstanceFolder set;
    set.folder.write("set/broken.dat", "not a seed\n");
    const Outcome run = renderFigure(set.folder, "set/*.dat --format pdf -o figures/");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lrpcity-cli render: set/broken.dat:1: expected a whole number (a signed "
                       "32-bit integer), found \"not\"; figures/broken.pdf not written\n");
    EXPECT_EQ(run.out, "figures/first.pdf (1400 x 800)\nfigures/second.pdf (1600 x 400)\n");
}

TEST(RenderFigure, AFolderThatCannotBeMadeExitsWithOne) {
    InstanceFolder set;
    set.folder.write("file", "x");
    const Outcome run = renderFigure(set.folder, "set/*.dat -o file/figures/");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lrpcity-cli render: file/figures/: a part of its path is not a folder; "
                       "nothing written\n");
    EXPECT_EQ(run.out, "");
}

// A folder's figures fit a page unless asked otherwise: the long narrow
// city of seed 123456804 is one block wide and 49 cm tall at full width.
TEST(RenderFigure, FolderFiguresFitAPageByDefault) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.file("set"));
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456804 -o set/long.dat").status,
              0);
    struct Case {
        std::string arguments, said;
    };
    const Case cases[] = {
        {"set/long.dat --style paper -o long.svg", "long.svg (453.5 x 3499.3 pt)\n"},
        {"set/long.dat --style paper --format svg -o figures/",
         "figures/long.svg (453.5 x 623.6 pt)\n"},
        // Replacing the figures above.
        {"set/long.dat --style paper --max-height-cm 30 --format svg -o figures/ --force",
         "figures/long.svg (453.5 x 850.4 pt)\n"},
        {"set/long.dat --style paper --max-height-cm 10 -o long.svg --force",
         "long.svg (453.5 x 283.5 pt)\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = renderFigure(folder, c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, c.said) << c.arguments;
    }
}

// The page's data block: the JSON between its script tags.
nlohmann::json viewData(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"lrp-data\">";
    const std::size_t start = page.find(open) + open.size();
    return nlohmann::json::parse(page.substr(start, page.find("</script>", start) - start));
}

// The views carry the checker's figures (route 2 of the first city: depot 3,
// load 326, length 574.61, as the paper figure's table says) and the index
// links each view; a view that would be the index itself is refused.
TEST(RenderHtml, FolderOfViewsWithTheirIndex) {
    InstanceFolder set;
    ScratchFolder& folder = set.folder;
    const Outcome run = renderFigure(folder, "set/*.dat --format html -o views/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("views/first.html ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("views/index.html (2 views)\n"), std::string::npos) << run.out;
    const nlohmann::json first = viewData(readAll(folder.file("views/first.html")));
    ASSERT_EQ(first["routes"].size(), 2u);
    EXPECT_EQ(first["routes"][1]["depotText"], "D3");
    EXPECT_EQ(first["routes"][1]["load"], "326");
    EXPECT_EQ(first["routes"][1]["length"], "574.61");
    const nlohmann::json second = viewData(readAll(folder.file("views/second.html")));
    EXPECT_TRUE(second["plan"].is_null());
    EXPECT_EQ(second["routes"].size(), 0u);
    const std::string index = readAll(folder.file("views/index.html"));
    EXPECT_NE(index.find("<a href=\"first.html\">first.dat</a>"), std::string::npos) << index;
    EXPECT_NE(index.find("<a href=\"second.html\">second.dat</a>"), std::string::npos) << index;

    folder.write("set/index.dat", readAll(folder.file("set/second.dat")));
    const Outcome refused = renderFigure(folder, "set/*.dat --format html -o others/");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("index.html"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("others")));
}

// Names the command chooses in a folder: ":" and "\\" are part of a file's
// name here, never folders; a link planted under a chosen name (the index
// page, a view) is refused, --force or not, and its file stays as it was; a
// folder where every view failed gets no index page linking none.
TEST(RenderHtml, NamesChosenInAFolder) {
    InstanceFolder set;
    ScratchFolder& folder = set.folder;
    std::filesystem::create_directories(folder.file("odd"));
    folder.write("odd/a:b\\c.dat", readAll(folder.file("set/second.dat")));
    const Outcome odd = renderFigure(folder, "'odd/a:b\\c.dat' --format html -o views/");
    ASSERT_EQ(odd.status, 0) << odd.err;
    EXPECT_NE(readAll(folder.file("views/a:b\\c.html")).find("<h1>a:b\\c.dat</h1>"),
              std::string::npos);
    EXPECT_NE(
        readAll(folder.file("views/index.html")).find("<a href=\"a%3Ab%5Cc.html\">a:b\\c.dat</a>"),
        std::string::npos);

    folder.write("secret", "kept");
    for (const char* planted : {"linked/index.html", "linked/first.html"}) {
        std::filesystem::remove_all(folder.file("linked"));
        std::filesystem::create_directories(folder.file("linked"));
        std::filesystem::create_symlink(folder.file("secret"), folder.file(planted));
        for (const char* force : {"", " --force"}) {
            const Outcome run =
                renderFigure(folder, std::string("set/*.dat --format html -o linked/") + force);
            EXPECT_EQ(run.status, 1) << planted << force;
            EXPECT_EQ(run.err, std::string("lrpcity-cli render: ") + planted +
                                   ": is a symbolic link, which is not followed here\n")
                << planted << force;
            EXPECT_EQ(readAll(folder.file("secret")), "kept");
            EXPECT_TRUE(std::filesystem::is_symlink(folder.file(planted)));
        }
    }

    folder.write("set/first.dat", "not a seed\n");
    folder.write("set/second.dat", "");
    const Outcome failed = renderFigure(folder, "set/*.dat --format html -o none/");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.file("none/index.html")));
}

// An instance file may have a picture's name: drawing it over itself is
// refused, whatever the format, alone or in a folder.
TEST(RenderFigure, APictureNeverReplacesTheInstanceItDraws) {
    InstanceFolder set;
    ScratchFolder& folder = set.folder;
    const std::string city = readAll(folder.file("set/first.dat"));
    for (const char* name : {"set/city.svg", "set/city.html", "set/city.png"})
        folder.write(name, city);
    const char* cases[] = {"set/city.svg -o set/city.svg", "set/city.html -o set/city.html",
                           "set/city.png -o ./set/city.png",
                           "set/city.html set/second.dat --format html -o set/"};
    for (const char* arguments : cases) {
        const Outcome run = renderFigure(folder, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("is the instance file this command reads"), std::string::npos)
            << arguments << ": " << run.err;
    }
    for (const char* name : {"set/city.svg", "set/city.html", "set/city.png"})
        EXPECT_EQ(readAll(folder.file(name)), city) << name;
}

TEST(RenderFigure, BadStyleAndFolderArgumentsExitWithTwo) {
    InstanceFolder set;
    struct Case {
        std::string arguments, named;
    };
    const std::vector<Case> cases = {
        {"set/first.dat --dpi 200 -o x.png", "--dpi"},
        {"set/first.dat --title T -o x.svg", "--title"},
        {"set/first.dat --style poster -o x.svg", "--style"},
        {"set/first.dat --style paper --labels some -o x.svg", "--labels"},
        {"set/first.dat --style paper --width-cm 2 -o x.svg", "--width-cm"},
        // NaN passes every comparison: a range check alone lets it through.
        {"set/first.dat --style paper --width-cm nan -o x.svg", "--width-cm"},
        {"set/first.dat --style paper --width-cm inf -o x.svg", "--width-cm"},
        {"set/first.dat --style paper --width-cm 1e400 -o x.svg", "--width-cm"},
        {"set/first.dat --style paper --zoom 2 -o x.svg", "--zoom"},
        {"set/first.dat --style paper --data -o x.svg", "--data"},
        {"set/*.dat -o x.png", "--output"},
        {"set/*.dat --solution set/first.txt -o figures/", "--solution"},
        {"set/*.dat --format gif -o figures/", "--format"},
        {"set/first.dat --format svg -o x.png", "--format"},
        {"set/first.dat set/../set/first.dat -o figures/", "instance"},
        {"set/*.dat --style paper --max-height-cm 2 -o figures/", "--max-height-cm"},
        {"set/*.dat --style paper --max-height-cm nan -o figures/", "--max-height-cm"},
        {"set/first.dat --max-height-cm 10 -o x.svg", "--max-height-cm"},
        // The HTML view has one look: no other look's option applies.
        {"set/first.dat --zoom 2 -o x.html", "--zoom"},
        {"set/first.dat --style paper -o x.html", "--style"},
        {"set/*.dat --width-cm 10 --format html -o views/", "--width-cm"},
        {"set/first.dat --sectors s.txt -o x.html", "--sectors"},
        {"set/first.dat --format html -o x.png", "--format"},
    };
    for (const Case& c : cases) {
        const Outcome run = renderFigure(set.folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_EQ(set.folder.listing(), "set;");
}

} // namespace
} // namespace lrp
