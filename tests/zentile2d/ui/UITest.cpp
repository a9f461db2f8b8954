/*
 * Lays out, draws and points at small trees of UI elements, and compares the result with
 * rectangles, corners and event logs worked out by hand. An element gets its area from anchors,
 * insets, preferred sizes, its skin's minimum and its parent's layout; a frame then lays out what
 * changed and draws the skins. Many cases play the same change twice, with a saving switched off
 * and on, and demand equal results. The savings, check flags, batch priorities and helper texture
 * are shared state, so tests that change them put them back or set them anew before use.
 */
#include "AllocationHook.h"
#include "host/Savings.h"
#include "runtime/Class.h"
#include "runtime/Text.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/GSpineComponent.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GFocusManager.h"
#include "zentile2d/input/GKeyboardInput.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/spine/GSpine.h"
#include "zentile2d/text/GFontManager.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/layout/GUIHorizontalLayout.h"
#include "zentile2d/ui/layout/GUIVerticalLayout.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"
#include "zentile2d/ui/skin/GUIShapeSkin.h"
#include "zentile2d/ui/skin/GUISkinManager.h"
#include "zentile2d/ui/skin/GUISkinSheet.h"
#include "zentile2d/ui/skin/GUISpineSkin.h"
#include "zentile2d/ui/skin/GUITextureSkin.h"

#include <utility>

namespace duzeva::zentile {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

/// Calls a function in place of drawing.
struct ProbeSkin final : GUISkin {
    ProbeSkin(std::function<void()> onDraw, GTexture* texture = nullptr, GUISkin* origin = nullptr)
        : GUISkin("", origin), onDraw(std::move(onDraw)), texture(texture) {}

    Ref<GTexture> getTexture() const override { return texture; }
    // Clones carry the same function and texture, so a probe reports to its test whichever clone
    // is drawn. The origin handed on is originOrSelf(), so a clone of a clone belongs to the first
    // skin too.
    Ref<GUISkin> clone() override { return make<ProbeSkin>(onDraw, texture, originOrSelf()); }
    /// What it calls may differ from frame to frame.
    bool keepsItsDraws() const override { return false; }

    bool render(double left, double top, double right, double bottom, double r, double g, double b, double a) override {
        // The base returns false when the skin is not drawn in this pass, for instance because it
        // waits for its texture's batch. Calling onDraw regardless would report such a skin once
        // when it is held back and again when it is drawn.
        const bool drawsNow = GUISkin::render(left, top, right, bottom, r, g, b, a);
        if (drawsNow) {
            onDraw();
        }
        return drawsNow;
    }

    std::function<void()> onDraw;
    Ref<GTexture> texture;
};

class UITest : public SceneTest {
protected:
    UITest() { root->addChild(gui->node()); }
    // An element and its skin hold each other until it is disposed, which the engine's end does not reach.
    ~UITest() override {
        // Runs over a copy of the list, so that a disposal which takes the element out of its
        // parent cannot upset the loop.
        for (const Ref<GUIElement>& each : std::vector(gui->root->children())) {
            disposeTree(each);
        }
    }

    // The area is a request: x and y become anchors and the sizes become preferred sizes. A larger
    // minimum of the skin, a pair of stretching anchors or a layout of the parent can give the
    // element another area, so tests read the result with areaOf after a layout or a frame.
    static Ref<GUIElement> add(GUIElement* parent, const GRectangle& area, GUISkin* skin = nullptr) {
        const auto element = make<GUIElement>(skin);
        element->setAnchorX(area.x);
        element->setAnchorY(area.y);
        element->setPreferredWidth(area.width);
        element->setPreferredHeight(area.height);
        parent->addChild(element);
        return element;
    }

    /// Disposes `element` and everything below it, as an element's own disposal leaves its children be.
    static void disposeTree(GUIElement* element) {
        for (const Ref<GUIElement>& child : std::vector(element->children())) {
            disposeTree(child);
        }
        element->dispose();
    }

    static GRectangle areaOf(const GUIElement* element) {
        return {element->z2d_worldLeft, element->z2d_worldTop, element->z2d_finalWidth, element->z2d_finalHeight};
    }

    Ref<GUITextureSkin> picture(const std::string& id = {}) { return make<GUITextureSkin>(id, addTexture(10, 10)); }

    /// Glyphs of 10 by 10 in lines of 10, with no glyph for "#".
    Ref<GTextureFont> addFont() {
        // The kerning pair is x (120) followed by y (121), which draws the y 2 closer. Text that
        // should keep plain steps of 10 must avoid this pair.
        const auto description = Xml::parse(R"(<font><info/><common lineHeight="10" base="8"/><chars/>
            <kernings><kerning first="120" second="121" amount="-2"/></kernings></font>)");
        // The id is fixed, so a test can call this once; a second call is an error while the first
        // font is registered.
        const auto font = GFontManager::createTextureFont("font", addTexture(10, 10), description);
        for (const char16_t code : std::u16string(u"abcdefghxy .|é駅")) {
            font->addChar(code, {0, 0, 10, 10}, 0, 0, 10);
        }
        return font;
    }

    Ref<GTextureTextRenderer> addTextBox(double width, double height) {
        const auto renderer = make<GTextureTextRenderer>();
        renderer->setTextureFont(addFont());
        renderer->setWidth(width);
        renderer->setHeight(height);
        return renderer;
    }

    void point(const char* type, double x, double y, double time = 0) {
        const auto input = make<GMouseInput>(nullptr, nullptr, type, x, y);
        input->worldX = x;
        input->worldY = y;
        input->time = time;
        // Lays the tree out before the event is delivered, so that the hit is judged by current
        // places even when no frame ran since the last change.
        gui->invalidate();
        gui->captureMouseInput(input);
    }

    void listen(GUIElement* element, const std::string& name) {
        // Only these five signals are logged, as the element's name and the event's type. Moves
        // and wheel turns need listeners of their own.
        for (auto* signal : {&element->onMouseDown, &element->onMouseUp, &element->onMouseClick, &element->onMouseOver,
                             &element->onMouseOut}) {
            signal->add(unowned([this, name](GMouseInput* input) { log.push_back(name + " " + input->type); }));
        }
    }

    /// Runs a frame, and gives every corner that it drew.
    std::vector<host::Vertex> drawCorners() {
        // Drops the draws recorded so far, so that the corners returned belong to this frame
        // alone.
        host.graphics.forget();
        host.step();
        std::vector<host::Vertex> corners;
        for (const auto& draw : host.graphics.draws) {
            corners.insert(corners.end(), draw.vertices.begin(), draw.vertices.end());
        }
        return corners;
    }

    // Empties the log as it hands it over, so that the next expectation sees just what came after.
    Texts takeLog() { return std::exchange(log, {}); }

    Ref<GUI> gui = GNode::createWithComponent<GUI>();
    Texts log;
};

TEST_F(UITest, AFontMakesAGlyphOfItsDescriptionOnlyWhenFirstAskedForWhereTheDescriptionPutIt) {
    const auto description = Xml::parse(R"(<font><info/><common lineHeight="20" base="16"/><chars>
        <char id="97" x="1" y="2" width="3" height="4" xoffset="9" yoffset="9" xadvance="9"/>
        <char id="98" x="5" y="6" width="7" height="8" xoffset="1" yoffset="2" xadvance="3"/>
        <char id="97" x="10" y="20" width="6" height="7" xoffset="-1" yoffset="5" xadvance="8"/></chars></font>)");
    const Ref<GTexture> texture = addTexture(64, 64);
    // The font lies at 30, 40 in its texture, and glyph places count from there. Of the two
    // descriptions of code 97 the later one is used, so its 10, 20 becomes 40, 60.
    const auto font = GFontManager::createTextureFont("lazy", texture, description, 30, 40);
    EXPECT_THAT(font->z2d_chars, IsEmpty());

    const Ref<GTextureChar> glyph = font->getChar('a');
    ASSERT_TRUE(glyph);
    const GRectangle& region = glyph->z2d_texture->z2d_region;
    EXPECT_EQ(std::tuple(region.x, region.y, region.width, region.height), std::tuple(40.0, 60.0, 6.0, 7.0))
        << "the last description of a code holds, offset by the font's place in its texture";
    EXPECT_EQ(std::tuple(glyph->z2d_xoffset, glyph->z2d_yoffset, glyph->z2d_xadvance), std::tuple(-1.0, 5.0, 8.0));
    EXPECT_EQ(font->getChar('a'), glyph);
    EXPECT_EQ(font->z2d_chars.size(), 1u);
    EXPECT_FALSE(font->getChar('c'));

    font->addChar('b', {0, 0, 2, 2}, 0, 0, 2);
    EXPECT_EQ(font->getChar('b')->z2d_texture->z2d_region.width, 2) << "a glyph added later replaces the described one";
    // After disposal a glyph must not be made afresh from the description either, although 'a' is
    // still described there.
    font->dispose();
    EXPECT_FALSE(font->getChar('a'));
}

TEST_F(UITest, AnchorsStretchAndPivotsShift) {
    const auto parent = add(gui->root, {0, 0, 200, 100});
    const auto child = add(parent, {0, 0, 999, 4}, picture());
    child->setAnchorRight(1);
    child->setLeft(5);
    child->setRight(5);
    child->setPivotY(0.5);
    gui->invalidate();
    // Stretched from 0 to 200 less 5 on both sides, the width is 190 and the preferred 999 has no
    // say. The height is the picture's 10, which is more than the preferred 4. A pivot of 0.5
    // moves the element up by half its height, to -5.
    EXPECT_EQ(areaOf(child), (GRectangle{5, -5, 190, 10}));
    // The parent is an ancestor of the child, so this would close a circle in the tree; it is
    // refused just as adding an element to itself is.
    EXPECT_THAT([&] { child->addChild(parent); }, raises("Can't add child to itself."));
}

TEST_F(UITest, LayoutsLineChildrenUp) {
    const auto box = add(gui->root, {0, 0, 0, 0});
    add(box, {0, 0, 30, 30}, picture());
    const auto second = add(box, {7, 7, 0, 0}, picture());
    // Along the row the layout decides the place, so the second child's anchorX of 7 is passed
    // over, while its anchorY of 7 still holds. It starts at 30 + 5 = 35, and the box ends at 35 +
    // 10 = 45 because the gap after the last child is skipped.
    const auto row = make<GUIHorizontalLayout>();
    row->setGap(5);
    row->setSkipLastGap(true);
    box->setLayout(row);
    gui->invalidate();
    EXPECT_EQ(areaOf(box), (GRectangle{0, 0, 45, 10}));
    EXPECT_EQ(areaOf(second), (GRectangle{35, 7, 10, 10}));

    box->setLayout(make<GUIVerticalLayout>());
    gui->invalidate();
    EXPECT_EQ(areaOf(second), (GRectangle{0, 20, 10, 10}));
}

/// Gives its element a minimum width of its own, and counts the times that it was measured.
struct MeasuredSkin final : GUISkin {
    explicit MeasuredSkin(double width, GUISkin* origin = nullptr) : GUISkin("", origin), width(width) {}

