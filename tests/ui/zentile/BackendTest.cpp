/*
 * Runs the interface on the real engine with a simulated window, so that clicks, drags, typing,
 * layout and drawing pass through the same path as in use. A test fills a package draft with
 * files, shows a description, steps the host and then compares control state, the rectangles drawn
 * or pixels read back from an offscreen renderer. Input takes effect only when frames are stepped,
 * so the order of input, steps and checks matters throughout. Tests with a renderer of their own
 * take down the view and the factory before it goes.
 */
#include "support/ui/BackendTest.h"

#include "AllocationHook.h"

#include "ui/base/UIHitZone.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/Position.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/zentile/ZentileImage.h"
#include "ui/zentile/ZentileSpineUIControl.h"
#include "ui/zentile/ZentileTextInput.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/GViewport.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GFocusManager.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"

#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

using testing::ElementsAre;
using zentile::GRectangle;
using Backend = BackendTest;

// These are the exact pixels that the skins @red, @blue and @green leave on the screen.
constexpr host::Pixel RED{255, 0, 0, 255};
constexpr host::Pixel BLUE{0, 0, 255, 255};
constexpr host::Pixel GREEN{0, 255, 0, 255};

// The root bone moves from x 0 to x 100 within one second, and the only slot shows the coin.
// Halfway, at 0.5 s, the bone stands at 50.
constexpr const char* TOSSED_COIN = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "face", "bone": "root", "attachment": "coin", "attachments": {"coin": {}}}],
    "animations": {"fly": {"bones": {"root": {"x": [[0, 0], [1, 100]]}}}}})";

/// A row whose item names the state of its view.
class StateRow final : public BaseListController {
public:
    void setData(const Value& item) override {
        BaseListController::setData(item);
        // A row can also be given a null item; its view then keeps the state it had.
        if (!item.isNull()) {
            view()->setCurrentState(item.asText());
        }
    }
};

/// The view of a `StateRow`: blue by default, red in the state "Late".
constexpr const char* STATE_ROW_VIEW = R"(<View>
    <Group width="96" height="96" skin="@blue" Late.skin="@red"/></View>)";
/// A list's places for three rows a page, side by side.
constexpr const char* THREE_ROWS_A_PAGE = R"xml(
    <rendererPositions class="Array">
        <Position percent="false" x="0" y="0"/>
        <Position percent="false" x="100" y="0"/>
        <Position percent="false" x="200" y="0"/>
    </rendererPositions>
)xml";

/// Fills the list with a page of blue rows and then a page of red ones.
void fillWithTwoPagesOfStateRows(ListControl& list) {
    list.setControlClass(&classOf<StateRow>());
    list.setDataProvider(
        ListProvider::createFrom<std::string>({"default", "default", "default", "Late", "Late", "Late"}));
}

TEST_F(Backend, TheViewportFollowsTheStageAtThePackagesHeight) {
    framework = addFramework();
    framework->setPackageConfig(make<UIPackageConfig>("<config> <height>650</height></config>"));
    // The window and the engine's context are resized separately, and the framework follows in the
    // next step.
    host.window.resize(2400, 1080);
    engine.getContext()->resize({0, 0, 2400, 1080});
    host.step();
    // The height is fixed at 650 and the width follows the window: 2400 * 650 / 1080 = 1444.4, cut
    // to 1444.
    EXPECT_EQ(framework->camera()->viewport->z2d_width, 1444);
    EXPECT_EQ(framework->gui()->z2d_bounds, (GRectangle{0, 0, 1444, 650}));
}

TEST_F(Backend, AfterAResizeAButtonIsHitAtTheNewScale) {
    show(R"(<Button id="button" x="100" y="100" width="50" height="50" skin="@red"/>)");
    int triggers = 0;
    get<Button>("button")->onTriggered().add(unowned([&] { ++triggers; }));
    host.window.resize(1600, 1200);
    engine.getContext()->resize({0, 0, 1600, 1200});
    host.step();

    // At the new scale of 2 the button covers 200 to 300 on the screen. A click at 120 falls on 60
    // in the interface and misses; one at 290 falls on 145 and hits.
    host.click(120, 120);
    EXPECT_EQ(triggers, 0);
    host.click(290, 290);
    EXPECT_EQ(triggers, 1);
}

