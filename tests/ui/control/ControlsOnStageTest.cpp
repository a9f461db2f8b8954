#include "support/ui/BackendTest.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/base/UIGroup.h"
#include "ui/control/BoundsImage.h"
#include "ui/control/ModelRenderer.h"
#include "ui/control/RichLabel.h"
#include "ui/control/button/Button.h"
#include "ui/control/scroller/Scroller.h"

namespace duzeva::ui {
namespace {

using ControlsOnStage = BackendTest;

TEST_F(ControlsOnStage, AButtonInAScrollerTakesATapButNotADrag) {
    show(R"(<Group width="800" height="600"> <Scroller id="scroller" width="300" height="600" dragEnabled="true">
        <Button id="button" width="900" height="600" skin="@blue"/></Scroller></Group>)");
    int triggers = 0;
    get<Button>("button")->onTriggered().add(unowned([&] { ++triggers; }));

    host.input.click({100, 300});
    host.run(100);
    EXPECT_EQ(triggers, 1);

    host.input.drag({250, 300}, {50, 300});
    host.run(200);
    EXPECT_GE(get<Scroller>("scroller")->scrollPosition(), 150);
    EXPECT_EQ(triggers, 1);
}

TEST_F(ControlsOnStage, ARichLabelShowsTheWordsAndLinesOfItsHtml) {
    package.addFont("arial", "Arial", 10);
    show(R"xml(<RichLabel id="rich" wordWrap="true" text="a" textFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref rich = get<RichLabel>("rich");
    const std::pair<const char*, const char*> cases[] = {
        {"<b>One</b><BR/>two<br>", "One\ntwo\n"},
        {"1 < 2 &amp;&amp; 3 > 2, &amp;lt; <open", "1 < 2 && 3 > 2, &lt; <open"},
        {R"(<p align="left">A &lt;b&gt;</p>tag)", "A <b>\ntag"},
    };
    for (const auto& [html, shown] : cases) {
        rich->setHtmlText(html);
        EXPECT_EQ(rich->flLabel()->text(), shown);
    }
    EXPECT_EQ(rich->text(), "a");
    EXPECT_EQ(rich->height(), 2 * 10 + 6 + 4);
    EXPECT_THAT(drawFrame(), testing::SizeIs(testing::Ge(7)));
}

TEST_F(ControlsOnStage, AWrappingTooltipTakesTheSizeOfItsTextWithinTheWindow) {
    // A line of the font is 10 high, and a label adds 6 below its text.
    package.addFont("arial", "Arial", 10);
    show(R"xml(<Group width="800" height="600"> <Button id="owner" x="760" y="10" width="40" height="40" skin="@blue"
        tooltipPosition="right"> <tooltip class="Button" wordWrap="true" width="200" height="60"
        textFormat="@TextFormat('Arial',10,0,false,center)"/></Button></Group>)xml");
    framework->initTooltipLayer();
    const Ref owner = get<Button>("owner");
    const Ref tip = as<Button>(owner->tooltip());
    // The box of a text whose longest line is `line`, with its room of 16 on either side.
    const auto boxWidth = [&](const std::string& line) {
        tip->setMaxMeasuredWidth(10000);
        tip->setText(line);
        return std::ceil(tip->textWidth()) + 32;
    };
    const auto showText = [&](const std::string& text) {
        owner->hideTooltip();
        tip->setText(text);
        owner->showTooltip();
    };
    std::string fortyWords = "word";
    for (int i = 1; i < 40; ++i) {
        fortyWords += " word";
    }

    // A wrapped line is as wide as its words: the space at its break takes no room.
    struct Case {
        std::string text;
        std::string longestLine;
        double height;
    };
    const Case cases[] = {
        // One line: as narrow as the line, and as high as the view made the box.
        {"xxxxxxxxxxxx", "xxxxxxxxxxxx", 60},
        // Three words fit on a line of the view's width, and would leave the fourth alone: two lines of two.
        {"word word word word", "word word", 60},
        // Fourteen lines of up to three words make the box taller than the view made it.
        {fortyWords, "word word word", 14 * 10 + 6 + 24},
        // A short text again makes the box small again.
        {"xxxxxxxxxxxx", "xxxxxxxxxxxx", 60},
    };
    for (const auto& [text, longestLine, height] : cases) {
        const double width = boxWidth(longestLine);
        showText(text);
        EXPECT_EQ(tip->width(), width) << text;
        EXPECT_LE(tip->width(), 200) << text;
        EXPECT_EQ(tip->height(), height) << text;
        // Beside a control at the right edge it takes the control's left side.
        EXPECT_EQ(tip->x() + tip->width(), 760) << text;
    }
    // Taller than the control, it stays inside the window.
    showText(fortyWords);
    EXPECT_EQ(tip->y(), 0);

    // A text that changes while the tooltip is shown refits and re-places it at the next frame.
    const double shortWidth = boxWidth("xxxxxxxxxxxx");
    showText(fortyWords);
    tip->setText("xxxxxxxxxxxx");
    host.run(50);
    EXPECT_EQ(tip->width(), shortWidth);
    EXPECT_EQ(tip->height(), 60);
    EXPECT_EQ(tip->x() + tip->width(), 760);
    owner->hideTooltip();
    EXPECT_EQ(framework->numFrameListeners(), 0);
}

TEST_F(ControlsOnStage, ABoundsImageWithoutItsFrameFitsOnlyTheStoredPixels) {
    package.addImage("texture/atlas.png", host::Image(100, 100, {255, 0, 0, 255}));
    package.files["texture/atlas.xml"] = R"(<a> <SubTexture name="sign" x="10" y="20" width="40" height="20"
        frameX="-5" frameY="-30" frameWidth="100" frameHeight="100"/></a>)";
    show(R"xml(<BoundsImage id="image" width="200" height="200" scaleUp="true" skin="@Texture('sign')"/>)xml");
    EXPECT_THAT(drawFrame(), testing::ElementsAre(zentile::GRectangle{10, 60, 80, 40}));

    get<BoundsImage>("image")->setUseFrame(false);
    EXPECT_THAT(drawFrame(), testing::ElementsAre(zentile::GRectangle{0, 50, 200, 100}));
}

TEST_F(ControlsOnStage, EveryControlIsFreedOnceDisposedEvenUnderThePointer) {
    package.addFont("arial", "Arial", 10);
    show(R"(<Group id="stage" width="800" height="600"/>)");
    const auto exercise = [&](const char* className) {
        const Ref control =
            cast<GroupUIControl>(framework->descriptorFactory->instantiate(className, factory, framework));
        get<UIGroup>("stage")->addChild(control);
        control->setWidth(200);
        control->setHeight(100);
        control->setSkin(framework->quadFrom(0xFF0000));
        if (const Ref renderer = as<ModelRenderer>(control)) {
            renderer->setData(framework->quadFrom(0x00FF00));
        }
        host.run(50);
        host.click(50, 50);
        control->dispose();
    };
    for (const char* className :
         {"Button",      "HoldDownButton", "TestHoldDownButton", "ToggleButton",   "ScaleOverButton",
          "ProgressBar", "Slider",         "RichLabel",          "BoundsImage",    "MultiTextureImage",
          "TiledImage",  "ModelRenderer",  "NestedView",         "TextNestedView", "PlaceholderControl",
          "ScrollText",  "Scroller",       "ScrollerSlider",     "ListSlider",     "List"}) {
        // The first round makes whatever all controls of the class share.
        exercise(className);
        host.run(100);
        const auto before = Class::census();
        exercise(className);
        host.run(100);
        EXPECT_EQ(Class::census(), before) << className;
        EXPECT_EQ(framework->numFrameListeners(), 0) << className;
    }
}

} // namespace
} // namespace duzeva::ui