    Ref<GUISkin> clone() override { return make<MeasuredSkin>(width, originOrSelf()); }
    double getMinWidth() override {
        ++measured;
        return width;
    }

    double width;
    // Counted per skin object. An element works with a clone of the skin it was given, and the
    // clone starts again from 0, so tests read the count from element->skin() and not from the
    // skin that they made.
    int measured = 0;
};

/// A screen's parts: a row of a picture, a label and a box, and a bar stretched across the bottom with a badge in it.
struct Parts {
    Ref<GUIElement> screen, row, picture, label, box, bar, badge;
    Ref<GUITextureSkin> pictureSkin;
    Ref<GUIFontSkin> labelSkin;
    Ref<GUIHorizontalLayout> rowLayout;
};

TEST_F(UITest, EveryChangeOfWhatAnElementMeasuresOrWhereItGoesShowsInTheNextFrame) {
    const auto font = addFont();
    // Makes a fresh tree for each case, as the changes are not undone. The skins noted in parts
    // are the elements' own clones, read back through skin(), since a change of the skin handed in
    // would be a change of the origin instead.
    const auto build = [&] {
        Parts parts;
        parts.screen = add(gui->root, {0, 0, 0, 0});
        parts.screen->setAnchorRight(1);
        parts.screen->setAnchorBottom(1);
        parts.row = add(parts.screen, {10, 10, 0, 0});
        parts.rowLayout = make<GUIHorizontalLayout>();
        parts.rowLayout->setGap(4);
        parts.row->setLayout(parts.rowLayout);
        parts.picture = add(parts.row, {0, 0, 0, 0}, picture());
        parts.pictureSkin = cast<GUITextureSkin>(parts.picture->skin());
        parts.label = add(parts.row, {0, 0, 0, 0}, make<GUIFontSkin>("", font));
        parts.labelSkin = cast<GUIFontSkin>(parts.label->skin());
        parts.label->setModel("abc");
        parts.box = add(parts.row, {0, 0, 30, 20});
        parts.bar = add(parts.screen, {0, 0, 0, 40});
        parts.bar->setAnchorTop(1);
        parts.bar->setAnchorBottom(1);
        parts.bar->setAnchorRight(1);
        parts.bar->setTop(-40);
        parts.badge = add(parts.bar, {0, 0, 20, 20});
        parts.badge->setAnchorLeft(0.5);
        parts.badge->setAnchorRight(0.5);
        parts.badge->setPivotX(0.5);
        return parts;
    };
    // Three times as wide as the ordinary picture of 10, so that a case which swaps it in pushes
    // the elements behind it in the row.
    const auto bigger = addTexture(30, 10);
    struct Case {
        const char* change;
        std::function<void(Parts&)> make;
    };
    const Case cases[] = {
        {"anchorX", [](Parts& p) { p.row->setAnchorX(50); }},
        {"preferredWidth", [](Parts& p) { p.box->setPreferredWidth(60); }},
        {"preferredHeight, through the tweens' property",
         [](Parts& p) { writeProperty(p.badge, "preferredHeight", Value(8.0)); }},
        {"an inset", [](Parts& p) { p.bar->setLeft(25); }},
        {"an anchor", [](Parts& p) { p.badge->setAnchorLeft(0.25); }},
        {"a pivot", [](Parts& p) { p.badge->setPivotX(1); }},
        {"expand", [](Parts& p) { p.picture->setExpand(false); }},
        {"the skin", [&](Parts& p) { p.picture->setSkin(make<GUITextureSkin>("", bigger)); }},
        {"the model of a label", [](Parts& p) { p.label->setModel("abcdefgh"); }},
        {"the font scale, on the renderer itself", [](Parts& p) { p.labelSkin->textRenderer()->setFontScale(2); }},
        {"a masked text", [](Parts& p) { p.labelSkin->textRenderer()->setMasked(true); }},
        {"the scale of a picture", [](Parts& p) { p.pictureSkin->setScaleX(3); }},
        {"the texture of an origin, which its clones follow",
         [&](Parts& p) { cast<GUITextureSkin>(p.pictureSkin->origin())->setTexture(bigger); }},
        {"a child added to a row", [](Parts& p) { p.row->addChildAt(make<GUIElement>(), 0); }},
        {"a child taken out of a row", [](Parts& p) { p.row->removeChild(p.picture); }},
        {"the children reordered", [](Parts& p) { p.row->addChildAt(p.box, 0); }},
        {"a child moved to another parent", [](Parts& p) { p.bar->addChild(p.box); }},
        {"the layout", [](Parts& p) { p.row->setLayout(make<GUIVerticalLayout>()); }},
        {"a setting of a layout in use", [](Parts& p) { p.rowLayout->setGap(12); }},
        {"a disposed element", [](Parts& p) { p.picture->dispose(); }},
        {"the bounds, changed in place", [this](Parts&) { gui->z2d_bounds.width = 300; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        // One case writes into the bounds in place, and this undoes it before the next tree is
        // built.
        gui->setBounds({0, 0, 800, 600});
        Parts parts = build();
        drawFrame();
        // Leaves the screen out: its place is not what the cases change, and the six parts below
        // it show any shift.
        const auto placed = [&] {
            std::vector<GRectangle> areas;
            for (const auto& element : {parts.row, parts.picture, parts.label, parts.box, parts.bar, parts.badge}) {
                areas.push_back(areaOf(element));
            }
            return areas;
        };
        const auto before = placed();
        each.make(parts);
        drawFrame();
        const auto after = placed();
        EXPECT_NE(after, before) << "the change moves nothing";
        // Marks the whole tree and lays it out from scratch. The frame before laid out just the
        // elements that the change had marked, so a setter that marks too little shows up here as
        // a difference between the two.
        gui->root->setDirtyAll();
        gui->invalidate();
        EXPECT_EQ(after, placed()) << "the frame placed the parts elsewhere than a layout of the whole tree";
        disposeTree(parts.screen);
        // A case takes it out of the row.
        parts.picture->dispose();
    }
}

TEST_F(UITest, AFrameMeasuresOnlyTheElementsThatChangedAndTheirAncestors) {
    const auto left = add(gui->root, {0, 0, 0, 0});
    const auto right = add(gui->root, {0, 0, 0, 0});
    const auto leftSkin = make<MeasuredSkin>(10);
    const auto rightSkin = make<MeasuredSkin>(10);
    const auto leftChild = add(left, {0, 0, 0, 0}, leftSkin);
    add(right, {0, 0, 0, 0}, rightSkin);
    const auto measured = [&] {
        // The counts are taken from the clones in use, the left one first. The right skin is
        // looked up through the tree because its element was not kept.
        return std::pair(cast<MeasuredSkin>(leftChild->skin())->measured,
                         cast<MeasuredSkin>(right->children()[0]->skin())->measured);
    };
    drawFrame();
    EXPECT_EQ(measured(), std::pair(1, 1));
    drawFrame();
    EXPECT_EQ(measured(), std::pair(1, 1)) << "a frame in which nothing changed measures nothing";
    // Moving the left child means measuring it and its ancestors again, so its count goes from 1
    // to 2. The right branch shares only the root with it and must stay at 1.
    leftChild->setAnchorX(5);
    drawFrame();
    EXPECT_EQ(measured(), std::pair(2, 1));
    EXPECT_FALSE(gui->root->isDirty());

    // The saving is shared by the whole program, so it is switched back right after the one frame
    // that needs it off. That frame measures both branches, which takes the counts from 2 and 1 to
    // 3 and 2.
    host::Savings::current().layOutOnlyChanges = false;
    drawFrame();
    host::Savings::current().layOutOnlyChanges = true;
    EXPECT_EQ(measured(), std::pair(3, 2)) << "without the saving, every frame measures the whole tree";
}

TEST_F(UITest, AWholeSubtreeMarkedInsideTheTreeIsMeasuredAndDrawnAgainInTheNextFrame) {
    const auto panel = add(gui->root, {0, 0, 0, 0});
    const auto inner = add(panel, {0, 0, 0, 0});
    const auto leaf = add(inner, {0, 0, 0, 0}, make<MeasuredSkin>(10));
    drawFrame();
    const auto& skin = *cast<MeasuredSkin>(leaf->skin());
    ASSERT_EQ(skin.measured, 1);
    const std::uint64_t stamped = gui->root->drawsChangedAt();
    // The mark is set in the middle of the tree and has to work both ways. Upwards, the root must
    // learn of it, or the next frame would take the tree for unchanged; downwards, it must reach
    // the leaf, whose skin is then measured a second time.
    panel->setDirtyAll();
    EXPECT_GT(gui->root->drawsChangedAt(), stamped) << "a still tree would repeat its last draws";
    drawFrame();
    EXPECT_EQ(skin.measured, 2) << "the subtree below a marked element that its ancestors do not know of";
    EXPECT_FALSE(gui->root->isDirty());
    EXPECT_FALSE(leaf->isDirty());
}

TEST_F(UITest, TheCheckOfALayoutFindsAChangeThatMarkedNothing) {
    const auto skin = make<MeasuredSkin>(10);
    const auto element = add(gui->root, {0, 0, 0, 0}, skin);
    drawFrame();
    // Written straight to the field, so no element is marked and an ordinary layout would keep the
    // width of 10.
    cast<MeasuredSkin>(element->skin())->width = 20;
    // With the check on, invalidate compares the kept layout with a whole one and throws where
    // they differ. By then the whole layout is in place, which is why the width reads 20
    // afterwards. The flag is static and must be cleared again for later tests.
    GUI::checkLayout = true;
    EXPECT_THAT([&] { gui->invalidate(); }, raises("The UI element root/- was laid out at 0 0 10 0"));
    GUI::checkLayout = false;
    EXPECT_EQ(element->z2d_finalWidth, 20) << "the whole layout holds";
}

TEST_F(UITest, NestedMasksClipToTheirOverlap) {
    std::vector<std::optional<GRectangle>> masks;
    const auto probe = make<ProbeSkin>([&] { masks.push_back(engine.getContext()->getMaskRect()); });
    const auto outer = add(gui->root, {10, 10, 100, 100});
    outer->useMask = true;
    // Placed at 60, 70 with a size of 100, this mask meets the outer one, which ends at 110, 110,
    // in an area of 50 by 40. The next probe starts at x = 210, beyond the outer mask, so it is
    // not drawn and reports nothing. The one at the outer corner sees the outer mask alone, and
    // the one under the root sees none: three reports from four probes.
    add(outer, {50, 60, 100, 100}, probe)->useMask = true;
    add(outer, {200, 0, 10, 10}, probe)->useMask = true;
    add(outer, {0, 0, 1, 1}, probe);
    add(gui->root, {0, 0, 1, 1}, probe);
    drawFrame();
    EXPECT_THAT(masks, ElementsAre(GRectangle{60, 70, 50, 40}, GRectangle{10, 10, 100, 100}, std::nullopt));
}

TEST_F(UITest, CullingSkipsASkinOutsideTheBoundsButNotItsChildren) {
    gui->enableBoundsCulling = true;
    // Covers -10 to 0 and so lies just outside the bounds, where its picture is skipped. Its child
    // starts at -10 + 15 = 5, inside them, and must still be visited.
    const auto outside = add(gui->root, {-10, 0, 10, 10}, picture());
    add(outside, {15, 0, 10, 10}, picture());
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{5, 0, 10, 10}));
}

TEST_F(UITest, AShapeSitsAtItsElementsCornerInItsOwnColor) {
    // Three corners as pairs of x and y, used both as points and as texture coordinates. The
    // points count in the element's units and are not stretched to its size of 50, so the second
    // corner lands at 20 + 1, 30. The element's alpha of 0.5 does not enter the shape's colour,
    // which stays at 1.
    const auto points = make<List<double>>(std::vector<double>{0, 0, 1, 0, 0, 1});
    add(gui->root, {20, 30, 50, 50}, make<GUIShapeSkin>("", addTexture(4, 4), points, points))->alpha = 0.5;
    const auto corners = drawCorners();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_EQ(corners[1].x, 21);
    EXPECT_EQ(corners[1].y, 30);
    EXPECT_EQ(corners[1].color.alpha, 1);
}

TEST_F(UITest, SkinsAreDrawnTextureByTexture) {
    const auto a = addTexture(4, 4);
    const auto b = addTexture(4, 4);
    for (const std::string name : {"A1", "B1", "A2", "S", "B2"}) {
        // The name's first letter picks the texture, and "S" gets none. A skin without a texture
        // breaks no batch, so it is drawn at its turn in the tree in the pass under way.
        const auto texture = name[0] == 'A' ? a : name[0] == 'B' ? b : nullptr;
        add(gui->root, {0, 0, 9, 9}, make<ProbeSkin>([this, name] { log.push_back(name); }, texture));
    }
    drawFrame();
    EXPECT_THAT(takeLog(), ElementsAre("A1", "A2", "S", "B1", "B2"));
    // With b first, the pass in tree order holds A1 and A2 back and draws B1, S and B2; the A
    // skins follow. Two frames are drawn to show that the order stays the same from frame to
    // frame.
    GUISkin::setBatchTexturePriority({b});
    drawFrame();
    drawFrame();
    EXPECT_THAT(takeLog(), ElementsAre("B1", "S", "B2", "A1", "A2", "B1", "S", "B2", "A1", "A2"));
}

// The GUI draws in every frame, and most frames draw the same skins: once the queue of those held back for a later
// batch has grown to its size, a frame takes nothing new, for many skins and across many frames.
TEST_F(UITest, SkinsHeldBackForALaterBatchAllocateNothingFromTheSecondFrameOn) {
    const auto a = addTexture(4, 4);
    const auto b = addTexture(4, 4);
    int drawn = 0;
    for (int i = 0; i < 100; ++i) {
        // Textures alternate, so in either case half of the 100 skins have to wait for a later
        // batch.
        add(gui->root, {0, 0, 9, 9}, make<ProbeSkin>([&drawn] { ++drawn; }, i % 2 == 0 ? a : b));
    }
    const struct {
        const char* holdsBack;
        std::vector<Ref<GTexture>> priorities;
    } cases[] = {{"the skins on a second texture", {}}, {"the skins until their texture's turn", {b, a}}};
    for (const auto& [holdsBack, priorities] : cases) {
        SCOPED_TRACE(holdsBack);
        GUISkin::setBatchTexturePriority(priorities);
        // This first frame lets the queue grow to its size, so the allocations are counted from
        // after it. The draws are counted from here too: 5 frames of 100 skins make 500.
        gui->render(nullptr, false);
        drawn = 0;
        const std::size_t before = bench::allocationCount();
        for (int frame = 0; frame < 5; ++frame) {
            gui->render(nullptr, false);
        }
        EXPECT_EQ(bench::allocationCount() - before, 0);
        EXPECT_EQ(drawn, 500);
    }
}

TEST_F(UITest, PointerEventsReachTheTopElementAndBubble) {
    const auto panel = add(gui->root, {0, 0, 100, 100});
    const auto a = add(panel, {0, 0, 20, 20}, picture());
    listen(panel, "panel");
    listen(a, "a");
    listen(add(gui->root, {30, 0, 20, 20}, picture()), "b");

    // Pressed and released on the same element, which makes a click after the release. Each event
    // reaches the element first and then its parent.
    point("mouseDown", 5, 5);
    point("mouseUp", 5, 5);
    EXPECT_THAT(takeLog(),
                ElementsAre("a mouseDown", "panel mouseDown", "a mouseUp", "panel mouseUp", "a click", "panel click"));
    point("mouseDown", 35, 5);
    // Released over nothing, yet the element that was pressed still hears of the release. It gets
    // no click, as the pointer was no longer on it.
    point("mouseUp", 500, 5);
    EXPECT_THAT(takeLog(), ElementsAre("b mouseDown", "b mouseUp"));
    // A disabled element still counts as part of its parent, so the pointer at 5 now enters the
    // panel, which has no skin of its own. At 35 it leaves the panel for b, at the first 500 it
    // leaves b, and the second 500 changes nothing and logs nothing.
    a->mouseEnabled = false;
    for (const double x : {5, 35, 500, 500}) {
        point("mouseMove", x, 5);
    }
    EXPECT_THAT(takeLog(), ElementsAre("panel mouseOver", "panel mouseOut", "b mouseOver", "b mouseOut"));
}

// The pointer reports itself in every frame, at rest too, and each listener up the tree gets a copy of its own.
TEST_F(UITest, ARestingPointerCopiesItsEventOnlyForTheElementsThatListen) {
    const auto panel = add(gui->root, {0, 0, 100, 100}, picture());
    const auto button = add(panel, {0, 0, 20, 20}, picture());
    const auto input = make<GMouseInput>(nullptr, nullptr, "mouseMove", 5, 5);
    const auto report = [&](const char* type) {
        // Reuses one event object for every report, so that neither the allocations nor the live
        // count below include events made by the test itself.
        input->reset(nullptr, nullptr, type, 5, 5);
        input->worldX = input->worldY = 5;
        gui->invalidate();
        gui->captureMouseInput(input);
    };
    const int events = classOf<GMouseInput>().liveCount();
    // The first report is a move that brings the pointer onto the button, so that the counted ones
    // find it already there. They must then neither allocate nor create another event, because
    // nobody listens yet.
    report("mouseMove");
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < 3; ++i) {
        report("mouseStill");
    }
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(classOf<GMouseInput>().liveCount(), events);

