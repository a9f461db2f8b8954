/*
 * Builds a small UI out of packaged files and keeps the overlays shown in it. init() sets the
 * texts, then hands the UI package to a loader, whose success stores the factory and fires
 * onInitComplete. From then on the show methods create a controller on demand, or reuse the one
 * that is up, and the hide methods take it down again. Each overlay sits both in its own member
 * and in _controllers, and the two must change together, as the list drives resizing and the
 * overlay signal.
 */
#include "game/view/base/BaseContext.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/platform/Capabilities.h"
#include "core/platform/FileSystem.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/Localization.h"
#include "game/core/util/WholeFile.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEAlert.h"
#include "game/view/base/AlertController.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/root/UILocalizationAdapter.h"
#include "host/FrameLoop.h"
#include "ui/base/UIFramework.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/zentile/ZentileUIControl.h"

namespace duzeva::game {

namespace {

constexpr std::array PRELOADER_LANGUAGES = {"cs", "da", "de", "en", "es", "fr", "hu", "id", "it",
                                            "ja", "nl", "pl", "pt", "ro", "ru", "sk", "tr"};
constexpr const char* DEFAULT_LANGUAGE = "en";

// Created by the first call of instance() and held until reset(), after which the next call makes
// a fresh context that needs its own init().
Ref<BaseContext> processContext;

// Asks for the file to be prepared before its path is resolved. The result may still point at
// nothing, so the callers check exists().
Ref<core::IFile> packagedFile(const std::string& name) {
    const auto fileSystem = core::FileSystem::instance();
    fileSystem->prepareApplicationDirectory({name}, false);
    return fileSystem->applicationDirectory()->resolvePath(name);
}

} // namespace

Ref<BaseContext> BaseContext::instance() {
    if (!processContext) {
        processContext = make<BaseContext>();
    }
    return processContext;
}

void BaseContext::reset() {
    processContext = nullptr;
}

BaseContext::BaseContext() : _logger(core::Logger::getLogger("duzeva.base.BaseContext")) {}

void BaseContext::init() {
    // Has to come before the loader is set up, because the adapter below takes its texts from
    // StaticContext.
    StaticContext::setLocalization(loadBaseLocalizations(core::Capabilities::instance()->languageCode()));
    ui::NativeStageWrapper::instance()->onResize.add(bound(this, &BaseContext::onNativeStageResize));

    const auto loader = make<UIFactoryLoader>();
    loader->setLocalization(make<UILocalizationAdapter>(StaticContext::getLocalization()));
    // Both handlers are in place before createFactory starts, so an outcome reported during that
    // call is not missed.
    loader->onComplete.addOnce(bound(this, &BaseContext::onFactoryComplete));
    loader->onError.addOnce(bound(this, &BaseContext::onFactoryError));
    loader->createFactory(loadBasePackage(), nullptr, UIFactoryLoader::ON_TOP);
}

Ref<ILocalization> BaseContext::loadBaseLocalizations(const std::string& languageCode) const {
    // Only an exact match counts: "pt" loads localization/preloader_pt.csv, while "sv" is not in
    // the list and loads localization/preloader_en.csv.
    const bool isKnown = std::ranges::count(PRELOADER_LANGUAGES, languageCode) > 0;
    const auto file = packagedFile("localization/preloader_" + (isKnown ? languageCode : DEFAULT_LANGUAGE) + ".csv");
    const auto localization = make<Localization>();
    try {
        // A missing file is passed over in silence and a failed read or parse is only logged.
        // Either way the caller gets a localization object and the start goes on.
        if (file->exists()) {
            localization->parseCSV(WholeFile::readText(file));
        }
    } catch (const std::exception& failure) {
        const Value error = core::AbstractError::fromException(failure);
        _logger->warn("Base localization error! error: {0}", {error}, error);
    }
    return localization;
}

host::Bytes BaseContext::loadBasePackage() const {
    const auto file = packagedFile(Config::IS_MOBILE ? "gui/mobile-loading-ui.zip" : "gui/tablet-loading-ui.zip");
    if (!file->exists()) {
        _logger->fatal("Base gui resources file not exist! {0}", {file->nativePath()});
        // The empty bytes still go to the loader, so init() itself does not stop here.
        return {};
    }
    try {
        return WholeFile::read(file);
    } catch (const std::exception& failure) {
        const Value error = core::AbstractError::fromException(failure);
        _logger->fatal("Base gui error! error: {0} file: {1}", {error, file->nativePath()}, error);
        return {};
    }
}

void BaseContext::onFactoryComplete(ui::UIFactory* factory) {
    // Stored before the signal, since a listener may show an overlay at once and the overlays
    // build their views from this factory.
    _uiFactory = factory;
    onInitComplete.dispatch();
}

void BaseContext::onFactoryError(const ui::UIError& error) {
    _logger->fatal("BaseUIFactory creating error: {0}", {error.toString()});
    // The context's own alert cannot serve here: it is built by the factory that has just failed
    // to appear.
    ANEStaticContext::alert()->showAlert("Initialization failed!", "Cannot initialize UI!", {}, nullptr, {}, nullptr);
}

void BaseContext::showWarning(const std::string& message) {
    // The warning is dropped, not queued for later. The reverse differs: showError leaves a
    // warning that is already up where it is.
    if (_alertController) {
        return;
    }
    if (!_warningController) {
        _warningController = make<WarningController>();
        addController(_warningController);
    }
    _warningController->showMessage(message);
    dispatchOverlayChange();
}

void BaseContext::hideWarning() {
    // The temporary returned by exchange keeps the controller alive for the whole call, though the
    // member and the list have let go of it by then. With no warning up nothing is removed, but
    // the change is still dispatched.
    removeController(std::exchange(_warningController, nullptr));
    dispatchOverlayChange();
}

void BaseContext::showProgress() {
    if (!_progressController) {
        // The first loading screen shows from the first frames of the start: its pictures are decoded meanwhile,
        // beside the frames that run until it is first drawn.
        const ui::DecodeShownSoon soon;
        _progressController = make<BaseProgressController>();
        addController(_progressController);
    }
    dispatchOverlayChange();
}

void BaseContext::hideProgress() {
    removeController(std::exchange(_progressController, nullptr));
    dispatchOverlayChange();
}

void BaseContext::showError(int errorType, const std::string& title, const std::string& message,
                            const std::string& btnLabel, const Callback<>& callback) {
    host::setLoading(false);
    if (!_alertController) {
        _alertController = make<AlertController>();
        // Hooked up only for a new controller. A second showError reuses the alert together with
        // the handler that it already has.
        _alertController->onOk.addOnce(bound(this, &BaseContext::onOk));
        addController(_alertController);
    }
    _alertController->showError(errorType, title, message, btnLabel, callback);
    dispatchOverlayChange();
}

void BaseContext::onOk() {
    removeController(std::exchange(_alertController, nullptr));
    dispatchOverlayChange();
}

void BaseContext::addController(IBaseContextController* controller) {
    _uiFactory->framework()->addChildAt(controller->view(), UIFactoryLoader::ON_TOP);
    _controllers.emplace_back(controller);
    // Sized right away, because onNativeStageResize would reach it only at the next change of the
    // stage.
    resize(controller);
}

void BaseContext::removeController(IBaseContextController* controller) {
    // Null is accepted, so the hide methods can be called when nothing is shown.
    if (controller) {
        std::erase(_controllers, Ref(controller));
        _uiFactory->framework()->removeChild(controller->view());
        controller->destroy();
    }
}

void BaseContext::resize(IBaseContextController* controller) const {
    const auto& framework = _uiFactory->framework();
    controller->resize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework));
}

void BaseContext::onNativeStageResize() {
    // Walks a copy, so that a controller added or removed during a resize does not invalidate the
    // loop.
    for (const auto& controller : std::vector(_controllers)) {
        resize(controller);
    }
}

void BaseContext::dispatchOverlayChange() {
    // Tells what is left after the change: with a warning and the progress screen up, hiding the
    // first sends true and hiding the second sends false.
    onOverlayControlersChange.dispatch(!_controllers.empty());
}

} // namespace duzeva::game
