/*
 * Checks how the framework turns the engine's pointer, resize and frame events into UI units, and
 * how it tests hits and looks up classes. Most tests drive a headless engine whose window and
 * flags they set directly. The last one puts a framework on the running engine of the scene
 * fixture, to check that the same events arrive there. The device scale links them: engine
 * coordinates are divided by it before listeners hear them.
 */
#include "runtime/ValueMap.h"
#include "support/ui/HeadlessUI.h"
#include "support/zentile2d/SceneTest.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/layout/TiledLayout.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/util/UIError.h"
#include "ui/util/UITime.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"

#include <fmt/format.h>

namespace duzeva::ui {
namespace {

using testing::ThrowsMessage;
using Frameworks = headless::UITest;

TEST_F(Frameworks, PointerInputArrivesInUIUnitsUntilDisposed) {
    std::string log;
    const auto logging = [&](const char* name) {
        // The trailing pack takes whatever else a signal passes, so one lambda fits all four
        // signals.
        return unowned([&, name](double x, double y, auto...) { log += fmt::format("{} {},{} ", name, x, y); });
    };
    framework->onMouseDown().add(logging("down"));
    framework->onMouseMove().add(logging("move"));
    framework->onMouseUp().add(logging("up"));
    framework->onMouseClick().add(logging("click"));
    framework->setDeviceScale(2);
    for (const char* type : {"mouseDown", "mouseStill", "mouseMove", "mouseUp"}) {
        engine->pointer(type, 200, 100);
    }
    // At scale 2, 200,100 arrives as 100,50. The mouseStill event is not passed on, and the
    // release also makes a click. The exchange empties the log for the part after the disposal, in
    // which neither old nor new listeners may hear anything.
    EXPECT_EQ(std::exchange(log, {}), "down 100,50 move 100,50 up 100,50 click 100,50 ");

    framework->dispose();
    framework->onMouseDown().add(logging("down"));
    framework->addFrameListener(unowned([&] { log += "frame"; }));
    engine->pointer("mouseDown", 0, 0);
    runFrames();
    EXPECT_EQ(log, "");
}

TEST_F(Frameworks, TheScaleFitsThePackageHeightUnlessOneIsSet) {
    window.resize(2000, 1536);
    framework->setPackageConfig(make<UIPackageConfig>("<config> <width>1024</width><height>768</height></config>"));
    // Only the height counts: 1536 / 768 = 2, although 2000 / 1024 is less. The maximum then caps
    // it at 1.5.
    EXPECT_EQ(framework->deviceScale(), 2);
    framework->setMaxDeviceScale(1.5);
    EXPECT_EQ(framework->deviceScale(), 1.5);

    // A scale that is set outranks both the maximum and later resizes. A negative one gives the
    // choice back to the framework: 384 / 768 = 0.5.
    framework->setDeviceScale(3);
    window.resize(1000, 384);
    engine->onResize().dispatch(1000, 384);
    EXPECT_EQ(framework->deviceScale(), 3);
    framework->setDeviceScale(-1);
    EXPECT_EQ(framework->deviceScale(), 0.5);

    // Without a stage the height reads 0, but the scale keeps its last value and does not collapse
    // to 0.
    engine->hasStage = false;
    framework->onResize();
    EXPECT_EQ(framework->stageHeight(), 0);
    EXPECT_EQ(framework->deviceScale(), 0.5);
}

TEST_F(Frameworks, AfterActivationTheStageIsWatchedForSixtyFrames) {
    framework->onActivate();
    // The test sends no resize signal, so the watch on frames has to notice. The change before
    // frame 59 is still taken up and gives 2; the one before frame 60 is not, and by then the
    // frame listener is gone.
    runFrames(58);
    window.resize(2600, 1300);
    runFrames();
    window.resize(1300, 650);
    runFrames();
    EXPECT_EQ(framework->deviceScale(), 2);
    EXPECT_EQ(framework->numFrameListeners(), 0);
}

TEST_F(Frameworks, AContainerIsHitOnItsChildrenOrOnItsSkin) {
    layer->setX(100);
    const Ref box = addBox(50, 50);
    // The box reaches from 100 to 150 on the stage, and its far edge still counts as a hit. With
    // alpha 0 it cannot be hit, and then only a skin makes the layer itself respond.
    EXPECT_TRUE(framework->hitTestScaled(layer, 150, 50));
    EXPECT_FALSE(framework->hitTestScaled(layer, 151, 50));
    box->setAlpha(0);
    EXPECT_FALSE(framework->hitTestScaled(layer, 150, 50));
    layer->setSkin(framework->quadFrom(0, 0));
    EXPECT_TRUE(framework->hitTestScaled(layer, 500, 500));
    layer->setVisible(false);
    EXPECT_FALSE(framework->hitTestScaled(layer, 500, 500));
}

TEST_F(Frameworks, MisuseIsReported) {
    framework->initTooltipLayer();
    EXPECT_THAT([&] { framework->initTooltipLayer(); },
                ThrowsMessage<UIError>("Tooltip layer should not be initialized twice."));
    // The flag is checked when a framework is made, so the fixture's own one is not affected.
    engine->initialized = false;
    EXPECT_THAT([&] { make<UIFramework>(engine); }, ThrowsMessage<UIError>("Zentile not initialized"));
}

TEST_F(Frameworks, TheClassTableMakesObjectsByExactNameAndListsTheirSetters) {
    const Ref table = make<DescriptorFactory>();
    EXPECT_TRUE(as<TiledLayout>(table->instantiate("TiledLayout", nullptr, framework)));
    EXPECT_TRUE(as<ValueMap>(table->instantiate("Object", nullptr, framework)));
    // Lookup is case-sensitive, and an unknown name throws here, while findClass below gives
    // nothing for one. Group is missing from a fresh table but present in the framework's own.
    EXPECT_THAT([&] { table->instantiate("tiledLayout", nullptr, framework); },
                ThrowsMessage<Exception>("Missing descriptor factory for: tiledLayout!"));
    EXPECT_FALSE(table->findClass("Group"));

    EXPECT_EQ(table->findClass("FillLayoutData")->findProperty("leftAnchor")->typeName, "IBaseControl");
    EXPECT_EQ(table->findClass("VerticalLayout")->findProperty("gap")->typeName, "Float");
    EXPECT_EQ(framework->descriptorFactory->findClass("Group")->findProperty("tweenData")->typeName, "TweenData");
}

using FrameworkOnTheEngine = zentile::SceneTest;

TEST_F(FrameworkOnTheEngine, FollowsItsFramesResizesAndPointer) {
    const Ref framework = make<UIFramework>();
    int frames = 0;
    double pressX = 0;
    framework->addFrameListener(unowned([&] { ++frames; }));
    framework->onMouseDown().add(unowned([&](double x, double, bool) { pressX = x; }));

    host.window.resize(2600, 1300);
    // Both the window and the context have to learn the new size. At a height of 1300 the scale
    // becomes 2, so the press at 200 is heard at 100.
    engine.getContext()->resize({0, 0, 2600, 1300});
    engine.update(20);
    send("mouseDown", 200, 100);
    framework->dispose();
    // This update comes after the disposal, so neither the frame count nor the UI time may move
    // beyond the first 20 ms.
    engine.update(20);

    EXPECT_EQ(frames, 1);
    EXPECT_EQ(framework->uiTime()->elapsedTimeInMs(), 20);
    EXPECT_EQ(pressX, 100);
}

} // namespace
} // namespace duzeva::ui
