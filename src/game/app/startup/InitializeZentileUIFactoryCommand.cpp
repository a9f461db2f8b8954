#include "game/app/startup/InitializeZentileUIFactoryCommand.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/Config.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/resources/ICoreResourceService.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/services/content/MVTextureManager.h"
#include "game/view/root/AdditionalFontResource.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/root/UILocalizationAdapter.h"
#include "runtime/ClassBuilder.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"
#include "ui/zentile/ZentileFramework.h"

namespace duzeva::game {

void InitializeZentileUIFactoryCommand::describe(ClassBuilder<InitializeZentileUIFactoryCommand>& c) {
    c.base<StartupStep>()
        .inject(&InitializeZentileUIFactoryCommand::_coreModel)
        .inject(&InitializeZentileUIFactoryCommand::_coreResources)
        .inject(&InitializeZentileUIFactoryCommand::_playerModel);
}

std::string InitializeZentileUIFactoryCommand::getGUIPackageName() {
    if (Config::PLATFORM == Config::PLATFORM_BROWSER_KEY) {
        return "ui-web";
    }
    return Config::IS_MOBILE ? "ui-mobile" : "ui-tablet";
}

void InitializeZentileUIFactoryCommand::execute() {
    _resourceHandle = _coreResources->getResourceHandle(getGUIPackageName(), core::ResourceDataType::BYTES);
    _resourceHandle->detain(this);
    _resourceHandle->addOnCompletePromise(bound(this, &InitializeZentileUIFactoryCommand::onPackageComplete));
}

void InitializeZentileUIFactoryCommand::onPackageComplete(core::ResourceHandle* handle) {
    if (isGameOver()) {
        releaseHandle();
        return;
    }
    if (!handle->isReady()) {
        releaseHandle();
        _coreModel->reportError(ErrorType::FATAL, handle->error());
        dispatchComplete(false);
        return;
    }
    _loader = make<UIFactoryLoader>();
    _loader->onComplete.addOnce(bound(this, &InitializeZentileUIFactoryCommand::onFactoryComplete));
    _loader->onError.addOnce(bound(this, &InitializeZentileUIFactoryCommand::onFactoryFailed));
    _loader->setLocalization(make<UILocalizationAdapter>(StaticContext::getLocalization()));
    _loader->createFactory(core::Resource::getAsBytes(handle->resource())->bytes, nullptr, 0);
}

void InitializeZentileUIFactoryCommand::onFactoryComplete(ui::UIFactory* factory) {
    _loader = nullptr;
    releaseHandle();
    if (isGameOver()) {
        factory->destroy();
        return;
    }
    // The controls of the game's own classes are named in the descriptor factory, which every UI shares.
    ui::ViewFactory::setGuiConfiguration(factory->config());
    const auto player = _playerModel->player();
    for (const auto& [name, value] :
         AdditionalFontResource::getFactoryVariables(player ? player->languageCode() : "")) {
        factory->setVariable(name, value);
    }
    // Shared, it ends with the game; the camera that it borrows stays for the next one.
    context->mapService<ui::UIFactory>(factory, true);
    // The phone's layout is made for fingers, which hover over nothing: a release also leaves the control, and a
    // tooltip shows from a press to the next one.
    factory->framework()->upEqualsOut = factory->framework()->upEqualsOut || ui::ViewFactory::isMobile();
    // The screens' pictures from the content are made for the backend that draws the screens.
    MVTextureManager::setUIFramework(factory->framework());
    // The station's interface draws from the main atlas as soon as the load ends, some tens of milliseconds on: a
    // device that decodes on threads of its own does so meanwhile, beside the load's frames, rather than in the first
    // frame that the player could use.
    factory->framework()->decodeMainAtlasSoon();
    // A language's additional bitmap font reaches only the scene graph; the display list draws the package's own
    // fonts alone.
    if (const auto framework = as<ui::ZentileFramework>(factory->framework())) {
        if (RootGUIContext::ADDITIONAL_BMP_FONT) {
            framework->addProcessedBitmapFont(RootGUIContext::ADDITIONAL_BMP_FONT);
        } else {
            // The font of the player's language may still be on its way.
            RootGUIContext::onAdditionalBitmapFont.add(
                bound(factory, [framework](ui::ZentileBitmapFont* font) { framework->addProcessedBitmapFont(font); }));
        }
    }
    markStep(InitSequenceContext::UI_FACTORY, _coreModel);
    dispatchComplete(true);
}

void InitializeZentileUIFactoryCommand::onFactoryFailed(const ui::UIError& error) {
    _loader = nullptr;
    releaseHandle();
    if (isGameOver()) {
        return;
    }
    core::Logger::getLogger(getClass())->error("Failed to initialize GUI Factory: {0}", {error.message()});
    _coreModel->reportError(ErrorType::FATAL, core::AbstractError::m(error.message()));
    dispatchComplete(false);
}

void InitializeZentileUIFactoryCommand::releaseHandle() {
    if (const auto handle = std::exchange(_resourceHandle, nullptr)) {
        handle->release(this);
    }
}

} // namespace duzeva::game
