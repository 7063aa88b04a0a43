#pragma once
// How a failed command reaches the person: the failure's text in the error
// box, the program's own notices first, and the one failure that ends the run.
#include "model/failure_report.hpp"
#include "ui/environment.hpp"

#include <functional>

class QWidget;

namespace lrp {

// Runs `command`; a failure abandons it and is shown, after which the caller
// goes on with the state reached. A disconnected street graph is shown and
// then ends the program through `env.exitNow`.
void runReported(Environment& env, QWidget* parent, const std::function<void()>& command);

} // namespace lrp