    std::vector<std::pair<GUIElement*, IGFocusable*>> seen;
    // A resting pointer is delivered through onMouseMove as well. In the copy, target is the
    // element whose listener is called, here the panel, and dispatcher is the element under the
    // pointer, here the button. The event passed in is not handed out itself, so a listener sees a
    // different object from the one being reused.
    panel->onMouseMove.add(unowned([&](GMouseInput* copy) {
        EXPECT_NE(copy, input.get());
        seen.emplace_back(dynamic_cast<GUIElement*>(copy->target.get()), copy->dispatcher.get());
    }));
    report("mouseStill");
    report("mouseStill");
    EXPECT_THAT(seen, ElementsAre(std::pair{panel.get(), button.get()}, std::pair{panel.get(), button.get()}));
    // The copy that the listener let go of is made over into the next one.
    EXPECT_LE(classOf<GMouseInput>().liveCount(), events + 1);
}

// A list's row has a picture of its own on the list's own skin: one turn of the wheel must scroll the list once.
TEST_F(UITest, AWheelTurnReachesTheElementUnderThePointerAndEachAncestorOnce) {
    const auto list = add(gui->root, {0, 0, 100, 100}, picture());
    const auto row = add(list, {0, 0, 100, 20}, picture());
    const auto label = add(row, {0, 0, 50, 20}, picture());
    // Row and label lie under the pointer with pictures of their own, but are switched off. The
    // pointer hits three skins at this point, and the list must still hear of the turn once, not
    // once for each of them.
    row->mouseEnabled = false;
    label->mouseEnabled = false;
    for (const auto& [element, name] : {std::pair{list, "list"}, {row, "row"}, {label, "label"}}) {
        element->onMouseWheel.add(
            unowned([this, name](GMouseInput* input) { log.push_back(std::string(name) + " " + input->type); }));
    }
    point("mouseWheel", 5, 5);
    EXPECT_THAT(takeLog(), ElementsAre("list mouseWheel"));
    // Now the label hears the turn first and the list after it. The row between them stays silent,
    // as being disabled does not stop the event on its way up.
    label->mouseEnabled = true;
    point("mouseWheel", 5, 5);
    EXPECT_THAT(takeLog(), ElementsAre("label mouseWheel", "list mouseWheel"));
    point("mouseWheel", 500, 5);
    EXPECT_THAT(takeLog(), testing::IsEmpty());
}

