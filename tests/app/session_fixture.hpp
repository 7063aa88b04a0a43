#pragma once
// A started session with the answers a window would pass: default sliders and
// view fields, and what the commands show on the way recorded.
#include "app/window_session.hpp"
#include "files/scratch_folder.hpp"
#include "generator/pipeline.hpp"
#include "model/errors.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lrp::test {

class SessionTest : public ::testing::Test {
public:
    test_support::ScratchFolder folder;
    std::unique_ptr<WindowSession> session;
    SliderPositions sliders = kDefaultSliders;
    ViewFields fields;
    std::vector<int> progress;
    std::vector<std::string> messages;

    void SetUp() override { start(); }

    void start(InstanceGenerator generate = generateInstanceAtomically) {
        session = std::make_unique<WindowSession>(std::move(generate));
        session->show("123456789");
    }

    ProgressShown recordProgress() {
        return [this](int percent) { progress.push_back(percent); };
    }
    MessageShown recordMessages() {
        return [this](const std::string& text) { messages.push_back(text); };
    }

    void newGraph() { session->newGraph(sliders, fields, recordProgress()); }
    void readGraph(const std::optional<std::string>& file) {
        session->readGraph(file, sliders, fields, recordProgress(), recordMessages());
    }

    std::string path(const std::string& name) const { return folder.file(name); }
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        return folder.write(name, bytes);
    }
    std::string firstLine(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::getline(in, line);
        return line;
    }
};

// A generation that fails after a given number of successes, as the depot
// limit does: all or nothing, so the previous instance stays.
struct FailingGenerator {
    int successes;
    int calls = 0;
    void operator()(std::unique_ptr<Store>& current, std::unique_ptr<Store>& scratch,
                    RandomSource& random, const GenerationParameters& params,
                    const GenerationObserver& observer) {
        if (calls++ >= successes) throw DepotLimitError();
        generateInstanceAtomically(current, scratch, random, params, observer);
    }
};

} // namespace lrp::test
