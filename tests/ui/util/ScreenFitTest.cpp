/*
 * Checks how the UI adapts to the screen: the device scale for a design size, the bounds of a
 * dialog and the reports about a notch. The stage reads its size from the host window on each
 * call, so a test resizes or replaces that window and then applies the configuration or
 * initializes the helper again.
 */
#include "support/ui/HeadlessUI.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/SensorHousingHelper.h"
#include "ui/util/UIUtils.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::ui {
namespace {

struct WindowStage final : INativeStage {
    int width() const override { return host::window().width(); }
    int height() const override { return host::window().height(); }
    const std::string& orientation() const override { return side; }
    bool canBeClosed() const override { return false; }
    bool closeApplication() override { return false; }

    // A member, because orientation() returns a reference.
    std::string side = ORIENTATION_RIGHT_SIDE_UP;
};

struct NotchedWindow : host::FakeWindow {
    host::Rect safeArea() const override { return {40, 0, 1240, 720}; }
};

class ScreenFit : public headless::UITest {
protected:
    ScreenFit() { NativeStageWrapper::setInstance(stage); }

    ~ScreenFit() override {
        // The stage, the configuration and the listeners are shared state and would reach the next
        // test.
        NativeStageWrapper::setInstance(nullptr);
        ViewFactory::resetGuiConfiguration();
        SensorHousingHelper::reset();
    }

    Ref<WindowStage> stage = make<WindowStage>();
};

TEST_F(ScreenFit, TheDesignSizeFitsBothWaysWithinTheConfiguredLimits) {
    struct Case {
        int stageWidth;
        std::string settings;
        double scale;
        int uiWidth;
    };
    // The scale is the smaller of stageWidth / 1000 and 1200 / 600, times the multiplier, then
    // raised to the minimum and last cut to the maximum. For 3000 that is min(3, 2) = 2 and a
    // width of 1500. In the last case 2 is raised to 4 and cut to 3. The third width, 1000 / 0.75
    // = 1333.3, is rounded up.
    const Case cases[] = {
        {3000, "", 2, 1500},
        {1500, "", 1.5, 1000},
        {1000, "<scaleMultiplier>0.75</scaleMultiplier>", 0.75, 1334},
        {500, "<minDeviceScale>1</minDeviceScale>", 1, 500},
        {3000, "<minDeviceScale>4</minDeviceScale><maxDeviceScale>3</maxDeviceScale>", 3, 1000},
    };
    for (const Case& each : cases) {
        const Ref config =
            make<UIPackageConfig>("<config> <width>1000</width><height>600</height>" + each.settings + "</config>");
        window.resize(each.stageWidth, 1200);
        framework->setPackageConfig(config);
        // Drops the configuration of the previous case before the new one is set.
        ViewFactory::resetGuiConfiguration();
        ViewFactory::setGuiConfiguration(config);
        EXPECT_EQ(UIUtils::getUIWidth(framework), each.uiWidth) << each.settings;
        EXPECT_EQ(framework->deviceScale(), each.scale) << each.settings;
    }
}

TEST_F(ScreenFit, AWindowIsLimitedAndCentred) {
    const Ref dialog = addBox(10, 10);
    UIUtils::updateWindowSize(dialog, 1000, 800, 10);
    // 800 less a margin of 10 on both sides leaves 780, and (1000 - 780) / 2 = 110 centres it. The
    // height stays as it was.
    EXPECT_EQ(headless::boundsOf(dialog), UIRectangle(110, 0, 780, 10));
}

TEST_F(ScreenFit, ListenersHearOfANotchAtOnceAndAfterEachTurn) {
    using State = SensorHousingHelper::State;
    std::vector<std::string> heard;
    // Kept in a variable, so that the same listener can be added again and removed.
    const SensorHousingHelper::Listener listener =
        unowned([&](const State& notch, const State& home) { heard.push_back(*notch + home.value_or("")); });
    SensorHousingHelper::initialize();
    SensorHousingHelper::addOnStateChange(listener);
    EXPECT_THAT(heard, testing::IsEmpty());

    const host::Installed<NotchedWindow> phone;
    // Initializing twice and adding the listener again must not double the reports: one comes for
    // the current state and one for the turn to LEFT.
    SensorHousingHelper::initialize();
    SensorHousingHelper::initialize();
    SensorHousingHelper::addOnStateChange(listener);
    stage->onOrientationChanged.dispatch("LEFT");
    SensorHousingHelper::removeOnStateChange(listener);
    stage->onOrientationChanged.dispatch("RIGHT");
    EXPECT_THAT(heard, testing::ElementsAre("NOTCH_RIGHT", "NOTCH_LEFT"));
}

} // namespace
} // namespace duzeva::ui