/// A small screen of buttons, each of which logs what reaches it: on their own, padded, hidden, in a group without a
/// skin of its own and in a row laid out side by side.
struct Buttons {
    Ref<GUIElement> panel, a, b, hidden, group, c, row, d, e;
};

class PointerReach : public UITest {
protected:
    // Runs after a failed expectation as well, so that switches changed by a test do not reach the
    // next one.
    ~PointerReach() override {
        host::Savings::current() = _savings;
        GUIElement::checkReach = false;
    }

    Buttons build() {
        Buttons buttons;
        buttons.panel = add(gui->root, {20, 10, 200, 150});
        buttons.a = add(buttons.panel, {0, 0, 20, 20}, picture());
        buttons.b = add(buttons.panel, {40, 0, 20, 20}, picture());
        buttons.hidden = add(buttons.panel, {100, 0, 30, 30}, picture());
        buttons.hidden->setVisible(false);
        // Has neither a size nor a skin, so the pointer can reach it through its child c alone. If
        // the group's reach were taken from its own area, c would be passed over.
        buttons.group = add(buttons.panel, {0, 60, 0, 0});
        buttons.c = add(buttons.group, {0, 0, 30, 30}, picture());
        buttons.row = add(buttons.panel, {0, 100, 0, 0});
        buttons.row->setLayout(make<GUIHorizontalLayout>());
        buttons.d = add(buttons.row, {0, 0, 20, 20}, picture());
        buttons.e = add(buttons.row, {0, 0, 20, 20}, picture());
        for (const auto& [element, name] : {std::pair{buttons.panel, "panel"},
                                            {buttons.a, "a"},
                                            {buttons.b, "b"},
                                            {buttons.hidden, "hidden"},
                                            {buttons.group, "group"},
                                            {buttons.c, "c"},
                                            {buttons.row, "row"},
                                            {buttons.d, "d"},
                                            {buttons.e, "e"}}) {
            listen(element, name);
        }
        return buttons;
    }

    /// Moves, presses and releases the pointer at every point of a grid over the screen and past it, on the edges of
    /// the buttons too.
    void sweep() {
        // The panel spans 20 to 220 across and 10 to 160 down, so the grid of 53 by 37 points goes
        // past it on every side. Pressing and releasing at each point brings clicks into the log
        // as well.
        for (double y = 0; y <= 180; y += 5) {
            for (double x = 0; x <= 260; x += 5) {
                for (const char* type : {"mouseMove", "mouseDown", "mouseUp"}) {
                    point(type, x, y);
                }
            }
        }
    }

    /// What the sweeps before and after the change delivered, with the walk passing over unreached subtrees or not.
    /// Passing over, each kept reach is also checked against one worked out afresh.
    Texts play(bool passOver, const std::function<void(Buttons&)>& change) {
        host::Savings::current().passOverUnreachedElements = passOver;
        GUIElement::checkReach = passOver;
        Buttons buttons = build();
        sweep();
        // The sweep before lets every reach be worked out and kept, so the one after shows whether
        // the change renewed what it had to. A sweep ends at 260, 180, beyond the panel as built,
        // so no element is left under the pointer, and takeLog leaves an empty log for the next
        // play.
        change(buttons);
        sweep();
        disposeTree(buttons.panel);
        // A case takes it out of the panel.
        buttons.b->dispose();
        return takeLog();
    }

private:
    host::Savings _savings = host::Savings::current();
};

