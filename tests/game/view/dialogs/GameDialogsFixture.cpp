#include "GameDialogsFixture.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/IViewData.h"
#include "game/model/social/ShareData.h"
#include "game/services/content/ResourcesContext.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/touch/TouchManager.h"

namespace duzeva::game {

std::string NotedShares::share(ShareData* shareData, ShareStoryData*, std::optional<double> timestampSec) {
    shares.push_back({shareData->type, shareData->data, timestampSec});
    return {};
}

GameDialogs::GameDialogs() {
    TestContent::useSampleWorld(game);
}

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
    for (double passed = 0; passed < milliseconds; passed += 20) {
        game.advance(20);
        // The content's clock, installed last, is the one that the engine's frames and tweens go by.
        if (content) {
            content->frames.clock.advance(20);
        }
        settle(1);
    }
}

} // namespace duzeva::game
