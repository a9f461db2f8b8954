/*
 * Runs the display-list backend against a test host and checks what it puts on the stage, how it
 * answers clicks, typing and scrolling, and which pixels it draws. The FlashBackend tests show a
 * view from an XML model, drive the host's window and input, step it so that a frame runs, and
 * then look at the controls, their display nodes or the screen. The Parity tests draw one model
 * with this backend and with the scene-graph one and compare the pixels. Tests that read the
 * screen need an OffscreenGraphics that exists before the view is shown. Pictures and fonts
 * likewise go into the package before the view that uses them.
 */
#include "support/ui/FlashBackendTest.h"

#include "display/DisplayGroup.h"
#include "display/PictureNode.h"
#include "display/TextNode.h"
#include "support/ui/BackendTest.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/button/Button.h"
#include "ui/displaylist/FlashGroup.h"
#include "ui/displaylist/FlashImage.h"
#include "ui/displaylist/FlashLabel.h"
#include "ui/displaylist/FlashStage.h"
#include "ui/displaylist/FlashTextInput.h"
#include "ui/displaylist/FlashUITexture.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/zentile/ZentileFramework.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/IGContext.h"

#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

using testing::ElementsAre;
using FlashBackend = FlashBackendTest;

constexpr host::Pixel RED{255, 0, 0, 255};
constexpr host::Pixel BLUE{0, 0, 255, 255};
constexpr host::Pixel WHITE{255, 255, 255, 255};

/// A font whose one glyph, "a", is `width` wide, on lines `lineHeight` high.
std::string wideGlyphFont(int width, int lineHeight) {
    // The advance equals the width and both offsets are 0, so a single letter measures exactly
    // `width` by `lineHeight`, and whatever a label adds to that is its own margin.
    return fmt::format(R"(<font> <info face="Arial" size="{1}"/><common lineHeight="{1}" base="{1}"/>
        <chars><char id="97" x="0" y="0" width="{0}" height="{1}" xoffset="0" yoffset="0" xadvance="{0}"/></chars>
        </font>)",
                       width, lineHeight);
}

// The window and the engine's context are told the new size separately, and the step then runs a
// frame with both in place.
void resize(zentile::SceneTest& test, host::TestHost& host, zentile::Zentile2D& engine, int width, int height) {
    host.window.resize(width, height);
    engine.getContext()->resize({0, 0, double(width), double(height)});
    host.step();
}

TEST_F(FlashBackend, TheRootTakesTheDeviceScaleWhetherItCameBeforeOrAfter) {
    framework = addFramework();
    framework->setPackageConfig(make<UIPackageConfig>("<config> <height>650</height></config>"));
    resize(*this, host, engine, 2400, 1080);
    // The height decides the scale on both axes: 1080 over the configured 650, with the width of
    // 2400 playing no part.
    EXPECT_DOUBLE_EQ(framework->root()->scaleY, 1080.0 / 650);
    EXPECT_DOUBLE_EQ(framework->root()->scaleX, 1080.0 / 650);

    // The other order: here the scale is known before there is a root, and setRoot has to apply
    // it.
    const auto early = make<FlashFramework>();
    early->setDeviceScale(2);
    const auto root = make<display::DisplayGroup>();
    early->setRoot(root);
    EXPECT_EQ(root->scaleX, 2);
    early->dispose();
}

TEST_F(FlashBackend, AfterAResizeAButtonIsHitAtTheNewScaleAndItsPressIsCaptured) {
    show(R"(<Button id="button" x="100" y="100" width="50" height="50" skin="@red"/>)");
    int triggers = 0;
    get<Button>("button")->onTriggered().add(unowned([&] { ++triggers; }));
    std::vector<bool> pressesCaptured;
    // Notes, for each press, whether something had already captured it by the time this listener
    // is called.
    engine.onMouseInput.add(unowned([&](zentile::GMouseInput* input) {
        if (input->type == zentile::GMouseInputType::MOUSE_DOWN) {
            pressesCaptured.push_back(input->captured);
        }
    }));
    resize(*this, host, engine, 1600, 1200);

    // The button spans 100 to 150 in its own units. At a scale of 2 that becomes 200 to 300 on the
    // screen, so 120, which lies inside the unscaled bounds, misses and 290 hits.
    host.click(120, 120);
    EXPECT_EQ(triggers, 0);
    host.click(290, 290);
    EXPECT_EQ(triggers, 1);
    // The press beside the button stays free for the game, and the one on it arrives captured.
    EXPECT_THAT(pressesCaptured, ElementsAre(false, true));
}