TEST_F(PointerReach, EveryChangeOfWhereAButtonTakesThePointerReachesItAsAWalkOfTheWholeTreeDoes) {
    const std::pair<const char*, std::function<void(Buttons&)>> changes[] = {
        {"nothing", [](Buttons&) {}},
        {"moved", [](Buttons& s) { s.a->setAnchorX(150); }},
        {"group moved", [](Buttons& s) { s.group->setAnchorY(20); }},
        {"panel moved", [](Buttons& s) { s.panel->setAnchorX(60); }},
        {"shown", [](Buttons& s) { s.hidden->setVisible(true); }},
        {"hidden", [](Buttons& s) { s.a->setVisible(false); }},
        {"group hidden", [](Buttons& s) { s.group->setVisible(false); }},
        {"moved while its group was hidden",
         [this](Buttons& s) {
             // The sweep while the group is hidden lets its reach be kept as empty, and the one
             // after c has changed gives a stale reach the chance to be kept again. Once the group
             // is shown, c must answer at its new place and with its padding.
             s.group->setVisible(false);
             sweep();
             s.c->setAnchorX(100);
             s.c->setMousePaddingLeft(10);
             sweep();
             s.group->setVisible(true);
         }},
        {"resized", [](Buttons& s) { s.c->setPreferredWidth(80); }},
        {"pushed along a row", [](Buttons& s) { s.d->setPreferredWidth(70); }},
        {"padded",
         [](Buttons& s) {
             s.b->setMousePaddingRight(15);
             s.b->setMousePaddingBottom(10);
             s.c->setMousePaddingLeft(10);
             s.c->setMousePaddingTop(5);
         }},
        {"padded by name, as a description or a state does",
         [](Buttons& s) {
             writeProperty(s.c, "mousePaddingRight", Value(12.0));
             writeProperty(s.e, "mousePaddingTop", Value(8.0));
         }},
        {"skin dropped", [](Buttons& s) { s.a->setSkin(nullptr); }},
        {"child added", [this](Buttons& s) { listen(add(s.c, {20, 20, 40, 40}, picture()), "added"); }},
        {"child removed", [](Buttons& s) { s.panel->removeChild(s.b); }},
        {"children ignored", [](Buttons& s) { s.group->mouseChildren = false; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The walk of the whole tree gives the log to compare with. It must not be empty, as two
        // empty logs would agree without showing anything.
        const Texts whole = play(false, change);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(play(true, change), whole);
    }
}

TEST_F(PointerReach, UnderTheCheckAnElementMovedBehindTheLayoutsBackIsAnError) {
    GUIElement::checkReach = true;
    const auto button = add(gui->root, {0, 0, 20, 20}, picture());
    button->name = "button";
    // Delivers one event first, so that the button's reach is worked out and kept.
    point("mouseMove", 10, 10);
    // Changes the laid out edges directly, which marks nothing, so the layout in point leaves them
    // as they are. The button now covers 40 to 60 while the kept reach still ends at 20, and the
    // pointer at 50 brings out the difference.
    button->z2d_worldLeft += 40;
    button->z2d_worldRight += 40;
    EXPECT_THAT([&] { point("mouseMove", 50, 10); }, raises("The UI element root/button kept the reach"));
}

TEST_F(UITest, AThirdClickStartsANewPair) {
    int doubleClicks = 0;
    add(gui->root, {0, 0, 20, 20}, picture())->onDoubleMouseClick.add(unowned([&] { ++doubleClicks; }));
    // The clicks at 100 and 200 make one pair. The click at 300 starts anew instead of pairing
    // with the one at 200, which would count a second double click, and the one at 900 comes 600
    // later, too late to pair with it.
    for (const double time : {100, 200, 300, 900}) {
        point("mouseDown", 5, 5, time);
        point("mouseUp", 5, 5, time);
    }
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(UITest, AnElementUsesTheControllerOfTheTreeThatItIsIn) {
    int calls = 0;
    // A controller is a map from names to handlers. The button names its handler before it is in
    // any tree, and the name is looked up in the controller of the tree that it joins. When it
    // leaves, the listener must go as well, or the button would keep calling a controller that it
    // no longer belongs to.
    const auto controller = Value::map({{"onBuy", toValue(GUIElement::MouseHandler(unowned([&] { ++calls; })))}});
    gui->root->setController(controller.object());
    const auto button = make<GUIElement>(picture());
    button->handlerNames().mouseDown = "onBuy";
    gui->root->addChild(button);
    point("mouseDown", 5, 5);
    EXPECT_EQ(calls, 1);
    gui->root->removeChild(button);
    EXPECT_FALSE(button->onMouseDown.hasListeners());
}

TEST_F(UITest, RegisteringAnIdAgainReskinsAndOutlastsTheOldSkin) {
    const auto old = picture("panel");
    const auto element = add(gui->root, {}, old);
    // Registers the same id again. The element's skin must now follow the replacement, and the old
    // skin must have given up its clone.
    const auto replacement = picture("panel");
    EXPECT_EQ(element->skin()->getTexture(), replacement->getTexture());
    EXPECT_THAT(old->clones(), IsEmpty());
    // The old skin has the same id as its replacement, so its disposal must not clear the entry by
    // id alone.
    old->dispose();
    EXPECT_EQ(GUISkinManager::getSkin("panel").get(), replacement.get());
    // The element holds a clone, and disposing a clone takes its origin out of the registry too.
    element->skin()->dispose();
    EXPECT_FALSE(GUISkinManager::getSkin("panel"));
}

TEST_F(UITest, SwappingBetweenTwoSkinsTakesBackTheCloneLetGoOfAsIfItWereNew) {
    const auto up = picture();
    const auto off = picture();
    const auto element = add(gui->root, {0, 0, 10, 10}, up);
    const auto upClone = cast<GUITextureSkin>(element->skin());
    // Alpha and texture are set on the clone alone. Both must be gone when the clone is taken
    // back, since a new clone would start from the origin's values.
    upClone->alpha = 0.5;
    upClone->setTexture(addTexture(4, 4));
    element->setSkin(off);
    const Ref<GUISkin> offClone = element->skin();

    // The origin changes while its clone waits.
    const Ref texture = addTexture(6, 6);
    up->setTexture(texture);
    up->sliceLeft = 2;
    // Brings back the same object as before instead of making a clone. It has to catch up with
    // what the origin was given meanwhile, the new texture and the slice, and it is listed among
    // the origin's clones again; while it waited it was not.
    element->setSkin(up);
    EXPECT_EQ(element->skin(), upClone);
    EXPECT_EQ(upClone->alpha, 1);
    EXPECT_EQ(upClone->getTexture(), texture);
    EXPECT_EQ(upClone->sliceLeft, 2);
    EXPECT_THAT(up->clones(), ElementsAre(upClone));
    EXPECT_THAT(off->clones(), IsEmpty());
    element->setSkin(off);
    EXPECT_EQ(element->skin(), offClone);
    EXPECT_THAT(up->clones(), IsEmpty());

    // A skin of a third origin is a new clone; the one let go of last waits in place of the one before.
    element->setSkin(picture());
    // One clone waits at a time. Setting the third skin let go of offClone, which took the waiting
    // place from upClone, so nothing that waits belongs to up and a new clone is made.
    element->setSkin(up);
    EXPECT_NE(element->skin(), upClone);
    element->dispose();
    EXPECT_THAT(up->clones(), IsEmpty());
    EXPECT_THAT(off->clones(), IsEmpty());
    offClone->remove();
    upClone->remove();
}

TEST_F(UITest, PrototypesBuildSkinsAndTreesWithStates) {
    // Building the sheet registers the skins in it under their ids; the sheet itself is not kept
    // here.
    GPrototypeFactory::createInstance(
        prototypeOf(R"(<skinSheet><textureSkin id="wood" sliceLeft="3"/><fontSkin id="ink"/></skinSheet>)"));
    EXPECT_EQ(cast<GUITextureSkin>(GUISkinManager::getSkin("wood"))->sliceLeft, 3);
    EXPECT_TRUE(GUISkinManager::getSkin("ink"));

    addTexture(4, 4, "a");
    const auto tree = GPrototypeFactory::createInstance<GUIElement>(
        prototypeOf(R"(<element batchPriority="@a,@none"><element alpha.dim="0.5"/></element>)"));
    // The state is set on the outer element, but it is the inner one that has a value for "dim",
    // so the state must be passed down. The copy is never given a state by hand: the alpha of 0.5
    // has to come through the prototype. The unknown texture @none is dropped from the priorities,
    // which leaves one.
    tree->setState("dim");
    const auto copy = GPrototypeFactory::createInstance<GUIElement>(tree->getPrototype());
    EXPECT_TRUE(copy->flushBatch);
    EXPECT_EQ(copy->batchPriority.value().size(), 1u);
    EXPECT_EQ(copy->children().at(0)->alpha, 0.5);
}

TEST_F(UITest, SlicesAndTilesCoverTheElement) {
    // The left edge at 0.4 is drawn at 0. Tiles of 10 fill the width of 25 as 10, 10 and a last
    // one cut to 5.
    const auto skin = cast<GUITextureSkin>(add(gui->root, {0.4, 0, 25, 10}, picture())->skin());
    skin->tiled = true;
    // The fields of a skin are plain values, and writing them tells nobody. Without this note a
    // still tree could repeat its last draws.
    skin->noteDrawChange();
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{0, 0, 10, 10}, GRectangle{10, 0, 10, 10}, GRectangle{20, 0, 5, 10}));

    host.graphics.forget();
    // A repeatable texture can cover the element in one piece by running its coordinates past the
    // edge, so a single rectangle replaces the three tiles. The scale needed for that must not
    // stay in the texture, which other skins may use.
    skin->getTexture()->z2d_repeatable = true;
    skin->noteDrawChange();
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{0, 0, 25, 10}));
    EXPECT_EQ(skin->getTexture()->z2d_uScale, 1);

    host.graphics.forget();
    // A negative slice counts from the far edge. The cuts leave 2 on the left and 3 on the right
    // at their own size, and the middle takes the rest: 25 - 2 - 3 = 20.
    skin->sliceLeft = 2;
    skin->sliceRight = -3;
    skin->noteDrawChange();
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{0, 0, 2, 10}, GRectangle{2, 0, 20, 10}, GRectangle{22, 0, 3, 10}));

    // Cuts across the rows that meet leave them no middle: they are stretched whole, and nothing beyond them is drawn.
    host.graphics.forget();
    skin->sliceTop = 5;
    skin->sliceBottom = 5;
    skin->noteDrawChange();
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{0, 0, 2, 10}, GRectangle{2, 0, 20, 10}, GRectangle{22, 0, 3, 10}));
}

TEST_F(UITest, TextWrapsInABoxFiveGlyphsWide) {
    struct Case {
        const char* text;
        bool wraps;
        bool atWhitespace;
        Texts lines;
    };
    // Each glyph is 10 wide, so five fit. With whitespace wrapping, a line breaks after the last
    // space or full stop that fits; a word without either is cut one glyph short, so eight letters
    // come out as 4 and 4. A # has no glyph and drops out of the text. Without wrapping, the text
    // ends where the box is full, and even the line after the break is lost. A carriage return and
    // a line feed each end a line.
    const Case cases[] = {
        {"abc defgh", true, true, {"abc ", "defgh"}},  {"abcdefgh", true, true, {"abcd", "efgh"}},
        {"a.bcdef", true, true, {"a.", "bcdef"}},      {"abc d##efgh", true, true, {"abc ", "defgh"}},
        {"abcde#fgh", true, true, {"abcd", "efgh"}},   {"é駅 駅駅駅", true, true, {"é駅 ", "駅駅駅"}},
        {"abcde fgh", true, false, {"abcde ", "fgh"}}, {"abcdefgh\nxy", false, true, {"abcde"}},
        {"a\r\nb", false, true, {"a\r", "\n", "b"}},   {"abcde fgh", true, true, {"abcde ", "fgh"}},
        {"a bcd efg", true, true, {"a bcd ", "efg"}},
    };
    const auto renderer = addTextBox(50, 100);
    for (const Case& each : cases) {
        renderer->setText(each.text);
        renderer->setWordWrap(each.wraps);
        renderer->setWordWrapWhitespace(each.atWhitespace);
        renderer->invalidate();
        // Rebuilds the lines from the placed characters, each of which knows its line. A character
        // on a line beyond lineCount would throw in at.
        Texts lines(renderer->lineCount());
        for (const auto& slot : renderer->chars()) {
            text::appendCodePoint(lines.at(slot.line), slot.z2d_charCode);
        }
        EXPECT_EQ(lines, each.lines) << each.text;
    }
}

TEST_F(UITest, AWrappedLineIsMeasuredAndAlignedWithoutTheSpacesAtItsBreak) {
    struct Case {
        const char* text;
        double boxWidth;
        double textWidth;
        std::vector<double> lineLefts;
    };
    const Case cases[] = {
        {"ab cd", 30, 20, {5, 5}},
        {"ab  cd", 30, 20, {5, 5}},
        // The word that moves down leaves no width behind.
        {"ab cde", 40, 30, {10, 5}},
        {"abcdefgh", 50, 40, {5, 5}},
        // A line that ends by a line break or with the text keeps its spaces.
        {"ab\ncd ", 50, 30, {15, 10}},
    };
    const auto renderer = addTextBox(0, 100);
    renderer->setWordWrap(true);
    // Centred, a line starts at half of what the box leaves over: "ab" is 20 wide, so in a box of
    // 30 it starts at 5 and in one of 50 at 15. A space wrongly counted at the break would move
    // the start by 5.
    renderer->setHAlign(GHAlignType::CENTER);
    for (const Case& each : cases) {
        renderer->setText(each.text);
        renderer->setWidth(each.boxWidth);
        EXPECT_EQ(renderer->textWidth(), each.textWidth) << each.text;
        std::vector<double> lefts;
        for (const auto& slot : renderer->chars()) {
            // Holds for the first character of a line alone: once its x is stored, the size is one
            // more than the line's index, and the rest of the line no longer matches.
            if (std::cmp_equal(slot.line, lefts.size())) {
                lefts.push_back(slot.x);
            }
        }
        EXPECT_EQ(lefts, each.lineLefts) << each.text;
    }
}

