/*
 * Plays a short animation through a SpineGUIElement on a GUI and checks that listeners hear its
 * event and its end, and that a disposed element leaves its skeleton standing still. The fixture
 * supplies the atlas, texture and animation as one SpineData. Time passes only when a test calls
 * engine.update, here in steps of 16 ms.
 */
#include "game/view/spine/SpineGUIElement.h"
#include "game/services/content/SpineData.h"
#include "game/view/gui/GameGUISpineSkin.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/spine/GSpine.h"
#include "zentile2d/ui/skin/GUISkinManager.h"

namespace duzeva::game {
namespace {

using namespace zentile;
using testing::ElementsAre;

/// A skeleton of one bone whose animation "go" lasts a second and keys the event "coin" half way.
class SpineElements : public SceneTest {
protected:
    SpineElements() {
        root->addChild(gui->node());
        data->atlas = "page skeleton.png\nregion arm 0 0 8 4";
        data->texture = addTexture(16, 16);
        data->animation = R"({"bones": [{"name": "b"}],
            "slots": [{"name": "s", "bone": "b", "attachment": "arm", "attachments": {"arm": {}}}],
            "events": {"coin": {}},
            "animations": {"go": {"bones": {"b": {"x": [[0, 0], [1, 100]]}}, "events": [[0.5, "coin"]]}}})";
    }

    Ref<GUI> gui = GNode::createWithComponent<GUI>();
    Ref<SpineData> data = make<SpineData>();
};

TEST_F(SpineElements, PlaysAnAnimationOnceAndTellsOfItsEventAndItsEnd) {
    const auto element = make<SpineGUIElement>(data, 2);
    gui->root->addChild(element);
    std::vector<std::string> heard;
    // The event's name is joined with a note of its sender, so one string proves both.
    element->onEvent.add(unowned([&](SpineGUIElement* from, skeleton::Event event) {
        heard.push_back(event.name + (from == element ? " from the element" : ""));
    }));
    element->onEnd.add(unowned([&](SpineGUIElement* from) { heard.push_back(from == element ? "end" : "?"); }));
    EXPECT_EQ(GUISkinManager::getSkin(GameGUISpineSkin::MINI_GAME_ID)->id(), GameGUISpineSkin::MINI_GAME_ID);
    element->playAnimation("go");
    // 80 frames of 16 ms make 1280 ms, past the event at 500 and the end at 1000. The exact list
    // below also fails if either is told twice in that time.
    for (int frame = 0; frame < 80; ++frame) {
        engine.update(16);
    }
    EXPECT_THAT(heard, ElementsAre("coin from the element", "end"));
    element->dispose();
}

TEST_F(SpineElements, ADisposedElementsSkeletonIsNoLongerAdvanced) {
    const auto element = make<SpineGUIElement>(data);
    gui->root->addChild(element);
    int events = 0;
    element->onEvent.add(unowned([&](SpineGUIElement*, skeleton::Event) { ++events; }));
    element->playAnimation("go");
    // Taken before dispose(), because the element gives up its skeleton there and spine() is null
    // afterwards.
    const Ref<GSpine> spine = element->spine();
    element->dispose();
    // Were the registered skin still advancing it, the skeleton would reach its event, and its end.
    for (int frame = 0; frame < 80; ++frame) {
        engine.update(16);
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(element->spine(), nullptr);
}

} // namespace
} // namespace duzeva::game
