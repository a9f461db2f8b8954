#include "display/DisplayGroup.h"
#include "display/DisplayStage.h"
#include "display/PictureNode.h"
#include "display/RectNode.h"
#include "host/GraphicsDevice.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/TestHost.h"

#include <gmock/gmock.h>

namespace duzeva::display {
namespace {

using testing::ElementsAre;

constexpr host::Pixel RED{255, 0, 0, 255};
constexpr host::Pixel BLACK{0, 0, 0, 255};

Ref<RectNode> addRect(DisplayGroup& parent, double x, double y, double width, double height,
                      std::uint32_t color = 0xFF0000) {
    const auto rect = make<RectNode>(width, height, color);
    rect->x = x;
    rect->y = y;
    parent.addChild(rect);
    return rect;
}

TEST(DisplayTree, ChildrenAreKeptByIndexAndMoveBetweenParents) {
    const auto first = make<DisplayGroup>();
    const auto second = make<DisplayGroup>();
    const auto a = make<RectNode>();
    const auto b = make<RectNode>();
    first->addChild(a);
    first->addChildAt(b, 0);
    EXPECT_EQ(first->getChildIndex(a), 1);
    EXPECT_EQ(first->getChildAt(0), b);

    second->addChild(a);
    EXPECT_EQ(a->parent(), second);
    EXPECT_EQ(first->numChildren(), 1);
    first->addChild(b);
    EXPECT_EQ(first->numChildren(), 1);

    EXPECT_THROW(first->getChildAt(1), RangeException);
    EXPECT_THROW(first->addChildAt(a, 2), RangeException);
    EXPECT_THROW(first->removeChildAt(-1), RangeException);
    EXPECT_THROW(first->getChildIndex(a), RangeException);
    second->addChild(first);
    EXPECT_THROW(first->addChild(second), Exception);
    EXPECT_EQ(a->parent(), second);
}

TEST(DisplayTree, SizesScaleObjectsAndPointsCrossTheTree) {
    const auto stage = make<DisplayGroup>();
    const auto group = make<DisplayGroup>();
    group->x = 100;
    group->scaleX = group->scaleY = 2;
    stage->addChild(group);
    const auto picture = make<PictureNode>(make<PixelData>(nullptr, Bounds{0, 0, 40, 20}, std::nullopt, false));
    group->addChild(picture);

    picture->setWidth(80);
    EXPECT_EQ(picture->scaleX, 2);
    EXPECT_EQ(group->width(), 160);
    EXPECT_EQ(picture->localToGlobal({10, 10}), (Point{140, 20}));
    EXPECT_EQ(picture->globalToLocal({140, 20}), (Point{10, 10}));
    EXPECT_EQ(picture->getBounds(stage), (Bounds{100, 0, 160, 40}));

    const auto empty = make<DisplayGroup>();
    empty->setWidth(50);
    EXPECT_EQ(empty->scaleX, 1);
    picture->rotation = 90;
    EXPECT_NEAR(picture->getBounds().width, 20, 1e-9);
    EXPECT_NEAR(picture->getBounds().height, 80, 1e-9);
}

TEST(DisplayTree, BitmapDataSharesItsTextureAndOnlyTheOwnerReleasesIt) {
    host::TestHost host;
    const Ref texture = host::graphics().createTexture(host::Image(10, 10));
    const Ref whole = PixelData::fromTexture(texture);
    const Ref part = whole->subData({2, 2, 4, 4});
    EXPECT_EQ(part->region(), (Bounds{2, 2, 4, 4}));
    part->dispose();
    part->dispose();
    EXPECT_FALSE(texture->isDisposed());

    const Ref trimmed = make<PixelData>(texture.get(), Bounds{0, 0, 6, 6}, Bounds{-2, -2, 10, 10}, false);
    EXPECT_EQ(trimmed->width(), 10);
    const Ref corner = trimmed->subData({0, 0, 4, 4});
    EXPECT_EQ(corner->region(), (Bounds{0, 0, 2, 2}));
    EXPECT_EQ(corner->frame(), (Bounds{-2, -2, 4, 4}));

    whole->dispose();
    EXPECT_TRUE(texture->isDisposed());
    EXPECT_EQ(whole->width(), 10);
}

class Drawing : public testing::Test {
protected:
    host::Image drawn() {
        host::graphics().beginFrame();
        drawCalls = stage->drawTree();
        return host::graphics().readScreen();
    }

