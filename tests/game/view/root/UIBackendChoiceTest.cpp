/*
 * Checks that the configured backend name decides which UI framework the factory loader builds,
 * and that only two names are accepted. The fixture sets the name, which is global, before each
 * creation and keeps every framework until teardown. Display list frameworks share one stage, so
 * their order can be read there.
 */
#include "display/DisplayStage.h"
#include "game/core/Config.h"
#include "game/view/root/UIFactoryLoader.h"
#include "support/core/FakeCapabilities.h"
#include "support/zentile2d/SceneTest.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/displaylist/FlashFramework.h"
#include "ui/displaylist/FlashGroup.h"
#include "ui/displaylist/FlashStage.h"
#include "ui/zentile/ZentileFramework.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

class UIBackendChoice : public zentile::SceneTest {
protected:
    UIBackendChoice() { core::Capabilities::init(capabilities); }

    // The backend name and the capabilities outlive a test, so both are put back here; otherwise
    // the next test would start with this one's choice.
    ~UIBackendChoice() override {
        core::Capabilities::reset();
        Config::UI_BACKEND = Config::UI_BACKEND_SCENE_GRAPH;
        for (const Ref<ui::UIFramework>& framework : made) {
            framework->dispose();
        }
    }

    Ref<ui::UIFramework> frameworkOf(const char* backend, int rootDepth) {
        Config::UI_BACKEND = backend;
        // Returns a copy of the stored reference, so later growth of the list can't harm the
        // caller's.
        return made.emplace_back(UIFactoryLoader::createFramework(nullptr, rootDepth));
    }

    const Ref<core::FakeCapabilities> capabilities = duzeva::make<core::FakeCapabilities>();
    std::vector<Ref<ui::UIFramework>> made;
};

TEST_F(UIBackendChoice, TheDisplayListPutsEachRootAtItsDepthOnTheStageWithTheGamesClasses) {
    // The top root is made first yet must end at index 1. Plain appending would leave it at 0.
    const Ref top = cast<ui::FlashFramework>(frameworkOf(Config::UI_BACKEND_DISPLAY_LIST, UIFactoryLoader::ON_TOP));
    const Ref bottom = cast<ui::FlashFramework>(frameworkOf(Config::UI_BACKEND_DISPLAY_LIST, 0));
    const Ref<display::DisplayGroup>& stage = ui::flashStage()->root();
    EXPECT_EQ(stage->getChildIndex(bottom->root()), 0);
    EXPECT_EQ(stage->getChildIndex(top->root()), 1);
    EXPECT_EQ(top->defaultBitmapFont, "Arial");
    EXPECT_NE(top->descriptorFactory->findClass("NotificationButton"), nullptr);
    EXPECT_EQ(top->descriptorFactory->findClass("Group"), &classOf<ui::FlashGroup>());

    EXPECT_TRUE(as<ui::ZentileFramework>(frameworkOf(Config::UI_BACKEND_SCENE_GRAPH, 0)));
}

TEST(UIBackendKinds, OnlyTheTwoKindsAreKnown) {
    for (const char* kind : {"scene-graph", "display-list"}) {
        EXPECT_TRUE(Config::isUIBackend(kind)) << kind;
    }
    // A name that differs only in its capitals is refused.
    for (const char* kind : {"", "flash", "Scene-Graph"}) {
        EXPECT_FALSE(Config::isUIBackend(kind)) << kind;
    }
}

} // namespace
} // namespace duzeva::game
