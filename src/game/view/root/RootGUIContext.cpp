/*
 * Owns the root UI and keeps at most one of its two views, loading or message, on the stage.
 * init() starts the factory loader, and onGUIComplete() builds both controllers and announces that
 * the context is ready; the show methods rely on that, as they use the factory and the controllers
 * unchecked. Each of them goes through showController(), which pairs with hideCurrent() so that
 * init, deinit and the resize listener stay balanced. Extra fonts are loaded by a separate object
 * and handed to the framework.
 */
#include "game/view/root/RootGUIContext.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "game/view/base/BaseContext.h"
#include "game/view/root/AdditionalFontResource.h"
#include "game/view/root/ProgressController.h"
#include "game/view/root/RootUIResource.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/station/RegisterStationPrototypes.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"
#include "ui/zentile/ZentileBitmapFont.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

void RootGUIContext::init() {
    registerStationPrototypes();
    const auto loader = make<UIFactoryLoader>();
    // Both handlers are in place before createFactory() is called at the end, so no result can be
    // missed.
    loader->onComplete.add(bound(this, &RootGUIContext::onGUIComplete));
    loader->onError.add(bound(this, &RootGUIContext::onGUIError));

    // Cameras draw in the order in which they reach the stage, so the station lies under this UI.
    const auto stationCamera = UIFactoryLoader::createCamera(CAMERA_GROUP_STATION);
    stationCamera->id = STATION_CAMERA_ID;
    zentile::Zentile2D::getInstance()->root()->addChild(stationCamera->node());
    loader->createFactory(RootUIResource::getRootUIPackageBytes(), UIFactoryLoader::createCamera(CAMERA_GROUP_UI));
}

void RootGUIContext::onGUIComplete(ui::UIFactory* uiFactory) {
    _uiFactory = uiFactory;
    _progressView = make<ProgressController>();
    addController(_progressView);
    _errorView = make<MessageController>(this);
    addController(_errorView);
    // The package bytes are let go only after both views have been created.
    RootUIResource::release();
    // Dispatched last, so that a listener can show a view straight away.
    onInitialized.dispatch(this);
}

void RootGUIContext::onGUIError(const ui::UIError& error) {
    // The error is only logged here. onInitialized is not dispatched, so whoever waits for it is
    // not called.
    core::Logger::getLogger("duzeva.game.app.root.RootGUIContext")
        ->fatal("onGUIError: {0}", {error.message()}, core::AbstractError::fromException(error));
}

void RootGUIContext::addController(ui::IRootController* controller) {
    ui::ViewFactory::createViewFor(controller, _uiFactory);
    controller->created();
}

void RootGUIContext::showProgress(double currentValue, double maxValue) {
    showController(_progressView);
    _progressView->showProgress(currentValue, maxValue);
}

void RootGUIContext::showMessage(MessageType type, const std::string& title, const std::string& message,
                                 const std::optional<std::string>& btnLabel) {
    showController(_errorView);
    _errorView->showMessage(type, title, message, btnLabel);
}

void RootGUIContext::showController(ui::IRootController* controller) {
    // Repeated progress calls end here and merely move the bar, without a new init() that would
    // restart the tips.
    if (controller == _currentController.get()) {
        return;
    }
    hideCurrent();
    if (!controller) {
        return;
    }
    _uiFactory->framework()->addChildAt(controller->view(), UIFactoryLoader::ON_TOP);
    // The first loading screen, shown since the start, goes in the frame in which this takes its place.
    if (BaseContext::instance()->isProgressShown()) {
        BaseContext::instance()->hideProgress();
    }
    _currentController = controller;
    controller->init();
    ui::NativeStageWrapper::instance()->onResize.add(bound(this, &RootGUIContext::onNativeStageResize));
    // The new view has missed all earlier resizes, so it is given the present size at once.
    onNativeStageResize();
}

void RootGUIContext::hideCurrent() {
    if (!_currentController) {
        return;
    }
    _currentController->deinit();
    _uiFactory->framework()->removeChild(_currentController->view());
    // With this cleared, a second hideCurrent() does nothing, and the next showController() starts
    // afresh even for the same view.
    _currentController = nullptr;
    ui::NativeStageWrapper::instance()->onResize.remove(bound(this, &RootGUIContext::onNativeStageResize));
}

void RootGUIContext::onNativeStageResize() {
    if (_currentController) {
        // The largest int serves as a width limit that no screen reaches, so the view may use the
        // full width.
        constexpr double ANY_WIDTH = std::numeric_limits<int>::max();
        const auto& framework = _uiFactory->framework();
        _currentController->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework),
                                       ANY_WIDTH, true);
    }
}

void RootGUIContext::loadAdditionalBitmapFont(const std::string& languageCode, const Callback<>& onComplete) {
    if (!_uiFactory) {
        throw Exception("UIFactory isn't set!");
    }
    // Cleared before the load, so a language without a font of its own does not keep the previous
    // one.
    ADDITIONAL_BMP_FONT = nullptr;
    // Stored before loadFont(), which can complete before it returns. There is room for one
    // callback, so loads are meant to follow one another.
    _onComplete = onComplete;
    make<AdditionalFontResource>()->loadFont(languageCode, bound(this, &RootGUIContext::onAdditionalFontComplete));
}

void RootGUIContext::onAdditionalFontComplete(AdditionalFontResource* loader) {
    ADDITIONAL_BMP_FONT = loader->bitmapFont();
    if (ADDITIONAL_BMP_FONT) {
        // The display list draws the package's own fonts alone.
        if (const auto framework = as<ui::ZentileFramework>(_uiFactory->framework())) {
            // The framework gets the font before the signal goes out, so listeners can already use
            // it for drawing.
            framework->addProcessedBitmapFont(ADDITIONAL_BMP_FONT);
        }
        onAdditionalBitmapFont.dispatch(ADDITIONAL_BMP_FONT);
    }
    // Runs with or without a font, so a failed font load does not hold up the caller.
    if (_onComplete) {
        _onComplete();
    }
}

} // namespace duzeva::game