TEST_F(UITest, TextIsKernedAlignedAndCutToTheLinesThatFit) {
    const auto skin = make<GUIFontSkin>("", addFont(), 1, false);
    skin->textRenderer()->setHAlign(GHAlignType::RIGHT);
    skin->textRenderer()->setVAlign(GVAlignType::MIDDLE);
    const auto label = add(gui->root, {0, 0, 50, 16}, skin);
    // Kerning brings the y to 8, so the line is 18 wide and starts at 50 - 18 = 32, with the y at
    // 40. Two lines would need 20 of the 16 available, so the second one is left out, and the
    // first is centred at (16 - 10) / 2 = 3.
    label->setModel("xy\na");
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{32, 3, 10, 10}, GRectangle{40, 3, 10, 10}));
    EXPECT_THAT([&] { addFont(); }, raises("Duplicate font id: font"));
}

TEST_F(UITest, AFormatColorHoldsUntilWhiteReturnsToTheSkins) {
    const auto label = add(gui->root, {}, make<GUIFontSkin>("", addFont()));
    label->setModel("a bc");
    const auto skin = cast<GUIFontSkin>(label->skin());
    skin->red = 0.5;
    skin->format = make<GTextFormat>();
    // The keys are places in the text, spaces included. The colour without red starts at the space
    // and still holds for the b at place 2. White at place 3 brings the c back to the skin's own
    // red of 0.5. The space has no corners, so three glyphs give 12 and the b starts at corner 4.
    skin->format->z2d_formatMap = {{1, 0xFF00FF00}, {3, 0xFFFFFFFF}};
    const auto corners = drawCorners();
    ASSERT_EQ(corners.size(), 12u);
    EXPECT_THAT((std::vector{corners[0].color.red, corners[4].color.red, corners[8].color.red}),
                ElementsAre(0.5, 0, 0.5));
}

TEST_F(UITest, TheCaretFollowsTheTextAndASelectionCoversEachOfItsRows) {
    const auto field = add(gui->root, {0, 0, 50, 30}, make<GUIFontSkin>("", addFont(), 1, false));
    field->setModel("  \n \n  ");
    const auto renderer = cast<GUIFontSkin>(field->skin())->textRenderer();
    renderer->enableCursor = true;
    // The text has 7 characters, so 7 is the place after the last one. That is on the third row,
    // behind two spaces of 10, hence 20, 20. The text is nothing but spaces and line breaks, so
    // the caret is the only thing drawn.
    renderer->cursorStartIndex = renderer->cursorEndIndex = 7;
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{20, 20, 10, 10}));

    const auto highlight = addTexture(4, 4);
    // The pivot must not shift the highlight, so it is set to something other than the middle.
    highlight->setPivot(-2, -2);
    GTextureTextRenderer::z2d_helperTexture = highlight;
    // The selection begins at the second space, so the first row is covered from 10 to the right
    // edge of the box at 50. The row in between is covered whole, and the last one up to place 6,
    // behind its first space.
    renderer->cursorStartIndex = 1;
    renderer->cursorEndIndex = 6;
    host.graphics.forget();
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{10, 0, 40, 10}, GRectangle{0, 10, 50, 10}, GRectangle{0, 20, 10, 10}));
    GTextureTextRenderer::z2d_helperTexture = nullptr;
}

TEST_F(UITest, AClickedFieldEditsItsModel) {
    const auto skin = make<GUIFontSkin>("", addFont());
    skin->inputEnabled = true;
    const auto field = add(gui->root, {}, skin);
    field->setModel("abc");
    const auto press = [&](int key, int character = 0) {
        engine.onKeyboardInput.dispatch(make<GKeyboardInput>("keyDown", key, character));
    };
    point("mouseUp", 5, 5);
    // A glyph is 10 wide and 17 is nearer to 20 than to 10, so the caret goes between b and c. Key
    // 8 takes out the b in front of it, X has no glyph in the font and leaves the text alone, x is
    // inserted, and key 46 takes out the c behind the caret: "abc", "ac", "axc", "ax".
    point("mouseDown", 17, 5);
    press(8);
    press(0, 'X');
    press(0, 'x');
    press(46);
    EXPECT_EQ(field->model(), "ax");
    // The model is emptied while the caret still stands behind the x. The next character must go
    // into the empty text and not at the old place.
    field->setModel("");
    press(0, 'y');
    EXPECT_EQ(field->model(), "y");
}

TEST_F(UITest, ASkeletonIsDrawnOnItsNodeOrInTheMiddleOfAnElement) {
    const auto actor = GNode::createWithComponent<GSpineComponent>();
    actor->node()->setPosition(100, 100);
    root->addChild(actor->node());
    actor->setup("page skeleton.png\nregion arm 0 0 8 4 rotated", addTexture(16, 16));
    const auto spine = actor->getSpine();
    spine->addSkeleton("default", R"({"bones": [{"name": "b", "x": 10, "y": 20}],
        "slots": [{"name": "s", "bone": "b", "attachment": "arm", "attachments": {"arm": {}}}],
        "animations": {"go": {"bones": {"b": {"x": [[0, 0], [1, 100]]}}}}})");
    spine->setActiveSkeleton("default");
    // The bone lies at 10, 20 from the node, so the region's middle is at 110, 120. Being 8 by 4,
    // it starts 4 to the left of that and 2 above.
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{106, 118, 8, 4}));

    actor->node()->dispose();
    spine->setAnimation(0, "go", false);
    const auto element = add(gui->root, {0, 0, 40, 40}, make<GUISpineSkin>("", spine));
    // Half a second into the animation the bone's x is halfway from 0 to 100, which takes the
    // place of its resting 10. From the middle of the element at 20, 20 the region's middle comes
    // to 70, 40, so it is drawn from 66, 38.
    engine.update(500);
    element->skin()->dispose();
    host.graphics.forget();
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{66, 38, 8, 4}));
}

