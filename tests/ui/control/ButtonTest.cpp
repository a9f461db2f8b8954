/*
 * Checks the button family: sizing by content, press animations, repeated triggers while held,
 * toggle groups and icon scaling. Buttons are built from XML views, then driven by clicks or
 * directly through their hit zones. Handlers record what was announced, and time moves only when a
 * test runs frames or updates the tweens.
 */
#include "support/ui/TestPackage.h"
#include "ui/control/button/HoldDownButton.h"
#include "ui/control/button/ScaleOverButton.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/button/ToggleGroup.h"
#include "zentile2d/tween/GTween.h"

namespace duzeva::ui::headless {
namespace {

using testing::ElementsAre;
using Buttons = ViewTest;

TEST_F(Buttons, FollowTheirContentUntilTheyAreGivenASize) {
    const Ref button =
        viewOf(R"xml(<Button id="b" text="Buy" icon="@Texture('coin')" gap="6"/>)xml")->component<Button>("b");
    // Content is measured and placed during frames, so each change needs some before its result is
    // read.
    runFrames(3);
    // The icon takes 24, the gap 6 and the three letters 10 each: 24 + 6 + 30 = 60, with the label
    // starting at 30.
    EXPECT_EQ(boundsOf(button), UIRectangle(0, 0, 60, 24));
    EXPECT_EQ(button->labelControl()->x(), 30);

    button->setText("Buy it");
    button->setLabelFirst(true);
    runFrames(3);
    // Six characters give 60, so the icon now starts at 60 + 6 = 66 and the width is 66 + 24 = 90.
    EXPECT_EQ(button->width(), 90);
    EXPECT_EQ(button->iconControl()->x(), 66);

    button->setWidth(200);
    button->setText("Buy");
    runFrames(3);
    EXPECT_EQ(button->width(), 200);
    // A width that was set wins over the content, which is centred in it: (200 - 60) / 2 = 70.
    EXPECT_EQ(button->labelControl()->localToGlobal({0, 0}).x, 70);
}

TEST_F(Buttons, AQuickClickTriggersAtOnceAndPlaysPressThenRelease) {
    const auto scaleTo = [](const std::string& id, const std::string& scale) {
        return "<animation id='" + id +
               "'><tweenSequence> <tweenSteps> <tweenStep> <tweenProps> <tweenFloat property='scaleX' to='" + scale +
               "' duration='0.1'/></tweenProps></tweenStep></tweenSteps></tweenSequence></animation>";
    };
    load({{"animation/button.xml", "<animations> " + scaleTo("down", "0.5") + scaleTo("up", "1") + "</animations>"},
          {"model/view.xml", R"(<View> <Button id="b" width="100" height="40">
              <tweenData class="TweenData" animationDown="down" animationUp="up"/></Button></View>)"}});
    const Ref button = generate("view")->component<Button>("b");
    std::vector<std::string> heard;
    button->onTriggered().add(unowned([&] { heard.push_back("triggered"); }));
    // The width is read inside the handler to show how far the animation had come; the cast to int
    // makes the text "50" rather than "50.000000".
    button->onMouseDown().add(unowned([&] { heard.push_back("down at " + std::to_string(int(button->width()))); }));
    button->onMouseUp().add(unowned([&] { heard.push_back("up at " + std::to_string(int(button->width()))); }));
    zentile::GTween::update(16);

    click(button);
    // No time has passed since the click, so the press and release are still to be played.
    EXPECT_THAT(heard, ElementsAre("triggered"));
    for (int frame = 0; frame < 20; ++frame) {
        zentile::GTween::update(16);
    }
    // Down is reported once the press animation has reached scale 0.5, and up once the other is
    // back at 1.
    EXPECT_THAT(heard, ElementsAre("triggered", "down at 50", "up at 100"));
}

TEST_F(Buttons, AHoldFollowsItsStepsUntilThePointerLeavesOrAListenerDisablesIt) {
    const Ref button = viewOf(R"(<HoldDownButton id="b"> <triggerTimes class="Array">
        <TriggerTime ms="0"/> <TriggerTime ms="500"/> <TriggerTime ms="100" repeat="true"/>
    </triggerTimes></HoldDownButton>)")
                           ->component<HoldDownButton>("b");
    int triggers = 0;
    button->onTriggered().add(unowned([&] { ++triggers; }));

    button->interaction()->fakeDown();
    EXPECT_EQ(triggers, 1);
    runFrames(5, 100);
    // The step of 0 fired with the press itself. Five frames of 100 do not yet complete the step
    // of 500; the next three fire once each, which makes 1 + 3 = 4.
    EXPECT_EQ(triggers, 1);
    runFrames(3, 100);
    EXPECT_EQ(triggers, 4);
    button->interaction()->pointerLeft();
    runFrames(10, 100);
    EXPECT_EQ(triggers, 4);

    // Disabling from inside a trigger has to end the hold, so only the immediate trigger is added:
    // 4 + 1 = 5.
    button->onTriggered().add(unowned([&] { button->setEnabled(false); }));
    button->interaction()->fakeDown();
    runFrames(10, 100);
    EXPECT_EQ(triggers, 5);
}

TEST_F(Buttons, ClickingAGroupsSelectedToggleKeepsItSelectedAndAnnouncesNothing) {
    const Ref view = viewOf(R"(<Group> <ToggleButton id="a"/><ToggleButton id="b"/></Group>)");
    const Ref first = view->component<ToggleButton>("a");
    const Ref second = view->component<ToggleButton>("b");
    const Ref group = make<ToggleGroup>();
    group->addToggle(first);
    group->addToggle(second);
    std::vector<int> announced;
    group->onSelectedIndexChanged().add(unowned([&](int index) { announced.push_back(index); }));

    click(second);
    click(second);
    EXPECT_TRUE(second->selected());
    // With two toggles the valid indices are 0 and 1; 2 announces nothing.
    group->setIndex(2);
    click(first);
    EXPECT_FALSE(second->selected());
    // Clearing deselects the current toggle and announces -1, for no selection.
    group->clearToggles();
    EXPECT_FALSE(first->selected());
    EXPECT_THAT(announced, ElementsAre(1, 0, -1));
}

TEST_F(Buttons, AnIconGrowsUnderThePointerAndGetsItsSizeBack) {
    const Ref button = viewOf(R"(<ScaleOverButton id="b"/>)")->component<ScaleOverButton>("b");
    button->setIcon(make<Texture>(40, 20));
    button->interaction()->pointerEntered();
    // Set while the pointer is already over the button, and applied at once: 40 * 1.5 = 60. The
    // height keeps a scale that the test does not set, 20 * 1.15 = 23.
    button->setIconOverScaleX(1.5);
    EXPECT_EQ(button->iconControl()->width(), 60);
    EXPECT_EQ(button->iconControl()->height(), 23);
    button->interaction()->pointerLeft();
    EXPECT_EQ(button->iconControl()->width(), 40);
}

} // namespace
} // namespace duzeva::ui::headless
