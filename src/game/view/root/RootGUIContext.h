#pragma once

#include "game/view/root/MessageController.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {
class UIFactory;
class ZentileBitmapFont;
} // namespace duzeva::ui

namespace duzeva::game {

class AdditionalFontResource;
class ProgressController;

/// The UI that outlives every game: the station's camera, and above it the loading screen or a message, one at a time.
class RootGUIContext final : public IMessageControllerDelegate {
public:
    static constexpr int CAMERA_GROUP_UI = 16;
    static constexpr int CAMERA_GROUP_STATION = 32;
    /// The id by which the station's camera is found, to place the UI over a point of the scene.
    static constexpr const char* STATION_CAMERA_ID = "station";

    /// The extra font of the player's language, if it has one. The game's own UI takes it too.
    static inline Ref<ui::ZentileBitmapFont> ADDITIONAL_BMP_FONT;
    /// Carries that font when it arrives, for the UIs that exist by then.
    static inline core::Signal1<ui::ZentileBitmapFont*> onAdditionalBitmapFont;

    /// Builds the UI from the package in `RootUIResource`. Nothing can be shown before `onInitialized`.
    void init();

    void showProgress(double currentValue, double maxValue);
    void showMessage(MessageType type, const std::string& title, const std::string& message,
                     const std::optional<std::string>& btnLabel);
    void hideCurrent();

    /// `onComplete` may be null. It is also called when there is no such font, or it cannot be loaded.
    void loadAdditionalBitmapFont(const std::string& languageCode, const Callback<>& onComplete);

    core::Signal1<RootGUIContext*> onInitialized;

private:
    void onGUIComplete(ui::UIFactory* uiFactory);
    void onGUIError(const ui::UIError& error);
    void addController(ui::IRootController* controller);
    void showController(ui::IRootController* controller);
    void onNativeStageResize();
    void onAdditionalFontComplete(AdditionalFontResource* loader);

    Ref<ui::UIFactory> _uiFactory;
    Ref<ProgressController> _progressView;
    Ref<MessageController> _errorView;
    Ref<ui::IRootController> _currentController;
    Callback<> _onComplete;
};

} // namespace duzeva::game
