#pragma once

#include "game/model/gui/IViewData.h"

#include <string>
#include <vector>

namespace duzeva::game {

class IAlertContentController;

/// One button of an alert.
struct AlertActionData {
    static constexpr const char* STYLE_BLACK = "btn_black";
    static constexpr const char* STYLE_BLUE = "btn_blue";
    static constexpr const char* STYLE_GREEN = "btn_green";

    static AlertActionData create(std::string action, std::string text = {}, std::string style = STYLE_BLACK);

    /// What the alert answers when the button is pressed.
    std::string action;
    std::string text;
    std::string style = STYLE_BLACK;
};

/// What the general-purpose dialog `DialogId::ALERT` shows. All of its texts are localized already.
class AlertData final : public IViewData {
public:
    static constexpr const char* ERROR = "error";
    static constexpr const char* INFO = "info";
    static constexpr const char* WARNING = "warning";

    static Ref<AlertData> create(std::string message, std::string title, std::string alertType,
                                 std::vector<AlertActionData> actions, bool showCloseButton = true);

    // Alerts with one button, which answers "ok". The back key does not close an error.
    static Ref<AlertData> createInfo(std::string message, std::string title = {});
    static Ref<AlertData> createWarning(std::string message, std::string title = {});
    static Ref<AlertData> createError(std::string message, std::string title = {});

    /// A question with two buttons, which answer "no" and "yes".
    static Ref<AlertData> createPrompt(std::string message, std::string title = {}, std::string alertType = INFO);

    /// Whether the back key closes the alert.
    bool cancelable() const { return _cancelable; }
    Ref<AlertData> setCancelable(bool cancelable);

    /// The opener's own data, which the alert carries untouched.
    const Ref<Object>& data() const { return _data; }
    Ref<AlertData> setData(Ref<Object> data);

    /// A controller whose view takes the place of the message.
    const Ref<IAlertContentController>& contentController() const { return _contentController; }
    Ref<AlertData> setContentController(Ref<IAlertContentController> controller);

    std::string title;
    std::string message;
    std::string alertType = ERROR;
    /// From left to right.
    std::vector<AlertActionData> actions;
    bool showCloseButton = true;

private:
    bool _cancelable = true;
    Ref<Object> _data;
    Ref<IAlertContentController> _contentController;
};

} // namespace duzeva::game
