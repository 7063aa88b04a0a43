// A classic location-routing benchmark file: any bytes told apart from a city
// file, read, and when accepted turned into its complete graph and checked
// with a plan of one route per customer. Only the system's own errors may
// come out, each naming the file.
#include "evaluate/evaluation.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/shortest_paths.hpp"
#include "source/classic_file.hpp"
#include "source/classic_problem.hpp"
#include "source/instance_format.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lrp::fuzz::InputFile input;
    const std::string& path = input.hold(data, size);
    (void)lrp::source::detectFormat(path);
    try {
        const lrp::source::ClassicInstance file = lrp::source::readClassicFile(path);
        for (int demand : file.demands)
            if (demand < 1 || demand > file.vehicleCapacity) std::abort();
        const lrp::problem::Problem problem = lrp::source::classicProblem(file);
        lrp::problem::Solution plan;
        for (const lrp::problem::TaskNode& task : problem.taskNodes)
            plan.routes.push_back({1, {1, task.node, 1}, std::nullopt, false});
        lrp::problem::ShortestPaths paths(problem);
        const lrp::evaluate::Evaluation evaluation =
            lrp::evaluate::evaluateSolution(problem, paths, plan);
        if (evaluation.cost.total() < 0) std::abort();
    } catch (const lrp::Error& e) {
        if (e.file() != path) std::abort(); // every refusal names the file
        (void)lrp::placedEnglishText(e);
    }
    return 0;
}
