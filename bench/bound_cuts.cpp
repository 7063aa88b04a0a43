// What the relaxation's cuts bring: the lower bound of each instance given as
// "name seed s1,s2,...,s8" on standard input (or a manifest.csv's rows), with
// every cut family off, each family alone and all of them, and the CPU
// seconds each took (the relaxation's helper process included). One line per
// instance and setting, comma-separated:
//
//     name,setting,bound,cpu_seconds
//
// Settings: none, plain (sets without depots), depot (sets holding depots),
// all (the default).
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "solve/lower_bound.hpp"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

lrp::SliderPositions slidersOf(const std::string& text) {
    lrp::SliderPositions sliders = lrp::kDefaultSliders;
    std::istringstream in(text);
    std::string part;
    for (std::size_t k = 0; k < sliders.size() && std::getline(in, part, ','); ++k)
        sliders[k] = std::stoi(part);
    return sliders;
}

} // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    const bool onlyAll = option == "--all-only";
    const bool withWhole = option == "--whole";
    std::string line;
    std::printf("instance,setting,bound,cpu_seconds\n");
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("file,", 0) == 0) continue;
        std::istringstream in(line);
        std::string name, seed, sliders;
        if (line.find(',') != std::string::npos && line.find(' ') == std::string::npos) {
            std::getline(in, name, ',');
            std::getline(in, seed, ',');
            std::getline(in, sliders, '"'); // the sliders are quoted in a manifest
            std::getline(in, sliders, '"');
        } else {
            in >> name >> seed >> sliders;
        }
        const lrp::problem::Problem problem = lrp::problem::buildProblem(
            *lrp::rebuildInstance(static_cast<int32_t>(std::stol(seed)), slidersOf(sliders)).store);
        struct Setting {
            const char* name;
            bool plain, depot, whole, depots = false;
        };
        for (const Setting& setting :
             {Setting{"none", false, false, false}, Setting{"plain", true, false, false},
              Setting{"depot", false, true, false}, Setting{"depots", false, false, false, true},
              Setting{"all", true, true, false, true}, Setting{"whole", false, false, true},
              Setting{"whole-all", true, true, true, true}}) {
            if (onlyAll && std::string(setting.name) != "all") continue;
            if (setting.whole && !withWhole) continue;
            lrp::solve::BoundSettings settings;
            settings.relaxation.capacityCuts = setting.plain;
            settings.relaxation.depotSetCuts = setting.depot;
            settings.relaxation.wholeDriving = setting.whole;
            settings.relaxation.depotCuts = setting.depots;
            if (setting.whole) settings.relaxation.nodes = 20000;
            const lrp::solve::ComputedBound bound = lrp::solve::lowerBoundOf(problem, settings);
            std::printf("%s,%s,%.2f,%.3f\n", name.c_str(), setting.name,
                        static_cast<double>(bound.bound.proven) / 100, bound.cpuSeconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
