/*
 * Checks how ApplicationStage follows activity changes of the native stage before, during and
 * after the life of a game context. One string collects both the stage's own signal and the
 * context's event, so it also proves their order.
 */
#include "game/core/ApplicationStage.h"
#include "core/context/ApplicationContext.h"
#include "game/core/CoreEvents.h"
#include "support/core/Frames.h"
#include "ui/stage/INativeStage.h"

namespace duzeva::game {

namespace {

class BareStage final : public ui::INativeStage {
    int width() const override { return 1280; }
    int height() const override { return 720; }
    const std::string& orientation() const override { return _orientation; }
    bool canBeClosed() const override { return false; }
    bool closeApplication() override { return false; }

    // orientation() returns a reference, so the text has to live in a member.
    std::string _orientation = ORIENTATION_RIGHT_SIDE_UP;
};

TEST(Stage, TracksTheActivityAlwaysAndTellsAGameOnlyWhileItRuns) {
    core::Frames frames;
    const auto native = ui::NativeStageWrapper::setInstance(make<BareStage>());
    const auto stage = make<ApplicationStage>();
    std::string trace;
    stage->onActivateChange().add(unowned([&](bool active) { trace += active ? "on " : "off "; }));
    // Sent twice, but the trace holds one "off ": a repeated state is not passed on. No context
    // exists yet, so there is no event either.
    native->onActiveChanged.dispatch(false);
    native->onActiveChanged.dispatch(false);

    const auto context = make<core::ApplicationContext>();
    context->mapBorrowed<IApplicationStage>(stage, true);
    context->dispatcher()->addEventListener(ApplicationStageEvent::ACTIVATE_CHANGE,
                                            unowned([&] { trace += "event "; }));
    frames.advance(500);
    native->onActiveChanged.dispatch(true);
    EXPECT_EQ(stage->lastActivateFrameTime() - stage->lastDeactivateFrameTime(), 500);

    context->destroy();
    native->onActiveChanged.dispatch(false);
    // The event comes before the signal while the context lives, and is absent after destroy().
    EXPECT_EQ(trace, "off event on off ");
    // The instance is global and would otherwise outlive this test.
    ui::NativeStageWrapper::setInstance(nullptr);
}

} // namespace

} // namespace duzeva::game