TEST_F(FlashBackend, ASkinImageComesFirstAndGroupsSnapToWholeUnitsButLeavesDoNot) {
    package.addImage("texture/box.png", host::Image(4, 4, RED));
    show(R"xml(<Group id="group" skin="@Texture('box')">
        <Image id="a" skin="@Texture('box')"/><Image id="b" skin="@Texture('box')"/></Group>)xml");
    const Ref group = get<FlashGroup>("group");
    const Ref added = framework->createImage();
    group->addChildAt(added, 0);
    // The skin image holds display index 0, so a child's display index is one more than its index
    // in the group.
    EXPECT_EQ(group->displayRoot()->getChildIndex(nodeOf(added)), 1);
    // The display list is now skin, added, a, b. Display index 3 is therefore b, which is child 2
    // of the group, and removing child 2 must take that node away and leave the skin in front.
    const Ref<display::DisplayNode> third = group->displayRoot()->getChildAt(3);
    group->removeChildAt(2);
    EXPECT_FALSE(group->displayRoot()->contains(third));
    EXPECT_EQ(group->displayRoot()->getChildAt(0), nodeOf(group->skinImage()));

    // Halves go up, not away from zero: -10.5 becomes -10, where std::round would give -11.
    const std::pair<double, double> places[] = {{10.5, 11}, {-10.5, -10}, {10.4, 10}};
    for (const auto& [x, shown] : places) {
        group->setX(x);
        EXPECT_EQ(group->displayRoot()->x, shown) << x;
    }
    // An image inside the group keeps its fraction; only the group's own node is snapped.
    get<Image>("a")->setX(10.5);
    EXPECT_EQ(nodeOf(get<Image>("a"))->x, 10.5);
}

TEST_F(FlashBackend, AClippingGroupShowsAndTakesNothingBeyondItsEdge) {
    const host::OffscreenGraphics renderer(800, 600);
    // The group ends at 300 on the screen while the button runs from 250 to 350, so its right half
    // is cut off. The points 290 and 310 lie on either side of that edge.
    show(R"xml(<Group x="100" y="100" width="200" height="100" clipContent="true">
        <Button id="button" x="150" width="100" height="100" skin="@red"/></Group>)xml");
    int triggers = 0;
    get<Button>("button")->onTriggered().add(unowned([&] { ++triggers; }));
    host.step();
    const host::Image screen = host::graphics().readScreen();
    EXPECT_EQ(screen.at(290, 150), RED);
    EXPECT_NE(screen.at(310, 150), RED);

    // The hit area has to be cut as well as the picture: a click on the hidden half triggers
    // nothing.
    host.click(310, 150);
    EXPECT_EQ(triggers, 0);
    host.click(290, 150);
    EXPECT_EQ(triggers, 1);
}

TEST_F(FlashBackend, AClippingGroupCutDownToNoHeightShowsNothingOfWhatItHolds) {
    const host::OffscreenGraphics renderer(800, 600);
    show(R"xml(<Group id="rows" x="100" y="100" width="200" height="100" clipContent="true">
        <Button width="100" height="100" skin="@red"/></Group>)xml");
    host.step();
    EXPECT_EQ(host::graphics().readScreen().at(150, 150), RED);
    // A size that is not a number leaves the clip as it was.
    cast<FlashGroup>(get<IBaseControl>("rows"))->setNativeHeight(std::nan(""));
    host.step();
    EXPECT_EQ(host::graphics().readScreen().at(150, 150), RED);
    // A height of 0 is a real clip that hides everything; it must not be taken for having no clip.
    get<IBaseControl>("rows")->setHeight(0);
    host.step();
    EXPECT_NE(host::graphics().readScreen().at(150, 150), RED);
}