TEST_F(Backend, APackagesButtonTriggersOnReleaseAndItsListScrollsUnderADrag) {
    const host::OffscreenGraphics renderer(800, 600);
    package.addFont("arial", "Arial", 10);
    package.files["model/row.xml"] = STATE_ROW_VIEW;
    show(R"xml(<Group width="800" height="600" skin="@Quad(0xF7F0E1)">
        <List id="list" x="100" y="100" width="300" height="96" modelRenderer="row" scrollMode="fluent"
            dragEnabled="true">)xml" +
         std::string(THREE_ROWS_A_PAGE) + R"xml(</List>
        <Button id="button" x="100" y="300" width="160" height="48" skin="@green" text="Go"
            textFormat="@TextFormat('Arial',10,0x24303A)"/>
    </Group>)xml");
    // Reads the screen anew on each call, so a pixel shows the state after the latest step.
    const auto pixelAt = [](int x, int y) { return host::graphics().readScreen().at(x, y); };

    int triggers = 0;
    get<Button>("button")->onTriggered().add(unowned([&] { ++triggers; }));
    int presses = 0;
    get<Button>("button")->onMouseDown().add(unowned([&] { ++presses; }));
    EXPECT_EQ(pixelAt(110, 310), GREEN);
    // Gestures count from the bottom of the screen. A click moves, presses and releases, in a frame each.
    host.input.click({180, 600 - 320});
    // Two steps cover the move and the press, so the button is pressed but not yet triggered. The
    // release comes in the frames run after that.
    host.step();
    host.step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(triggers, 0);
    host.run(100);
    EXPECT_EQ(triggers, 1);

    const Ref list = get<ListControl>("list");
    fillWithTwoPagesOfStateRows(*list);
    host.run(100);
    // The list begins at 100 and its third row at 200 within it, so this point lies in the row
    // from 300 to 396.
    EXPECT_EQ(pixelAt(350, 150), BLUE);
    const host::Pixel besideTheList = pixelAt(450, 150);

    // The drag goes 250 pixels to the left, and the long run afterwards gives the list time to
    // come to rest.
    host.input.drag({380, 600 - 150}, {130, 600 - 150}, 10);
    host.run(2000);
    EXPECT_GE(list->scrollPosition(), 200);
    // The third place now shows a row of the second page, whose state "Late" makes it red.
    EXPECT_EQ(pixelAt(380, 150), RED);
    // Points to the right and left of the list keep their colour, so rows that scroll out are cut
    // at both edges.
    EXPECT_EQ(pixelAt(450, 150), besideTheList);
    EXPECT_EQ(pixelAt(50, 150), besideTheList);
    // The drag must not count as a click on the button.
    EXPECT_EQ(triggers, 1);
    view->dispose();
    // The renderer is a local and ends before the fixture does, so what was shown on it goes
    // first. The exchange leaves the fixture no pointer to the destroyed factory.
    std::exchange(factory, nullptr)->destroy();
}

// A list wider and taller than the group around it, as a row slides in from the next page: the group's edge cuts the
// rows, with and without a skin of its own, and one larger than itself.
TEST_F(Backend, AGroupThatClipsCutsAListsRowsAtItsEdgeWhereverTheListScrolls) {
    const host::OffscreenGraphics renderer(800, 600);
    package.addImage("texture/large.png", host::Image(400, 200, GREEN));
    package.files["model/row.xml"] = STATE_ROW_VIEW;
    for (const std::string skin : {"", R"x(skin="@Texture('large')")x"}) {
        show(R"xml(<Group width="800" height="600" skin="@Quad(0xF7F0E1)">
            <Group x="100" y="100" width="250" height="60" clipContent="true" )xml" +
             skin + R"xml(>
                <List id="list" width="400" height="96" modelRenderer="row" scrollMode="fluent">)xml" +
             THREE_ROWS_A_PAGE + R"xml(</List>
            </Group></Group>)xml");
        const Ref list = get<ListControl>("list");
        fillWithTwoPagesOfStateRows(*list);
        host.run(100);
        const auto pixelAt = [](int x, int y) { return host::graphics().readScreen().at(x, y); };
        // Taken far from the group, as the colour to expect wherever something is cut.
        const host::Pixel background = pixelAt(600, 400);
        // At 150 the first row of the next page has come in at 350 of the list, 250 of the group.
        for (const auto& [scroll, inside] : {std::pair{0, BLUE}, std::pair{150, RED}}) {
            // Sets the position directly, with no drag and no wait for a page to settle.
            list->setWildScrollPosition(scroll);
            host.run(50);
            SCOPED_TRACE(skin + " at " + std::to_string(scroll));
            // The group ends at 350 across and at 160 down. The list would reach 500 and 196, so
            // the points at 360 and at 170 lie within the list but outside the group.
            EXPECT_EQ(pixelAt(340, 120), inside);
            EXPECT_EQ(pixelAt(360, 120), background);
            EXPECT_EQ(pixelAt(120, 170), background);
        }
        view->dispose();
        std::exchange(factory, nullptr)->destroy();
    }
}