    host::TestHost host{200, 100};
    host::OffscreenGraphics renderer{200, 100};
    const Ref<DisplayStage> stage = make<DisplayStage>();
    const Ref<DisplayGroup> root = stage->root();
    int drawCalls = 0;
};

TEST_F(Drawing, PicturesStretchAndShareOneCallPerTexture) {
    const Ref texture = PixelData::fromTexture(host::graphics().createTexture(host::Image(4, 4, RED)));
    for (const double x : {10.0, 60.0}) {
        const auto picture = make<PictureNode>(texture);
        picture->x = x;
        picture->setWidth(40);
        picture->setHeight(20);
        root->addChild(picture);
    }
    const host::Image screen = drawn();
    EXPECT_EQ(drawCalls, 1);
    EXPECT_THAT((std::vector{screen.at(9, 10), screen.at(10, 10), screen.at(49, 19), screen.at(50, 10)}),
                ElementsAre(BLACK, RED, RED, BLACK));
}

TEST_F(Drawing, MasksClipToTheirOverlapAndAreNotDrawnThemselves) {
    const auto outer = make<DisplayGroup>();
    root->addChild(outer);
    const auto inner = make<DisplayGroup>();
    outer->addChild(inner);
    addRect(*inner, 0, 0, 200, 100);
    outer->setMask(addRect(*outer, 20, 10, 100, 50, 0x00FF00));
    inner->setMask(addRect(*inner, 60.4, 30.5, 100, 50, 0x0000FF));

    const host::Image screen = drawn();
    EXPECT_THAT((std::vector{screen.at(59, 40), screen.at(60, 40), screen.at(119, 59), screen.at(120, 59),
                             screen.at(60, 30), screen.at(60, 60)}),
                ElementsAre(BLACK, RED, RED, BLACK, BLACK, BLACK));
}

TEST_F(Drawing, OpacityMultipliesDownTheTree) {
    const auto group = make<DisplayGroup>();
    group->alpha = 0.5;
    root->addChild(group);
    addRect(*group, 0, 0, 50, 50, 0xFFFFFF)->alpha = 0.5;
    const host::Pixel pixel = drawn().at(10, 10);
    EXPECT_NEAR(pixel.red, 64, 1);
}

/// Three buttons side by side, the last two in a group, and a log of what each hears.
class Pointer : public testing::Test {
protected:
    Pointer() {
        right->x = 100;
        root->addChild(right);
        for (const auto& [name, parent, x] : {std::tuple{"a", root, 0.0}, {"b", right, 0.0}, {"c", right, 50.0}}) {
            const Ref button = addRect(*parent, x, 0, 40, 40);
            button->mouseEnabled = true;
            listen(name, button);
            buttons[name] = button;
        }
        right->mouseEnabled = true;
        listen("group", right);
    }

    void listen(const std::string& name, DisplayNode* node) {
        const std::pair<PointerType, const char*> kinds[] = {
            {PointerType::Over, "over"}, {PointerType::Out, "out"},     {PointerType::Down, "down"},
            {PointerType::Up, "up"},     {PointerType::Click, "click"}, {PointerType::Wheel, "wheel"},
        };
        for (const auto& [type, word] : kinds) {
            node->addPointerListener(type, unowned([this, name, word = std::string(word)](const PointerEvent& event) {
                                         log.push_back(name + " " + word);
                                     }));
        }
    }

