/*
 * Sets up a running game with the real root UI on an offscreen surface and gives the tests their
 * means to open, press, go back and let time pass. start() builds the services, injects them into
 * the root controller and hands that to the GUI service; the dialog helpers go through these
 * objects, so start() must come first. The counting helpers compare the live objects by class over
 * repeated openings, to find classes that keep growing.
 */
#include "GameDialogsFixture.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/IViewData.h"
#include "game/model/social/ShareData.h"
#include "game/services/content/ResourcesContext.h"
#include "runtime/Class.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/touch/TouchManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ranges>
#include <set>
#include <vector>

namespace duzeva::game {

std::string NotedShares::share(ShareData* shareData, ShareStoryData*, std::optional<double> timestampSec) {
    shares.push_back({shareData->type, shareData->data, timestampSec});
    return {};
}

GameDialogs::GameDialogs() {
    TestContent::useSampleWorld(game);
}

// The static content service and the touch manager outlive the fixture, so they are cleared here,
// after the game has stopped, lest the next test meet what this one left.
GameDialogs::~GameDialogs() {
    game.stop();
    content.reset();
    StaticContext::setContentResourceService(nullptr);
    ui::TouchManager::reset();
}

void GameDialogs::start(bool phone, int width, int height, RootUIController::Registration registration) {
    screen = std::make_unique<host::OffscreenGraphics>(width, height);
    game.start();
    StaticContext::setLocalization(texts);
    game.context->mapBorrowed<ILocalization>(texts);
    load(phone, width, height);
    content.emplace(true);
    game.context->mapBorrowed<ui::UIFactory>(factory);
    game.context->mapBorrowed<ISocialService>(shares);
    gameGui = make<GUIService>();
    game.context->mapService<IGUIService>(gameGui);
    root = make<RootUIController>(registration);
    // The root takes its services from this context, so the mappings come before the injection and
    // init() after it.
    game.context->injectInto(root);
    root->init();
    gameGui->setRootUIController(root);
}

Ref<BaseViewController> GameDialogs::topDialog() const {
    return as<BaseViewController>(root->dialogs()->currentController());
}

Ref<ActionResponder> GameDialogs::open(const char* dialogId, Ref<IViewData> data) {
    const auto responder = gameGui->showNewDialog(dialogId, std::move(data));
    settle(2);
    return responder;
}

void GameDialogs::press(const std::string& id) {
    const auto button = control<ui::IHaveInteraction>(id);
    // A failed assertion returns from press() only; the calling test goes on.
    ASSERT_TRUE(button) << id;
    button->onTriggered().dispatch();
}

void GameDialogs::serveBuilt(const std::string& resourceId) {
    content->serve(resourceId, TestContent::built(resourceId));
}

void GameDialogs::serveThumb(const Definition* definition) {
    serveBuilt(ResourcesContext::getThumbResourceId(definition));
}

void GameDialogs::back() {
    root->onBackButtonDown(unowned([] {}));
    settle(2);
}

void GameDialogs::run(double milliseconds) {
    // Time passes in steps of 20, so a remainder is rounded up: run(50) makes three steps and
    // advances 60.
    for (double passed = 0; passed < milliseconds; passed += 20) {
        game.advance(20);
        // The content's clock, installed last, is the one that the engine's frames and tweens go by.
        if (content) {
            content->frames.clock.advance(20);
        }
        settle(1);
    }
}

std::map<std::string, int> GameDialogs::censusOnceLoaded() {
    run(1000);
    std::map<std::string, int> census = Class::census();
    // A font keeps each glyph that a text asks for as long as it lives, so a clock that shows a digit for the first
    // time adds one: the glyphs are left out of the textures, so that a texture kept still counts.
    if (const auto glyphs = census.find("GTextureChar"); glyphs != census.end()) {
        // With 40 GTexture and 12 GTextureChar, the census keeps 28 GTexture and no entry for the
        // glyphs.
        census["GTexture"] -= glyphs->second;
        census.erase(glyphs);
    }
    return census;
}

std::string GameDialogs::risesOverReopenings(const std::function<void()>& openAndClose) {
    // One opening goes ahead of the first count, so that what is loaded once is already there; 101
    // openings are made in all.
    openAndClose();
    std::vector<std::map<std::string, int>> counts{censusOnceLoaded()};
    EXPECT_FALSE(counts[0].empty()) << "Objects are counted in this build";
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 50; ++i) {
            openAndClose();
        }
        counts.push_back(censusOnceLoaded());
    }
    std::set<std::string> names;
    for (const auto& census : counts) {
        std::ranges::copy(std::views::keys(census), std::inserter(names, names.end()));
    }
    std::string risen;
    for (const std::string& name : names) {
        const auto countAt = [&](std::size_t census) {
            const auto found = counts[census].find(name);
            // A class absent from a census counts as 0, so one that first appears later can be
            // reported too.
            return found == counts[census].end() ? 0 : found->second;
        };
        // Counts of 3, 53 and 103 are reported; 3, 4 and 4 are not, since the second half added
        // nothing.
        if (countAt(1) > countAt(0) && countAt(2) > countAt(1)) {
            risen += fmt::format("{} {} -> {} -> {}\n", name, countAt(0), countAt(1), countAt(2));
        }
    }
    return risen;
}

} // namespace duzeva::game