TEST_F(FlashBackend, AThreeSliceMeetsTheDevicePixelsAndNeverOverlapsItsEnds) {
    framework = addFramework();
    // The picture is 30 long, cut into two ends and a middle of 10 each, and 10 across, either
    // lying or standing.
    const auto sliced = [&](bool horizontal) {
        const host::Image picture = horizontal ? host::Image(30, 10, RED) : host::Image(10, 30, RED);
        return framework->scale3From(framework->textureFrom(host::graphics().createTexture(picture)), 10, 10,
                                     horizontal);
    };
    struct Case {
        bool horizontal;
        double length;
        double middleLength;
        double secondAt;
    };
    // The device scale is 1.5. A length of 100.5 leaves 80.5 between the ends, which is widened to
    // 82, or 123 whole device pixels, and the second end moves along to 92. A length of 100.3
    // leaves 80.3, which is kept as it is. A length of 15 is less than the 20 that the ends need,
    // so the middle drops to 0 and the second end stays at 10.
    for (const Case& expected : {Case{true, 100.5, 82, 92}, Case{true, 100.3, 80.3, 90.3}, Case{true, 15, 0, 10},
                                 Case{false, 100.5, 82, 92}, Case{false, 15, 0, 10}}) {
        const auto container = make<display::DisplayGroup>();
        Scale3Image image(container, sliced(expected.horizontal), 1.5);
        if (expected.horizontal) {
            image.setHeight(10);
            image.setWidth(expected.length);
        } else {
            image.setWidth(10);
            image.setHeight(expected.length);
        }
        const auto& [middle, second] = std::pair{image.middle(), image.second()};
        EXPECT_NEAR(expected.horizontal ? middle->width() : middle->height(), expected.middleLength, 1e-9)
            << expected.length;
        EXPECT_NEAR(expected.horizontal ? second->x : second->y, expected.secondAt, 1e-9) << expected.length;
        EXPECT_EQ(expected.horizontal ? second->y : second->x, 0) << expected.length;
        // Even a middle of no length stays visible; only its size changes.
        EXPECT_TRUE(image.first()->visible && middle->visible && second->visible);
    }
}

/// The same view on either backend, as the real renderer draws it.
class Parity : public zentile::SceneTest {
protected:
    // Called several times within one test, so it clears up after itself. The screen is read while
    // the view still exists, then the view and its factory go, and the last step runs a frame
    // without them before the next backend draws.
    host::Image drawnBy(bool displayList, const std::string& rootControl) {
        const Ref<UIFramework> framework = displayList ? Ref<UIFramework>(makeFlash()) : makeZentile();
        const auto [factory, view] = package.show(framework, rootControl);
        host.run(100);
        host::Image screen = host::graphics().readScreen();
        view->dispose();
        factory->destroy();
        host.step();
        return screen;
    }

    // One screen for the whole test, so pictures from both backends have the same size and can be
    // compared point by point.
    host::OffscreenGraphics renderer{800, 600};
    PackageDraft package;

private:
    Ref<UIFramework> makeFlash() {
        const auto flash = make<FlashFramework>();
        // This local root is a display group on the stage; it hides the scene's root of the same
        // name, to which makeZentile adds its GUI.
        const auto root = make<display::DisplayGroup>();
        flashStage()->root()->addChild(root);
        flash->setRoot(root);
        return flash;
    }

    Ref<UIFramework> makeZentile() {
        const auto scene = make<ZentileFramework>(zentile::GNode::createWithComponent<zentile::GCameraController>());
        const auto gui = zentile::GNode::createWithComponent<zentile::GUI>();
        root->addChild(gui->node());
        scene->setRoot(gui);
        return scene;
    }
};

TEST_F(Parity, ANineSliceCutsOnTheSameLinesOnBothBackends) {
    host::Image picture(64, 32, RED);
    for (int y = 8; y < 24; ++y) {
        // The blue field covers columns 12 to 51 and rows 8 to 23, leaving a red border 12 wide at
        // the sides and 8 high above and below.
        std::fill_n(&picture.at(12, y), 40, BLUE);
    }
    package.addImage("texture/frame.png", picture);
    for (const bool displayList : {false, true}) {
        const host::Image screen = drawnBy(
            displayList,
            R"xml(<Group x="100" y="50" width="200" height="100" skin="@Scale9Texture('frame',12,8,12,8)"/>)xml");
        // Coordinates count from the group's corner at (100, 50).
        const auto isRed = [&](int x, int y) { return screen.at(100 + x, 50 + y) == RED; };
        // The border keeps its thickness when the picture is stretched to 200 by 100, so blue runs
        // from 12 to 187 across and from 8 to 91 down. Each pair of points sits on both sides of a
        // cut, which catches a shift of a single pixel.
        EXPECT_THAT((std::vector{isRed(11, 50), isRed(12, 50), isRed(187, 50), isRed(188, 50)}),
                    ElementsAre(true, false, false, true))
            << displayList;
        EXPECT_THAT((std::vector{isRed(100, 7), isRed(100, 8), isRed(100, 91), isRed(100, 92)}),
                    ElementsAre(true, false, false, true))
            << displayList;
    }
}

