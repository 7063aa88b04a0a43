// The Qt application that drawing in-process needs, made once for the whole
// run as the command line makes it (offscreen, the bundled fonts), so every
// render command finds it already there.
#include "picture/headless_gui.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { gui_ = std::make_unique<lrp::pictures::HeadlessGui>(); }
    void TearDown() override { gui_.reset(); }

private:
    std::unique_ptr<lrp::pictures::HeadlessGui> gui_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