TEST_F(UITest, AMeshShowsARotatedAtlasRegionTheSameWayUpAsARegionDoes) {
    const auto spine = make<GSpine>("page skeleton.png\nregion arm 4 2 8 4 rotated", addTexture(16, 16), "");
    // Both slots show the same region. The mesh has three of the region's own corners, 4 and 2
    // away from the bone, with the matching texture coordinates. The region gives 4 corners and
    // the mesh 3, and each mesh corner must equal one of the region's in place, texture
    // coordinates and colour, or the mesh would show the picture turned.
    spine->addSkeleton("default", R"({"bones": [{"name": "b"}], "slots": [
        {"name": "region", "bone": "b", "attachment": "arm", "attachments": {"arm": {}}},
        {"name": "mesh", "bone": "b", "attachment": "arm", "attachments": {"arm": {"type": "mesh",
            "vertices": [-4, -2, 4, -2, 4, 2], "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2]}}}]})");
    spine->setActiveSkeleton("default");
    const auto element = add(gui->root, {0, 0, 40, 40}, make<GUISpineSkin>("", spine));
    const auto corners = drawCorners();
    element->skin()->dispose();

    ASSERT_EQ(corners.size(), 7u);
    for (const host::Vertex& ofMesh : std::span(corners).last(3)) {
        EXPECT_THAT(std::span(corners).first(4), testing::Contains(ofMesh));
    }
}

/// A still panel: a picture, a label, and a clipping box with a badge in it.
struct Panel {
    Ref<GUIElement> screen, picture, label, box, badge;
    Ref<GUITextureSkin> pictureSkin, boxSkin, badgeSkin;
    Ref<GUIFontSkin> labelSkin;
};

class KeptPanels : public UITest {
protected:
    ~KeptPanels() override { host::Savings::current() = _savings; }

    Panel build() {
        Panel panel;
        panel.screen = add(gui->root, {20, 10, 300, 200});
        panel.picture = add(panel.screen, {0, 0, 40, 30}, picture());
        panel.pictureSkin = cast<GUITextureSkin>(panel.picture->skin());
        panel.label = add(panel.screen, {50, 0, 100, 10}, make<GUIFontSkin>("", font));
        panel.labelSkin = cast<GUIFontSkin>(panel.label->skin());
        panel.label->setModel("abc");
        panel.box = add(panel.screen, {0, 50, 60, 60}, picture());
        panel.box->setUseMask(true);
        // Tinted, so that a child that leaves its parent's colour out draws otherwise.
        panel.box->setBlue(0.5);
        panel.box->setAlpha(0.75);
        panel.badge = add(panel.box, {40, 40, 30, 30}, picture());
        // Tiled, sliced and off its pivot, so that each way in which a texture skin lays out its texture shows.
        panel.pictureSkin->tiled = true;
        panel.boxSkin = cast<GUITextureSkin>(panel.box->skin());
        panel.boxSkin->sliceLeft = panel.boxSkin->sliceTop = 2;
        panel.boxSkin->sliceRight = panel.boxSkin->sliceBottom = -2;
        panel.badgeSkin = cast<GUITextureSkin>(panel.badge->skin());
        const auto badgeTexture = panel.badgeSkin->getTexture();
        badgeTexture->setPivot(3, badgeTexture->z2d_pivotY);
        return panel;
    }

    /// What the device was given in a frame: each draw's corners, texture (by its size), clipping and view.
    struct Seen {
        std::vector<host::Vertex> vertices;
        // Each play makes its own textures, so comparing objects would find a difference in every
        // case. Sizes stay comparable, and a case that swaps a texture therefore needs one of
        // another size.
        std::pair<int, int> texture;
        host::Rect viewport;
        host::Matrix4 projection;

        bool operator==(const Seen&) const = default;
    };

    std::vector<Seen> frame() {
        host.graphics.forget();
        host.step();
        std::vector<Seen> seen;
        for (const auto& draw : host.graphics.draws) {
            const host::Texture* texture = draw.material.texture.get();
            seen.push_back({draw.vertices, texture ? std::pair(texture->width(), texture->height()) : std::pair(0, 0),
                            draw.viewport, draw.projection});
        }
        return seen;
    }

    /// Two still frames, the change, and two frames after it, with the still panels kept or not. Unclipped, the
    /// batcher can make a still panel's calls again as it made them (`repeatKeptRuns`).
    std::vector<std::vector<Seen>> play(bool keep, const std::function<void(Panel&)>& change, bool clipped = true) {
        // Only this switch differs between two plays of a case. The second of the still frames is
        // where a kept panel can first be repeated, so the change meets draws that are already
        // being kept.
        host::Savings::current().keepStillPanels = keep;
        Panel panel = build();
        panel.box->setUseMask(clipped);
        std::vector<std::vector<Seen>> frames;
        frames.push_back(frame());
        frames.push_back(frame());
        change(panel);
        frames.push_back(frame());
        frames.push_back(frame());
        // One case gives the focus to the label's skin. It is taken away here, before that skin is
        // disposed, so that the next play starts without a focus.
        GFocusManager::setFocus(nullptr);
        disposeTree(panel.screen);
        // A case takes it out of the panel.
        panel.label->dispose();
        return frames;
    }

    // Made once for the whole test, as the font's id can be registered only once, while play
    // builds its panel anew each time.
    Ref<GTextureFont> font = addFont();

private:
    host::Savings _savings = host::Savings::current();
};

TEST_F(KeptPanels, EveryChangeOfWhatAPanelDrawsShowsAsAfterAWholeWalk) {
    const auto other = addTexture(12, 8);
    struct Case {
        const char* change;
        std::function<void(Panel&)> make;
    };
    // A skin's field written by its name, as a tween or a description writes it.
    const auto written = []<class Skin>(Ref<Skin> Panel::* skin, const char* field, const Value& value) {
        return [=](Panel& p) { writeProperty(p.*skin, field, value); };
    };
    const Case cases[] = {
        {"nothing", [](Panel&) {}},
        {"a text", [](Panel& p) { p.label->setModel("xy"); }},
        {"a text set on the renderer itself", [](Panel& p) { p.labelSkin->textRenderer()->setText("h"); }},
        {"a picture", [&](Panel& p) { p.picture->setSkin(make<GUITextureSkin>("", other)); }},
        {"the picture of an origin, which its clones follow",
         [&](Panel& p) { cast<GUITextureSkin>(p.pictureSkin->origin())->setTexture(other); }},
        {"a place", [](Panel& p) { p.screen->setAnchorX(60); }},
        {"a place through a tween's property", [](Panel& p) { writeProperty(p.badge, "anchorY", Value(20.0)); }},
        {"a colour", [](Panel& p) { p.picture->setGreen(0.5); }},
        {"a colour through a tween's property", [](Panel& p) { writeProperty(p.badge, "red", Value(0.25)); }},
        {"an alpha through a tween's property", [](Panel& p) { writeProperty(p.screen, "alpha", Value(0.5)); }},
        {"a skin's colour through a tween's property",
         [](Panel& p) { writeProperty(p.pictureSkin, "green", Value(0.25)); }},
        {"a skin's alpha through a tween's property",
         [](Panel& p) { writeProperty(p.labelSkin, "alpha", Value(0.5)); }},
        {"clipping let go through a property", [](Panel& p) { writeProperty(p.box, "useMask", Value(false)); }},
        {"the parent's colour left out through a property",
         [](Panel& p) { writeProperty(p.badge, "useWorldColor", Value(false)); }},
        {"the parent's alpha left out through a property",
         [](Panel& p) { writeProperty(p.badge, "useWorldAlpha", Value(false)); }},
        {"a picture turned through a property", written(&Panel::badgeSkin, "rotation", Value(0.5))},
        {"a text turned through a property", written(&Panel::labelSkin, "rotation", Value(0.5))},
        {"a picture scaled about its pivot through a property", written(&Panel::badgeSkin, "renderScaleX", Value(2.0))},
        {"a picture scaled down about its pivot through a property",
         written(&Panel::badgeSkin, "renderScaleY", Value(2.0))},
        {"a picture's pivot used through a property", written(&Panel::badgeSkin, "usePivot", Value(true))},
        {"a left slice through a property", written(&Panel::boxSkin, "sliceLeft", Value(3))},
        {"a top slice through a property", written(&Panel::boxSkin, "sliceTop", Value(3))},
        {"a right slice through a property", written(&Panel::boxSkin, "sliceRight", Value(-3))},
        {"a bottom slice through a property", written(&Panel::boxSkin, "sliceBottom", Value(-3))},
        {"tiles let go through a property", written(&Panel::pictureSkin, "tiled", Value(false))},
        {"tiles only downwards through a property", written(&Panel::pictureSkin, "tiledHeight", Value(true))},
        {"tiles only across through a property", written(&Panel::pictureSkin, "tiledWidth", Value(true))},
        {"a skin's colour, noted",
         [](Panel& p) {
             p.labelSkin->blue = 0.5;
             p.labelSkin->noteDrawChange();
         }},
        {"a field that takes the focus, and shows its caret",
         [](Panel& p) { GFocusManager::setFocus(p.labelSkin.get()); }},
        {"hidden", [](Panel& p) { p.box->setVisible(false); }},
        {"clipping let go", [](Panel& p) { p.box->setUseMask(false); }},
        {"a child added", [this](Panel& p) { add(p.box, {5, 5, 10, 10}, picture()); }},
        {"a child taken out", [](Panel& p) { p.screen->removeChild(p.label); }},
        {"a child disposed", [](Panel& p) { p.badge->dispose(); }},
        {"the bounds", [this](Panel&) { gui->setBounds({100, 0, 400, 300}); }},
        {"the batches' order", [this](Panel&) { GUISkin::setBatchTexturePriority({font->texture}); }},
        {"the view moved", [this](Panel&) { engine.getContext()->getDefaultCamera()->x += 30; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        gui->setBounds({0, 0, 800, 600});
        GUISkin::setBatchTexturePriority({});
        engine.getContext()->getDefaultCamera()->x = 400;
        const auto walked = play(false, each.make);
        // Some cases change the bounds, the batch order or the camera, none of which belongs to
        // the panel that play throws away. They are set back before the second play too, or it
        // would start from what the first one left and the camera would move by 30 twice.
        gui->setBounds({0, 0, 800, 600});
        GUISkin::setBatchTexturePriority({});
        engine.getContext()->getDefaultCamera()->x = 400;
        const auto kept = play(true, each.make);
        EXPECT_EQ(kept, walked);
        if (std::string_view(each.change) != "nothing") {
            // Guards against a case that proves nothing: if the change did not show in a whole
            // walk, the kept draws would agree with it even without having noticed it.
            EXPECT_NE(walked[2], walked[1]) << "the change draws nothing new";
        }
    }
}

// What a draw reads of its texture is not read for a still panel whose calls the batcher makes again, so a change of
// it must be noted where it is made.
TEST_F(KeptPanels, ATexturesNewRegionShowsAsAfterAWholeWalkWhereTheBatcherRepeatsStillCalls) {
    const auto cutAnew = [](Panel& p) {
        const auto texture = p.badgeSkin->getTexture();
        // Writing the region alone tells nobody; invalidateRegion after it is what makes the trees
        // that draw this texture draw again. The order matters, as the notice has to find the new
        // region in place. The box is left unclipped in these plays, so that the batcher can
        // repeat the calls.
        texture->z2d_region = GRectangle{2, 1, 10, 10};
        texture->invalidateRegion();
    };
    const auto walked = play(false, cutAnew, false);
    EXPECT_EQ(play(true, cutAnew, false), walked);
    EXPECT_NE(walked[2], walked[1]) << "the change draws nothing new";
}

// A tree that was not drawn in the last frame has no run of its own there: the one in its place was another's.
TEST_F(KeptPanels, ATreeShownAgainAfterFramesHiddenDrawsItsOwnCallsNotThoseOfTheTreeThatTookItsPlace) {
    const auto play = [this](bool keep) {
        host::Savings::current().keepStillPanels = keep;
        const Ref<GUI> other = GNode::createWithComponent<GUI>();
        root->addChild(other->node());
        const auto mine = add(gui->root, {0, 0, 40, 30}, make<GUITextureSkin>("", addTexture(8, 6)));
        const auto theirs = add(other->root, {100, 100, 20, 10}, make<GUITextureSkin>("", addTexture(12, 4)));
        std::vector<std::vector<Seen>> frames{frame(), frame()};
        // With this tree hidden, the other one's calls move up to the place that its own had in
        // the frame. When it is shown again, a run looked up by place alone would be the other
        // tree's picture. The two textures differ in size, so Seen can tell them apart.
        gui->node()->setVisible(false);
        frames.push_back(frame());
        frames.push_back(frame());
        gui->node()->setVisible(true);
        frames.push_back(frame());
        frames.push_back(frame());
        root->removeChild(other->node());
        mine->dispose();
        theirs->dispose();
        return frames;
    };
    const auto walked = play(false);
    // Shown again, the scene must look as it did before, which makes the whole walk itself a sound
    // measure for the kept one.
    EXPECT_EQ(walked[4], walked[1]);
    EXPECT_EQ(play(true), walked);
}

TEST_F(KeptPanels, APictureCutFromARenderTargetRebuiltAtAnotherSizeDrawsAsAfterAWholeWalk) {
    const auto play = [this](bool keep) {
        host::Savings::current().keepStillPanels = keep;
        const auto target = GTextureManager::createRenderTexture(keep ? "kept" : "walked", 20, 20);
        const auto cut = GTextureManager::createSubTexture("cut", target, {0, 0, 10, 10});
        const auto shown = add(gui->root, {0, 0, 10, 10}, make<GUITextureSkin>("", cut));
        std::vector<std::vector<Seen>> frames{frame(), frame()};
        // The target gets a new native texture, and the cut keeps its 10 pixels in it. Kept draws
        // are wrong in two ways then: they name the old texture, and their coordinates are shares
        // of the old size.
        target->setSource(GRectangle{0, 0, 40, 40});
        target->invalidateNativeTexture();
        frames.push_back(frame());
        frames.push_back(frame());
        shown->dispose();
        target->dispose();
        return frames;
    };
    const auto walked = play(false);
    EXPECT_EQ(play(true), walked);
    ASSERT_FALSE(walked[2].empty());
    // The cut's corners take a quarter of the rebuilt target across, not the half of the one before.
    const std::vector<host::Vertex>& corners = walked[2][0].vertices;
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_FLOAT_EQ(corners[2].u - corners[0].u, 0.25f);
}

TEST_F(KeptPanels, AStillTreeIsNotWalkedAndOneThatDrawsOtherwiseFromFrameToFrameIsWalkedInEveryFrame) {
    host::Savings::current().keepStillPanels = true;
    int renders = 0;
    struct Counted final : GUITextureSkin {
        Counted(GTexture* texture, int& renders, GUITextureSkin* origin = nullptr)
            : GUITextureSkin("", texture, true, origin), renders(renders) {}
        // The clone is the skin that is really drawn, so it must be a Counted too; a plain texture
        // skin would go uncounted.
        Ref<GUISkin> clone() override { return make<Counted>(getTexture().get(), renders, this); }
        bool render(double l, double t, double r, double b, double red, double g, double bl, double a) override {
            ++renders;
            return GUITextureSkin::render(l, t, r, b, red, g, bl, a);
        }
        // Refers to the counter of the test, so the skin and its clone add to the same number. The
        // counter must outlive the last render of either.
        int& renders;
    };
    const auto counted = add(gui->root, {0, 0, 10, 10}, make<Counted>(addTexture(4, 4), renders));
    const auto still = drawCorners();
    EXPECT_EQ(drawCorners(), still);
    EXPECT_EQ(renders, 1) << "the still frame walked its tree";
    counted->setAlpha(0.5);
    drawCorners();
    // The first frame and the one after the change of alpha are walked, the still one between them
    // is not, which makes 2. The caret then forces a walk of the whole tree in both of the last
    // frames, so the count ends at 4.
    EXPECT_EQ(renders, 2);

    const auto field = add(gui->root, {0, 20, 50, 10}, make<GUIFontSkin>("", font));
    field->setModel("ab");
    cast<GUIFontSkin>(field->skin())->textRenderer()->enableCursor = true;
    drawCorners();
    drawCorners();
    EXPECT_EQ(renders, 4) << "a blinking caret draws otherwise from frame to frame";
}

TEST_F(KeptPanels, AGroupThatShowsNothingMovesWithoutAWalkAndWhatItShowsLaterStandsWhereItWent) {
    host::Savings::current().keepStillPanels = true;
    const auto group = add(gui->root, {0, 0, 100, 100});
    const auto button = add(group, {10, 10, 20, 20}, picture());
    button->setVisible(false);
    const auto hiddenGroup = add(gui->root, {0, 0, 100, 100}, picture());
    hiddenGroup->setVisible(false);
    const auto row = add(gui->root, {0, 200, 300, 20});
    row->setLayout(make<GUIHorizontalLayout>());
    // Without a skin and without children it draws nothing itself, like the groups above. In a row
    // its width still decides where the picture behind it stands, so it must not be treated like
    // them.
    const auto gap = add(row, {0, 0, 30, 20});
    add(row, {0, 0, 20, 20}, picture());
    drawCorners();
    const std::uint64_t still = gui->root->drawsChangedAt();

    // Neither move can be seen: this group shows nothing because its only child is hidden, and the
    // other is hidden itself. The tree's stamp must stay as it is, so that the still draws can be
    // repeated.
    group->setAnchorX(40);
    hiddenGroup->setAnchorY(30);
    drawCorners();
    EXPECT_EQ(gui->root->drawsChangedAt(), still) << "a move that changes no draw stamped the tree";

    gap->setPreferredWidth(60);
    EXPECT_NE(gui->root->drawsChangedAt(), still) << "an empty element in a layout moves its siblings";
    drawCorners();

    // The button comes into view after its group has moved unnoticed. It must stand at 40 + 10 =
    // 50 and not at the 10 where it was last placed with the group, and the same frame walked in
    // full must give the same corners.
    button->setVisible(true);
    const auto kept = drawCorners();
    host::Savings::current().keepStillPanels = false;
    EXPECT_EQ(kept, drawCorners());
    EXPECT_EQ(areaOf(button), (GRectangle{50, 10, 20, 20}));
}

TEST_F(KeptPanels, WhatAGroupMovedWhileItShowedNothingComesToShowStandsWhereItWentAsAfterAWholeWalk) {
    // A group whose only child is hidden, a group with a picture in it, moves without a stamp; whatever then makes it
    // show draws at its new place.
    struct Tree {
        Ref<GUIElement> group;
        Ref<GUIElement> inner;
        Ref<GUIElement> leaf;
    };
    const struct {
        const char* what;
        std::function<void(Tree&)> show;
        // False for a case in which a layout places the group, so that the leaf's x no longer
        // follows from the anchors.
        bool placedByAnchors = true;
    } cases[] = {
        {"a skin given to the group", [this](Tree& t) { t.group->setSkin(picture()); }},
        {"the group shown with a skin given while hidden",
         [this](Tree& t) {
             t.group->setVisible(false);
             t.group->setSkin(picture());
             frame();
             t.group->setAnchorY(60);
             frame();
             t.group->setVisible(true);
         }},
        {"the inner group shown", [](Tree& t) { t.inner->setVisible(true); }},
        {"the inner group shown, clipping the picture",
         [](Tree& t) {
             t.inner->setUseMask(true);
             t.inner->setVisible(true);
         }},
        {"the inner group shown, the group's parent given a layout",
         [](Tree& t) {
             t.group->parent()->setLayout(make<GUIVerticalLayout>());
             t.inner->setVisible(true);
         },
         false},
    };
    for (const auto& [what, show, placedByAnchors] : cases) {
        SCOPED_TRACE(what);
        const auto play = [&](bool keep) {
            host::Savings::current().keepStillPanels = keep;
            const auto parent = add(gui->root, {0, 0, 400, 300});
            // Something that is drawn throughout, so that there are kept draws to repeat while the
            // group shows nothing.
            add(parent, {200, 200, 20, 20}, picture());
            Tree tree;
            tree.group = add(parent, {0, 0, 100, 100});
            tree.inner = add(tree.group, {10, 10, 30, 30});
            tree.leaf = add(tree.inner, {20, 20, 30, 30}, picture());
            tree.inner->setVisible(false);
            std::vector<std::vector<Seen>> frames{frame(), frame()};
            const std::uint64_t still = gui->root->drawsChangedAt();
            // Moves the group while nothing in it shows. The leaf ends up at 40 + 10 + 20 = 70,
            // where it would have been at 30 without the move.
            tree.group->setAnchorX(40);
            frames.push_back(frame());
            EXPECT_EQ(gui->root->drawsChangedAt(), still) << "the group's move stamped the tree";
            show(tree);
            frames.push_back(frame());
            frames.push_back(frame());
            // Where the leaf went with the group: a walk that drew it at its old place would draw so either way.
            if (placedByAnchors) {
                EXPECT_EQ(areaOf(tree.leaf).x, 70);
            }
            disposeTree(parent);
            return frames;
        };
        const auto walked = play(false);
        EXPECT_EQ(play(true), walked);
        EXPECT_NE(walked[3], walked[2]) << "nothing came to show";
    }
}

TEST_F(KeptPanels, AWalkThatWouldDrawOtherwiseThanTheKeptDrawsIsAnErrorWhileChecked) {
    host::Savings::current().keepStillPanels = true;
    GKeptDraws::check = true;
    const auto element = add(gui->root, {0, 0, 10, 10}, picture());
    // Two frames, so that the element's draws are kept by the time its colour changes.
    drawCorners();
    drawCorners();
    // A colour set straight on the field, which stamps nothing.
    element->red = 0.5;
    // With the check on, the tree is walked although its draws are kept, and the two are compared.
    // The changed red makes them differ, which is reported instead of showing the old colour
    // without a word.
    EXPECT_THAT([&] { engine.render(); }, raises("a change of it stamped nothing"));
    GKeptDraws::check = false;
}

} // namespace

} // namespace duzeva::zentile