TEST_F(Parity, TintAndAlphaLookTheSameOnBothBackends) {
    package.addImage("texture/white.png", host::Image(8, 8, WHITE));
    const char* view = R"xml(<Group>
        <Image x="100" y="100" width="50" height="50" skin="@Texture('white')" color="0x33566E"/>
        <Image x="200" y="100" width="50" height="50" skin="@Texture('white')" alpha="0.5"/>
        <Group x="300" y="100" width="50" height="50" skin="@Quad(0x3F9B5B)"/></Group>)xml";
    const host::Image scene = drawnBy(false, view);
    const host::Image display = drawnBy(true, view);
    // Each point is the middle of one of the three squares.
    for (const auto& [x, y] : {std::pair{125, 125}, {225, 125}, {325, 125}}) {
        EXPECT_EQ(display.at(x, y), scene.at(x, y)) << x;
    }
    // White times a tint is the tint itself, so the exact colour is known here, as it is for the
    // quad. The half-transparent square mixes with what lies behind it and is only compared
    // between the backends.
    EXPECT_EQ(display.at(125, 125), (host::Pixel{0x33, 0x56, 0x6E, 255}));
    EXPECT_EQ(display.at(325, 125), (host::Pixel{0x3F, 0x9B, 0x5B, 255}));
}

// A needle drawn from the middle of its picture to the right edge, as the game draws a dial's hands.
TEST_F(Parity, APlainImageTurnsAboutItsMiddleAlikeOnBothBackends) {
    // The picture is transparent except for a bar four rows high, from column 32 to the right
    // edge. Since the bar is on one side only, each quarter turn looks different.
    host::Image needle(64, 64, host::Pixel{0, 0, 0, 0});
    for (int y = 30; y < 34; ++y) {
        std::fill_n(&needle.at(32, y), 32, RED);
    }
    package.addImage("texture/needle.png", needle);
    const auto drawnAt = [&](bool displayList, int degrees) {
        return drawnBy(displayList, fmt::format(R"xml(<Group>
            <Image x="200" y="100" width="128" height="128" skin="@Texture('needle')" rotation="{}"/></Group>)xml",
                                                degrees));
    };
    // The hub at (264, 164): turned a quarter clockwise the needle points down, and half a turn to the left.
    const std::pair<int, int> tipAt[] = {{0, 0}, {90, 1}, {180, 2}, {-90, 3}};
    // Right, below, left and above, in the order of the indices in tipAt. Each point is 46 from
    // the hub, well within the needle, which is 64 long once the picture is doubled to 128.
    const std::pair<int, int> tips[] = {{310, 164}, {264, 210}, {218, 164}, {264, 118}};
    for (const auto& [degrees, tip] : tipAt) {
        for (const bool displayList : {false, true}) {
            const host::Image screen = drawnAt(displayList, degrees);
            // All four places are looked at, so the needle must be missing from the other three as
            // well as present at its own.
            for (int other = 0; other < 4; ++other) {
                const auto [x, y] = tips[other];
                EXPECT_EQ(screen.at(x, y) == RED, other == tip)
                    << "turned " << degrees << (displayList ? " on the display list" : " on the scene graph")
                    << ", looking at " << x << "," << y;
            }
        }
    }
}

TEST_F(FlashBackend, ALabelTakesTheNearestFontFromAboveAndFallsBackToTheDefaultFace) {
    for (const int size : {20, 30, 40}) {
        package.addFont(fmt::format("arial{}", size), "Arial", size);
    }
    package.addFont("arial-2", "Arial", 26);
    // The font called "arial-2" is kept for labels with filters. At 25, a plain label passes over
    // its 26 and takes 30. The label with a filters list, even an empty one, takes it at 13. An
    // unknown face asking for 60, more than any font here, gets the largest Arial, 40, and
    // enlarges it.
    show(R"xml(<Group>
        <Label id="near" text="ab" textFormat="@TextFormat('Arial',25,0)"/>
        <Label id="unknown" text="ab" textFormat="@TextFormat('Gothic',60,0)"/>
        <Label id="outlined" text="ab" textFormat="@TextFormat('Arial',13,0)"> <filters class="Array"/></Label>
    </Group>)xml");
    // The scale is the size asked for over the size of the font chosen, so it tells which font
    // that was.
    const auto scaleOf = [&](const char* id) { return get<FlashLabel>(id)->textField()->fontScale(); };
    EXPECT_DOUBLE_EQ(scaleOf("near"), 25.0 / 30);
    EXPECT_DOUBLE_EQ(scaleOf("unknown"), 60.0 / 40);
    EXPECT_DOUBLE_EQ(scaleOf("outlined"), 13.0 / 26);
}