TEST_F(Backend, ALabelTakesTheNearestFontFromAboveAndFallsBackToTheDefaultFace) {
    for (const int size : {20, 30, 40}) {
        package.addFont(fmt::format("arial{}", size), "Arial", size);
    }
    package.addFont("arial-2", "Arial", 26);
    show(R"xml(<Group>
        <Label id="near" text="ab" textFormat="@TextFormat('Arial',25,0)"/>
        <Label id="unknown" text="ab" textFormat="@TextFormat('Gothic',60,0)"/>
        <Label id="outlined" text="ab" textFormat="@TextFormat('Arial',13,0)"> <filters class="Array"/></Label>
    </Group>)xml");
    const auto scaleOf = [&](const char* id) { return get<ZentileLabel>(id)->fontSkin()->textRenderer()->fontScale(); };
    EXPECT_DOUBLE_EQ(scaleOf("near"), 25.0 / 30);
    // The face is unknown and no size reaches 60, so the largest of the default face is stretched:
    // 60 / 40 = 1.5.
    EXPECT_DOUBLE_EQ(scaleOf("unknown"), 60.0 / 40);
    // The filters element is empty, yet its presence is enough to select the font of size 26,
    // shrunk to half.
    EXPECT_DOUBLE_EQ(scaleOf("outlined"), 13.0 / 26);
}

TEST_F(Backend, ALabelWrapsAtItsWidthAndShowsALinkAsItsAddress) {
    package.addFont("arial", "Arial", 10);
    show(
        R"xml(<Label id="label" width="60" wordWrap="true" text="one two six" textFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref label = get<ZentileLabel>("label");
    // At 10 pixels a glyph, two words with their space need about 70, more than the width of 60,
    // so each word gets its own line.
    EXPECT_EQ(label->height(), 3 * 10 + 6);

    // An address replaces the words before it, and the closing sign may be missing. With no words
    // in front, only the signs go. A text without an address after the sign, such as a mail
    // address, stays as written.
    const std::pair<const char*, const char*> cases[] = {
        {"See @here@https://a.b@ now", "See https://a.b now"},
        {"See@http://a.b@", "Seehttp://a.b"},
        {"@here@http://a.b", "http://a.b"},
        {"me@example.org", "me@example.org"},
    };
    for (const auto& [written, shown] : cases) {
        label->setText(written);
        EXPECT_EQ(label->text(), shown);
    }
}

// A countdown changes its label every second: once the label has shown a text as long, showing and laying out the
// next allocates nothing. A font makes each glyph when a text first asks for it, so the next text here uses only the
// glyphs shown already.
TEST_F(Backend, ACountdownsNextTextIsLaidOutWithoutAllocating) {
    package.addFont("arial", "Arial", 10);
    show(R"xml(<Label id="label" text="Leaves in 00:10:00" textFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref label = get<ZentileLabel>("label");
    const std::string texts[] = {"Leaves in 00:09:59", "Leaves in 00:09:50"};
    const auto tick = [&](const std::string& text) {
        label->setText(text);
        // Asking for the width brings the layout into the measured span, not just the change of
        // text.
        return label->fontSkin()->textRenderer()->textWidth();
    };
    // The first change may allocate, as buffers grow to their size; only the second is measured.
    const double width = tick(texts[0]);
    const std::size_t before = bench::allocationCount();
    EXPECT_EQ(tick(texts[1]), width);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(label->text(), texts[1]);
}

TEST_F(Backend, ANineSliceKeepsItsInsetsInRenderedPixels) {
    const host::OffscreenGraphics renderer(800, 600);
    host::Image picture(64, 32, RED);
    // The blue middle covers 12 to 51 across and 8 to 23 down, which leaves a red border of 12 at
    // the sides and 8 at top and bottom, the same numbers as the insets below.
    for (int y = 8; y < 24; ++y) {
        std::fill_n(&picture.at(12, y), 40, BLUE);
    }
    package.addImage("texture/frame.png", picture);
    show(R"xml(<Group x="100" y="50" width="200" height="100" skin="@Scale9Texture('frame',12,8,12,8)"/>)xml");

    const host::Image screen = host::graphics().readScreen();
    const auto isRed = [&](int x, int y) { return screen.at(100 + x, 50 + y) == RED; };
    // The border keeps its 12 pixels although the picture is stretched to 200: red ends after 11
    // and starts again at 200 - 12 = 188. Downwards it is 8 and 100 - 8 = 92.
    EXPECT_THAT((std::vector{isRed(11, 50), isRed(12, 50), isRed(187, 50), isRed(188, 50)}),
                ElementsAre(true, false, false, true));
    EXPECT_THAT((std::vector{isRed(100, 7), isRed(100, 8), isRed(100, 91), isRed(100, 92)}),
                ElementsAre(true, false, false, true));
    view->dispose();
    std::exchange(factory, nullptr)->destroy();
}

TEST_F(Backend, AnImageShowsItsWholeTextureAgainOnceTheCutOutGoes) {
    package.addImage("texture/atlas.png", host::Image(100, 100, RED));
    package.files["texture/atlas.xml"] = R"(<a> <SubTexture name="sign" x="10" y="20" width="40" height="30"/></a>)";
    show(R"xml(<Image id="image" skin="@Texture('sign')">
        <cutOut class="Position" percent="false" x="5" y="5" width="8" height="6"/></Image>)xml");
    const Ref image = get<ZentileImage>("image");
    // The cut-out counts from the sign's own corner in the atlas: 10 + 5 = 15 and 20 + 5 = 25.
    EXPECT_EQ(image->textureSkin()->getTexture()->z2d_region, (GRectangle{15, 25, 8, 6}));
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{0, 0, 8, 6}));

    image->setCutOut(nullptr);
    // Dropping the cut-out must release only the cut texture, not the sign's own, which is shown
    // again at 40 by 30.
    EXPECT_FALSE(image->textureSkin()->getTexture()->z2d_disposed);
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{0, 0, 40, 30}));
}

