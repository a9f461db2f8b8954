#pragma once

#include "core/log/ILogger.h"
#include "core/signals/Signal.h"
#include "host/Bytes.h"
#include "ui/util/UIError.h"

#include <vector>

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AlertController;
class BaseProgressController;
class IBaseContextController;
class ILocalization;
class WarningController;

/// What the client has from its first moment, out of the files that it was installed with: texts in the device's
/// language, and a small UI above all else for alerts and warnings.
class BaseContext final : public virtual Object {
public:
    static Ref<BaseContext> instance();

    /// Forgets the instance, for programs that start the client more than once.
    static void reset();

    /// Null until `onInitComplete`.
    static Ref<ui::UIFactory> uiFactory() { return instance()->_uiFactory; }

    BaseContext();

    /// Nothing can be shown before `onInitComplete`, which never comes if the UI cannot be built.
    void init();

    /// Ignored while an alert is shown.
    void showWarning(const std::string& message);
    void hideWarning();
    /// The loading screen with its empty bar, for the time before the login's own screens can be loaded. It stays until
    /// a screen takes its place: the login's first, or after a stored login, the game's own loading screen.
    void showProgress();
    void hideProgress();
    bool isProgressShown() const { return _progressController; }

    /// Takes the place of any alert that is shown. `errorType` is one of `AlertController`'s. Without a callback the
    /// alert cannot be dismissed, and an alert that the callback itself shows goes with this one.
    void showError(int errorType, const std::string& title, const std::string& message, const std::string& btnLabel,
                   const Callback<>& callback);

    core::Signal0 onInitComplete;

    /// Follows every change of the overlays, with whether any is shown.
    core::Signal1<bool> onOverlayControlersChange;
    bool isOverlayShown() const { return !_controllers.empty(); }

private:
    Ref<ILocalization> loadBaseLocalizations(const std::string& languageCode) const;
    host::Bytes loadBasePackage() const;
    void onFactoryComplete(ui::UIFactory* factory);
    void onFactoryError(const ui::UIError& error);

    void addController(IBaseContextController* controller);
    void removeController(IBaseContextController* controller);
    void resize(IBaseContextController* controller) const;
    void onNativeStageResize();
    void onOk();
    void dispatchOverlayChange();

    Ref<core::ILogger> _logger;
    Ref<ui::UIFactory> _uiFactory;
    std::vector<Ref<IBaseContextController>> _controllers;
    Ref<AlertController> _alertController;
    Ref<WarningController> _warningController;
    Ref<BaseProgressController> _progressController;
};

} // namespace duzeva::game
