/*
 * Starts an application twice, first with a config that wants no engine and then with one that
 * does, and notes at each entry whether the asset manager existed. Each run must leave a single
 * entry that equals the wish. The shared engine's failure signal is checked afterwards, and the
 * engine is disposed last.
 */
#include "host/testing/TestHost.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/project/GProject.h"
#include "zentile2d/project/GProjectConfig.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

/// Notes, each time that it is entered, whether the engine was there for it.
struct Application final : GProject {
    Ref<GProjectConfig> getConfig() override {
        const auto config = GProject::getConfig();
        config->initZentile = wantsEngine;
        return config;
    }

    void init() override { entries.push_back(z2d_assetManager != nullptr); }

    bool wantsEngine = true;
    std::vector<bool> entries;
};

TEST(Project, EntersTheApplicationOnceWithOrWithoutTheEngine) {
    host::TestHost host;
    for (const bool wantsEngine : {false, true}) {
        const auto application = make<Application>();
        application->wantsEngine = wantsEngine;
        application->start();
        // Dispatched by hand. In the run without the engine this must not enter init again, or
        // entries would hold two values.
        application->getZentile()->onInitialized.dispatch();
        EXPECT_THAT(application->entries, testing::ElementsAre(wantsEngine));
    }
    EXPECT_THAT([] { Zentile2D::getInstance()->onFailed.dispatch("no device"); },
                testing::ThrowsMessage<GError>(testing::EndsWith("[zentileFailed,no device]")));
    Zentile2D::getInstance()->dispose();
}

} // namespace
} // namespace duzeva::zentile