    host::TestHost host;
    const Ref<DisplayStage> stage = make<DisplayStage>();
    const Ref<DisplayGroup> root = [&] {
        const auto ui = make<DisplayGroup>();
        stage->root()->addChild(ui);
        return ui;
    }();
    const Ref<DisplayGroup> right = make<DisplayGroup>();
    std::map<std::string, Ref<RectNode>> buttons;
    std::vector<std::string> log;
};

TEST_F(Pointer, ReportsBecomeOverOutPressReleaseAndClick) {
    EXPECT_TRUE(stage->pointer(PointerReport::Move, 10, 10, false));
    stage->pointer(PointerReport::Down, 10, 10, true);
    stage->pointer(PointerReport::Up, 10, 10, false);
    stage->pointer(PointerReport::Down, 110, 10, true);
    stage->pointer(PointerReport::Up, 160, 10, false);
    EXPECT_FALSE(stage->pointer(PointerReport::Up, 300, 10, false));
    EXPECT_THAT(log, ElementsAre("a over", "a down", "a up", "a click", "a out", "b over", "group over", "b down",
                                 "group down", "b out", "group out", "c over", "group over", "c up", "group up",
                                 "c out", "group out"));
}

TEST_F(Pointer, AReleaseOverNothingGoesToThePressedObject) {
    stage->pointer(PointerReport::Down, 10, 10, true);
    log.clear();
    stage->pointer(PointerReport::Up, 300, 10, false);
    EXPECT_THAT(log, ElementsAre("a out", "a up"));
}

TEST_F(Pointer, WhatTheSearchSeesDependsOnFlagsMasksAndVisibility) {
    const auto target = [&](double x) {
        const Ref found = stage->targetAt({x, 10});
        return found ? found : nullptr;
    };
    const Ref<DisplayNode> b = buttons["b"];
    EXPECT_EQ(target(110), b);

    right->mouseChildren = false;
    EXPECT_EQ(target(110), right);
    EXPECT_EQ(target(145), nullptr);
    right->mouseChildren = true;

    right->setMask(addRect(*right, 0, 0, 20, 40));
    EXPECT_EQ(target(130), nullptr);
    EXPECT_EQ(target(110), b);
    right->setMask(nullptr);

    b->mouseEnabled = false;
    EXPECT_EQ(target(110), right);
    right->mouseEnabled = false;
    EXPECT_EQ(target(110), nullptr);
    EXPECT_FALSE(stage->pointer(PointerReport::Down, 110, 10, true));

    stage->pointer(PointerReport::Move, 10, 10, false);
    buttons["a"]->visible = false;
    log.clear();
    stage->pointer(PointerReport::Move, 10, 10, false);
    EXPECT_THAT(log, ElementsAre("a out"));
}

TEST_F(Pointer, WhatTakesNoPointerLetsItThroughAndEdgesAreOutsideAsOnTheSceneGraph) {
    // A panel that takes the pointer, with a button and, over its right half, a caption that takes none.
    const auto panel = make<DisplayGroup>();
    panel->x = 200;
    panel->mouseEnabled = true;
    panel->hitArea = Bounds{0, 0, 100, 40};
    root->addChild(panel);
    const Ref<DisplayNode> button = addRect(*panel, 0, 0, 40, 40);
    button->mouseEnabled = true;
    addRect(*panel, 20, 0, 60, 40);
    const Ref<DisplayNode> none;
    const std::pair<double, Ref<DisplayNode>> expected[] = {
        {230, button}, {210, button}, {250, panel}, {290, panel}, {200, none}, {240, panel}, {300, none},
    };
    for (const auto& [x, taker] : expected) {
        EXPECT_EQ(stage->targetAt({x, 10}), taker) << x;
    }
    EXPECT_EQ(stage->targetAt({230, 0}), nullptr);
}

TEST_F(Pointer, TheWheelGoesToTheObjectUnderThePointer) {
    int delta = 0;
    buttons["a"]->addPointerListener(PointerType::Wheel,
                                     unowned([&](const PointerEvent& event) { delta = event.delta; }));
    stage->pointer(PointerReport::Wheel, 10, 10, false, 3);
    EXPECT_EQ(delta, 3);
}

} // namespace
} // namespace duzeva::display
