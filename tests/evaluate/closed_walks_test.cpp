// Closed walks built from the instance file alone, along the arcs it lists:
// the length the checker reports is the sum of those arcs' printed lengths.
#include "evaluate/evaluation.hpp"
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>
#include <regex>
#include <sstream>

namespace lrp::evaluate {
namespace {

// What the file says: arcs with their lengths in hundredths, and depot nodes.
struct FileCity {
    std::map<int, std::vector<std::pair<int, long>>> out; // from -> (to, hundredths)
    std::vector<int> depotNodes;
};

FileCity readFileCity(const std::string& text) {
    FileCity city;
    // Two decimals are required, so whole part times 100 plus the last two digits gives exact
    // hundredths: 12.34 becomes 12 * 100 + 34 = 1234, with no floating point to round.
    const std::regex arc(R"(From = +(\d+) ,  To = +(\d+) ,  Longueur = +(\d+)\.(\d\d))");
    const std::regex hub(R"(^Hubs = .* Rank = (\d+))");
    std::istringstream lines(text);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, arc))
            city.out[std::stoi(m[1])].push_back(
                {std::stoi(m[2]), std::stol(m[3]) * 100 + std::stol(m[4])});
        else if (std::regex_search(line, m, hub))
            city.depotNodes.push_back(std::stoi(m[1]));
    }
    return city;
}

// The fewest-arcs way back along the file's arcs, appended to `walk`.
long returnTo(const FileCity& city, int target, std::vector<int>& walk) {
    // Serves both as the set of nodes seen and as the way back: each node maps to the node it was
    // first reached from and that arc's length. The start has a dummy entry, so the search never
    // enters it again.
    std::map<int, std::pair<int, long>> reachedFrom{{walk.back(), {0, 0}}};
    std::queue<int> queue;
    queue.push(walk.back());
    // When the walk already stands on the target, neither this loop nor the one below runs:
    // nothing is appended and 0 is returned.
    while (!queue.empty() && !reachedFrom.count(target)) {
        const int node = queue.front();
        queue.pop();
        for (const auto& [to, length] : city.out.at(node))
            if (reachedFrom.emplace(to, std::pair(node, length)).second) queue.push(to);
    }
    std::vector<int> back;
    long hundredths = 0;
    // Goes backwards from the target, hence the insertion at the front. `walk` may only be
    // extended afterwards, because walk.back() marks where this loop ends. A target that was not
    // reached makes at() throw.
    for (int node = target; node != walk.back(); node = reachedFrom.at(node).first) {
        back.insert(back.begin(), node);
        hundredths += reachedFrom.at(node).second;
    }
    walk.insert(walk.end(), back.begin(), back.end());
    return hundredths;
}

struct Instance {
    uint32_t seed;
    SliderPositions sliders;
};

TEST(ClosedWalks, ReportedLengthIsTheSumOfTheFilesArcs) {
    const Instance instances[] = {{123456790, kDefaultSliders},
                                  {42, kDefaultSliders},
                                  {123456833, {20, 20, 20, 20, 20, 10, 10, 10}}};
    // Fixed seed, and plain % instead of a library distribution: the draws are then the same with
    // every standard library, and a failing trial can be repeated.
    std::mt19937 random(7);
    for (const Instance& instance : instances) {
        const LoadedInstance loaded =
            rebuildInstance(static_cast<int32_t>(instance.seed), instance.sliders);
        const FileCity city = readFileCity(
            formatInstanceFile(*loaded.store, static_cast<int32_t>(instance.seed), "city.dat"));
        const problem::Problem problem = problem::buildProblem(*loaded.store);
        problem::ShortestPaths paths(problem);
        for (int trial = 0; trial < 20; ++trial) {
            const int depot = city.depotNodes[random() % city.depotNodes.size()];
            std::vector<int> walk{depot};
            long hundredths = 0;
            // The number of steps, 1 to 40, is drawn once, before the first step.
            for (int step = 0, steps = 1 + random() % 40; step < steps; ++step) {
                const auto& out = city.out.at(walk.back());
                const auto& [to, length] = out[random() % out.size()];
                walk.push_back(to);
                hundredths += length;
            }
            // Closes the walk at its depot; this must come before the evaluation, since it extends
            // `walk` itself.
            hundredths += returnTo(city, depot, walk);
            const Evaluation e = evaluateSolution(problem, paths, {{{0, walk, std::nullopt}}});
            EXPECT_EQ(e.length, hundredths) << instance.seed << " trial " << trial;
            // Each step followed a listed arc, so the checker has no gap to fill, and n nodes make
            // n - 1 driven arcs.
            EXPECT_EQ(e.routes[0].legsCompleted, 0);
            EXPECT_EQ(e.routes[0].drivenArcs.size(), walk.size() - 1);
        }
    }
}

} // namespace
} // namespace lrp::evaluate
