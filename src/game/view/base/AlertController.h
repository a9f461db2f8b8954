#pragma once

#include "core/signals/Signal.h"
#include "game/view/base/BaseOverlay.h"

namespace duzeva::ui {
class Button;
} // namespace duzeva::ui

namespace duzeva::game {

/// The window for troubles before the game's own UI exists: a caption, a text, and mostly a button.
class AlertController final : public BaseOverlay {
public:
    static constexpr int INFO = 0;
    static constexpr int ERROR = 1;

    static void describe(ClassBuilder<AlertController>& c);

    AlertController();

    /// Replaces what is shown. Without a callback there is no button.
    void showError(int errorType, const std::string& title, const std::string& message, const std::string& btnLabel,
                   const Callback<>& callback);

    /// Follows the callback.
    core::Signal0 onOk;

private:
    void onBtnOk();

    Ref<ui::IHaveText> lblCaptionText;
    Ref<ui::IHaveText> lblText;
    Ref<ui::Button> btnOk;

    Callback<> _callback;
};

} // namespace duzeva::game
