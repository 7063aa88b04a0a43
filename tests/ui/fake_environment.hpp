#pragma once
// An environment whose dialogs answer from queues filled by the test and
// whose message boxes only record their texts.
#include "ui/environment.hpp"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lrp::test {

// Thrown by exitNow; deliberately no std::exception, so no command catches it.
struct ExitRequested {
    int status;
};

class FakeEnvironment : public Environment {
public:
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;

    struct OpenRequest {
        std::string title;
        std::string filter;
    };
    std::vector<OpenRequest> openRequests;
    std::vector<std::string> saveFilters;
    std::vector<FontChoice> fontsOffered;
    std::vector<std::string> errors;
    std::vector<std::string> messages;

    std::optional<std::string> openFile(QWidget*, const std::string& title,
                                        const std::string& filter) override {
        openRequests.push_back({title, filter});
        return next(openAnswers);
    }
    std::optional<std::string> saveFile(QWidget*, const std::string& filter) override {
        saveFilters.push_back(filter);
        return next(saveAnswers);
    }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice& current) override {
        fontsOffered.push_back(current);
        return next(fontAnswers);
    }
    void showError(QWidget*, const std::string& text) override { errors.push_back(text); }
    void showMessage(QWidget*, const std::string& text) override { messages.push_back(text); }
    [[noreturn]] void exitNow(int status) override { throw ExitRequested{status}; }

private:
    // A dialog the test did not expect is a test fault, not a cancel.
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) throw std::logic_error("unexpected dialog");
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace lrp::test