TEST_F(Backend, ABrokenAtlasOrFontFailsTheLoad) {
    package.addFont("arial", "Arial", 10);
    for (const char* path : {"texture/arial.xml", "font/arial.fnt"}) {
        // A fresh copy for each round, so that just one file is broken at a time.
        PackageDraft broken = package;
        broken.files[path] = "<unclosed";
        EXPECT_THROW(broken.load(addFramework()), UIError) << path;
    }
}

TEST_F(Backend, ANewOrderOfAtlasesHasTheInterfaceWalkedAgain) {
    const auto framework = addFramework();
    framework->setOrderedTextures({{1, addTexture(4, 4)}});
    // A stamp that grows when the kept draws go stale. No element changes here, so only the new
    // order can raise it.
    const std::uint64_t first = framework->gui()->root->drawsChangedAt();
    framework->setOrderedTextures({{2, addTexture(4, 4)}});
    EXPECT_GT(framework->gui()->root->drawsChangedAt(), first) << "the kept draws would batch in the old order";
}

TEST_F(Backend, TwoFrameworksCanMakeTheSameQuadAndFont) {
    package.addFont("arial", "Arial", 10);
    for (int i = 0; i < 2; ++i) {
        // Both rounds ask for the same font and colour, so what the first framework made must not
        // get in the second one's way.
        EXPECT_TRUE(package.load(addFramework())->framework()->quadFrom(0xFF0000));
    }
}

