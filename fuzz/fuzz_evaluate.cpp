// Any solution text checked against one fixed city: read as route text (and
// as JSON), evaluated, reported. The system's own errors are expected
// answers; anything else is a finding.
#include "evaluate/evaluation.hpp"
#include "evaluate/report.hpp"
#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/instance_loader.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <string>

namespace {

struct FixedCity {
    lrp::LoadedInstance loaded = lrp::rebuildInstance(123456790, lrp::kDefaultSliders);
    lrp::problem::Problem problem = lrp::problem::buildProblem(*loaded.store);
    lrp::fuzz::InputFile input;
};
FixedCity* city = nullptr;

void check(const lrp::problem::Solution& solution, std::vector<lrp::evaluate::Finding> findings) {
    lrp::problem::ShortestPaths paths(city->problem);
    const auto evaluation =
        lrp::evaluate::evaluateSolution(city->problem, paths, solution, std::move(findings));
    lrp::evaluate::formatEvaluationText(city->problem, evaluation);
    lrp::evaluate::formatEvaluationJson(city->problem, evaluation);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    city = new FixedCity; // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        lrp::evaluate::ReadSolution read =
            lrp::evaluate::readSolution(city->input.hold(data, size));
        check(read.solution, std::move(read.findings));
    } catch (const lrp::Error& e) {
        // an unreadable solution: the command reports it and exits 1
        (void)lrp::placedEnglishText(e);
    }
    try {
        std::vector<lrp::evaluate::Finding> findings;
        const auto solution =
            lrp::evaluate::parseSolutionJson(std::string(data, data + size), &findings);
        check(solution, std::move(findings));
    } catch (const lrp::Error& e) {
        (void)lrp::placedEnglishText(e);
    }
    return 0;
}