TEST_F(FlashBackend, ALabelMeasuresItsTextWithTheMarginsAndSnapsItsPlace) {
    package.files["font/arial.fnt"] = wideGlyphFont(100, 20);
    package.addImage("texture/arial.png", host::Image(100, 20, WHITE));
    show(R"xml(<Label id="label" x="10.4" text="a" textFormat="@TextFormat('Arial',20,0)"/>)xml");
    const Ref label = get<FlashLabel>("label");
    // The letter is 100 by 20, so the margins add 2 to the width and 6 to the height.
    EXPECT_EQ(label->width(), 102);
    EXPECT_EQ(label->height(), 26);
    // 10.4 snaps to 10, and the text field starts 2 to the left of that.
    EXPECT_EQ(label->textField()->x, 8);

    // Marked text between "@" signs is replaced by its target, not by the word in front of it. A
    // lone "@" marks nothing, and the text stays as written.
    const std::pair<const char*, const char*> links[] = {
        {"See @here@https://a.b@ now", "See https://a.b now"},
        {"me@example.org", "me@example.org"},
    };
    for (const auto& [written, shown] : links) {
        label->setText(written);
        EXPECT_EQ(label->textField()->text(), shown);
    }
}

TEST_F(FlashBackend, AFieldWithoutAHostFieldTakesTheFocusAndTheTyping) {
    package.addFont("arial", "Arial", 10);
    show(R"xml(<TextInput id="field" x="100" y="100" width="200" height="40" displayAsPassword="true" promptText="name"
        textFormat="@TextFormat('Arial',10,0)" promptTextFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref field = get<FlashTextInput>("field");
    int changes = 0;
    int enters = 0;
    field->onChange().add(unowned([&] { ++changes; }));
    field->onEnter().add(unowned([&] { ++enters; }));
    // The prompt is the first child of the field's node, and it only shows if the node itself is
    // visible too.
    const auto promptShown = [&] {
        return nodeOf(field)->visible && cast<display::DisplayGroup>(nodeOf(field))->getChildAt(0)->visible;
    };
    EXPECT_TRUE(promptShown());

    host.click(150, 120);
    EXPECT_TRUE(field->focused());
    // Focus alone hides the prompt, while the field is still empty.
    EXPECT_FALSE(promptShown());
    host.input.typeText("abc");
    // Three letters typed before one step count as one change, and the second step, with nothing
    // typed, must not report another.
    host.step();
    host.step();
    EXPECT_EQ(changes, 1);
    host.input.pressKey(host::Key::Enter);
    host.step();
    EXPECT_EQ(enters, 1);

    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(display::TextNode::PASSWORD_MASK, u'*');
    // Reads the codes of the glyphs that were laid out, which is what the player sees; text() goes
    // on giving the real letters.
    const auto shown = [](const FlashLabel& label) {
        std::string glyphs;
        for (const display::TextSlot& slot : label.textField()->lines().slots) {
            glyphs += static_cast<char>(slot.code);
        }
        return glyphs;
    };
    EXPECT_EQ(shown(*field), "***");
    // The copy must mask its text as well, not just carry the flag over.
    const Ref copy = cast<FlashTextInput>(field->clone());
    EXPECT_TRUE(copy->displayAsPassword());
    EXPECT_EQ(shown(*copy), "***");
    copy->dispose();

    // The text begins 2 pixels left of the field, and each masked letter is 9.5 wide.
    for (const auto& [clickX, typed] : {std::pair{108, "a-bc"}, {101, "-a-bc"}, {290, "-a-bc-"}}) {
        // Click 108 is 10 into the text, closest to the gap at 9.5 behind the first letter. Click
        // 101 is 3 in, closer to the start, and 290 lies past the last letter, so the caret goes
        // to the end. Each round types into the text left by the one before.
        host.click(clickX, 120);
        host.input.typeText("-");
        host.step();
        EXPECT_EQ(field->text(), typed) << clickX;
    }

    // The field ends at 300, so this click lands outside it and takes the focus away from the
    // stage too.
    host.click(500, 120);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(stage->focus(), nullptr);

    // As on the scene graph, a field takes the size that it is given, and measures none of its own.
    const Ref loose = framework->createTextInput();
    loose->setTextFormat(field->textFormat());
    loose->setText("a long text");
    EXPECT_EQ(loose->width(), 0);
    EXPECT_GT(loose->textWidth(), 0);
    loose->dispose();
}

TEST_F(FlashBackend, ATooltipLayerMadeAfterTheRootShowsATooltip) {
    package.addImage("texture/box.png", host::Image(4, 4, RED));
    show(R"xml(<Group id="box" x="100" y="100" width="50" height="50" skin="@Texture('box')"/>)xml");
    // The root was set when the view was shown, so the layer has to attach itself to a root that
    // is already there.
    const Ref layer = framework->initTooltipLayer();
    EXPECT_EQ(nodeOf(layer)->parent(), framework->root());
    const Ref tip = framework->createLabel();
    get<UIControl>("box")->setTooltip(tip);
    get<UIControl>("box")->showTooltip(true);
    host.step();
    EXPECT_EQ(nodeOf(tip)->parent(), nodeOf(layer));
}

TEST_F(FlashBackend, AnEndedInterfaceAndADisposedControlLeaveTheStage) {
    package.addImage("texture/box.png", host::Image(4, 4, RED));
    show(R"xml(<Group> <Group id="box" x="100" y="100" width="50" height="50" skin="@Quad(0xFF0000)"/></Group>)xml");
    // The node is held on its own, so its parent can still be asked for after the control is
    // disposed.
    const Ref box = nodeOf(get<UIControl>("box"));
    EXPECT_EQ(box->localToGlobal({0, 0}), (display::Point{100, 100}));
    EXPECT_EQ(get<UIControl>("box")->localToGlobal({5, 5}), (zentile::GPoint{105, 105}));
    get<UIControl>("box")->dispose();
    EXPECT_EQ(box->parent(), nullptr);

    view->dispose();
    // The exchange empties the fixture's pointer, so it doesn't go on pointing to a factory that
    // has been destroyed.
    std::exchange(factory, nullptr)->destroy();
    // Ending the interface also takes the framework's root off the stage, which is left without
    // children.
    EXPECT_EQ(framework->root()->parent(), nullptr);
    EXPECT_EQ(stage->root()->numChildren(), 0);
}

TEST_F(FlashBackend, AnImageShowsAPictureThatTheGameLoadedForTheEngine) {
    const host::OffscreenGraphics renderer(800, 600);
    framework = addFramework();
    // The texture belongs to the scene-graph backend, and the display-list image has to draw it
    // all the same.
    const Ref picture = make<ZentileUITexture>(addTexture(host::Image(10, 10, RED)));
    const Ref image = framework->createImage();
    image->setSkin(picture);
    image->setX(100);
    image->setY(100);
    image->setWidth(40);
    image->setHeight(40);
    framework->addChildAt(image, 0);
    host.step();
    EXPECT_EQ(host::graphics().readScreen().at(120, 120), RED);
    // The image gives back the very object that was set, not a texture made from it for drawing.
    EXPECT_EQ(image->skin(), picture);
    image->dispose();
}

TEST_F(FlashBackend, AZoneTriggersOnARealClickAndIsCountedWhileHovered) {
    show(R"xml(<Group id="box" x="100" y="100" width="50" height="50" skin="@Quad(0xFF0000)"/>)xml");
    const Ref box = get<UIControl>("box");
    // The count is static and may not start at 0, so the test compares with what it was before.
    const int before = ZentileFramework::buttonsOver();
    int clicks = 0;
    int turns = 0;
    box->interaction()->onTriggered().add(unowned([&] { ++clicks; }));
    box->interaction()->onMouseWheel().add(unowned([&](int) { ++turns; }));
    // 99 is one unit left of the box and must not count. The next click leaves the pointer over
    // the box, which is what the hover count and the scrolling below depend on.
    host.click(99, 120);
    host.click(120, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ZentileFramework::buttonsOver(), before + 1);
    host.input.scroll({0, 1});
    host.step();
    EXPECT_EQ(turns, 1);

    box->setEnabled(false);
    host.click(120, 120);
    EXPECT_EQ(clicks, 1);
    // Disabling ends the hover although the pointer has not moved away; otherwise the count would
    // stay one too high.
    EXPECT_EQ(ZentileFramework::buttonsOver(), before);
}

} // namespace
} // namespace duzeva::ui