// A description that one package brought is read once, and kept for the next package that brings the same text: each
// still gets glyphs of its own, and a package whose text differs gets what its own says.
TEST_F(Backend, EachPackageShowsTheGlyphsOfItsOwnFontDescriptionThoughAnotherBroughtOneBefore) {
    package.addFont("arial", "Arial", 10);
    PackageDraft narrower = package;
    std::string& description = narrower.files["font/arial.fnt"];
    const std::string wide = R"(xadvance="10")";
    // The search goes on from the place just changed, and it ends because the new text no longer
    // contains the old one.
    for (std::size_t at = description.find(wide); at != std::string::npos; at = description.find(wide, at)) {
        description.replace(at, wide.size(), R"(xadvance="7")");
    }
    const auto rendererIn = [&](PackageDraft& draft) {
        const auto [factory, view] =
            draft.show(addFramework(), R"xml(<Label id="label" text="ab" textFormat="@TextFormat('Arial',10,0)"/>)xml");
        return view->component<ZentileLabel>("label")->fontSkin()->textRenderer();
    };
    const double width = rendererIn(package)->textWidth();
    // Two glyphs are shown but the width shrinks by 3, not 6: the advance of the last glyph does
    // not count.
    EXPECT_DOUBLE_EQ(rendererIn(narrower)->textWidth(), width - 3) << "the first glyph's advance is 3 pixels less";
    // The first package comes again after the narrower one, so a description kept under the font's
    // name alone would show here.
    EXPECT_DOUBLE_EQ(rendererIn(package)->textWidth(), width);

    // The same text in a package whose atlas holds the font's page: its glyphs are cut at that place.
    PackageDraft inAnAtlas = package;
    // Without its own picture the font's page has to come from the atlas entry of the same name.
    inAnAtlas.files.erase("texture/arial.png");
    inAnAtlas.addImage("texture/atlas.png", host::Image(64, 64, {255, 255, 255, 255}));
    inAnAtlas.files["texture/atlas.xml"] = R"(<a> <SubTexture name="arial" x="30" y="20" width="10" height="10"/></a>)";
    const auto regionOfA = [&](PackageDraft& draft) {
        return rendererIn(draft)->textureFont()->getChar('a')->z2d_texture->z2d_region;
    };
    // The glyph's place within the page is added to the page's place in the atlas: (0, 0) becomes
    // (30, 20).
    EXPECT_EQ(regionOfA(inAnAtlas), (GRectangle{30, 20, 10, 10}));
    EXPECT_EQ(regionOfA(package), (GRectangle{0, 0, 10, 10}));
}

TEST_F(Backend, AZoneTriggersOnARealClickAndIsCountedWhileHovered) {
    show(R"xml(<Group id="box" x="100" y="100" width="50" height="50" skin="@Quad(0xFF0000)"/>)xml");
    const Ref box = get<UIControl>("box");
    // The count is static, so it is compared with its value before and not with 0.
    const int before = ZentileFramework::buttonsOver();
    int clicks = 0;
    box->interaction()->onTriggered().add(unowned([&] { ++clicks; }));
    // One pixel left of the box, which begins at 100.
    host.click(99, 120);
    host.click(120, 120);
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the box after the click, so it counts as hovered until the box is
    // disabled.
    EXPECT_EQ(ZentileFramework::buttonsOver(), before + 1);

    box->setEnabled(false);
    host.click(120, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ZentileFramework::buttonsOver(), before);
}

TEST_F(Backend, TypingReachesAFieldOnlyWhileItIsFocusedAndEnabled) {
    package.addFont("arial", "Arial", 10);
    show(R"xml(<TextInput id="field" x="100" y="100" width="200" height="40" displayAsPassword="true" promptText="name"
        textFormat="@TextFormat('Arial',10,0)" promptTextFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref field = get<ZentileTextInput>("field");
    int changes = 0;
    field->onChange().add(unowned([&] { ++changes; }));
    const auto clickAndType = [&](float x, const char* text) {
        // The click comes first because it decides the focus; the keys then go to whatever has it.
        host.click(x, 120);
        host.input.typeText(text);
        host.step();
    };

    // Four draws are the four letters of the prompt, which gives way as soon as the field holds a
    // text.
    EXPECT_EQ(drawFrame().size(), 4u);
    field->setText("a");
    EXPECT_EQ(drawFrame().size(), 1u);

    field->setText("");
    clickAndType(290, "abc");
    // The field ends at 300, so this click lands outside and takes the focus away; the x is lost.
    clickAndType(500, "x");
    field->setEnabled(false);
    clickAndType(290, "y");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes, 3);

    // Disposing a focused field must not leave the focus on it.
    field->setFocused(true);
    field->dispose();
    EXPECT_TRUE(zentile::GFocusManager::hasFocus(nullptr));
}

TEST_F(Backend, ATapFocusesAFieldWhereItWasLastDrawn) {
    package.addFont("arial", "Arial", 10);
    show(R"xml(<TextInput id="field" x="100" y="100" width="200" height="40"
        textFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref field = get<ZentileTextInput>("field");
    drawFrame();

    field->setX(500);
    // The field is hit where it was drawn, so the move needs a frame before the clicks. It now
    // covers 500 to 700: the old place misses and 690 hits.
    drawFrame();
    host.click(290, 120);
    EXPECT_FALSE(field->focused());
    host.click(690, 120);
    EXPECT_TRUE(field->focused());

    // A hidden field no longer takes the tap, and the tap removes the focus it had.
    field->setVisible(false);
    host.click(690, 120);
    EXPECT_FALSE(field->focused());
}

TEST_F(Backend, AFieldThatEnterRestylesAndEmptiesInTheSameFrameReportsNoChange) {
    package.addFont("arial", "Arial", 10);
    package.addFont("arial-2", "Arial", 26);
    show(R"xml(<TextInput id="field" x="100" y="100" width="200" height="40"
        textFormat="@TextFormat('Arial',10,0)"/>)xml");
    const Ref field = get<ZentileTextInput>("field");
    int changes = 0;
    field->onChange().add(unowned([&] { ++changes; }));
    const auto larger = make<UITextFormat>();
    larger->font = "Arial";
    larger->size = 26;
    // The new format needs the other font, so the field changes its skin in the middle of handling
    // its keys.
    field->onEnter().add(unowned([&] {
        field->setTextFormat(larger);
        field->setText("");
    }));

    host.click(290, 120);
    // The letters and Enter are queued together before the step, so the handler empties the field
    // in the frame that typed them.
    host.input.typeText("ab");
    host.input.pressKey(host::Key::Enter);
    host.step();
    host.step();
    // The frame compares the text of the skin that the handler left, not of the one that took the keys.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, 0);
}

TEST_F(Backend, ASkeletonMovesItsBoundControlAndPutsItBack) {
    package.addImage("texture/coin.png", host::Image(8, 8, RED));
    package.files["animation/spine/toss.json"] = TOSSED_COIN;
    show(R"xml(<Group>
        <Group id="box" x="10" width="5" height="5"/>
        <Spine id="spine" json="toss" x="50" y="50" width="20" height="20">
            <bindings class="Array"> <SpineBoneBinding bone="root" binding="#box"/></bindings>
        </Spine>
    </Group>)xml");
    const Ref spine = get<ZentileSpineUIControl>("spine");
    int finishes = 0;
    spine->onAnimationFinished().add(unowned([&] { ++finishes; }));
    // An unknown animation throws, and until one plays the skeleton draws nothing.
    EXPECT_THROW(spine->play("swim"), UIError);
    EXPECT_THAT(drawFrame(), testing::IsEmpty());

    spine->play("fly");
    host.run(500);
    // The bone's movement is added to the box's own place: 10 + 50 = 60 halfway, with room for the
    // length of a frame.
    EXPECT_NEAR(get<Group>("box")->x(), 60, 3);
    EXPECT_EQ(drawFrame().size(), 1u);
    // By now 1100 ms have run, past the end at one second: the box is back at its own 10, and the
    // end is reported once.
    host.run(600);
    EXPECT_EQ(get<Group>("box")->x(), 10);
    EXPECT_EQ(finishes, 1);

    spine->dispose();
    // Playing after disposal must do nothing, in the call itself and in the next frame.
    spine->play("fly");
    host.step();
}

TEST_F(Backend, TwoSkeletonsWithOneIdPlayApartAndADisposedOneIgnoresItsButton) {
    package.addImage("texture/coin.png", host::Image(8, 8, RED));
    package.files["animation/spine/toss.json"] = TOSSED_COIN;
    show(R"xml(<Group>
        <Button id="button" x="300" y="300" width="50" height="50" skin="@red"/>
        <Spine id="spine,first" json="toss" animation="fly" triggerButton="#button" x="50" y="50"/>
        <Spine id="spine" json="toss" x="100" y="50"/>
    </Group>)xml");
    const std::size_t resting = drawFrame().size();
    host.click(320, 320);
    // One more draw, not two: the button starts only the skeleton that names it, and the other
    // stays hidden.
    EXPECT_EQ(drawFrame().size(), resting + 1);

    get<ZentileSpineUIControl>("first")->dispose();
    host.click(320, 320);
    // The disposed skeleton's coin is gone, and the button can no longer bring it back.
    EXPECT_EQ(drawFrame().size(), resting);
}

} // namespace
} // namespace duzeva::ui
