/*
 * Assembles the data for alerts. The ready-made kinds all go through AlertData::create and differ
 * in type, buttons and whether the back key works. The setters return the alert itself, so calls
 * can be chained onto a factory.
 */
#include "game/model/gui/AlertData.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"

namespace duzeva::game {

namespace {

// Shared by the info, warning and error alerts; its style is the default black.
AlertActionData okButton() {
    return AlertActionData::create(ActionResponder::ACTION_OK, "OK");
}

} // namespace

AlertActionData AlertActionData::create(std::string action, std::string text, std::string style) {
    return {std::move(action), std::move(text), std::move(style)};
}

Ref<AlertData> AlertData::create(std::string message, std::string title, std::string alertType,
                                 std::vector<AlertActionData> actions, bool showCloseButton) {
    auto alert = make<AlertData>();
    alert->message = std::move(message);
    alert->title = std::move(title);
    // An empty type becomes an error, in createPrompt too. That affects only the type: such an
    // alert stays cancelable, unlike one from createError.
    alert->alertType = alertType.empty() ? ERROR : std::move(alertType);
    alert->actions = std::move(actions);
    alert->showCloseButton = showCloseButton;
    return alert;
}

Ref<AlertData> AlertData::createInfo(std::string message, std::string title) {
    return create(std::move(message), std::move(title), INFO, {okButton()});
}

Ref<AlertData> AlertData::createWarning(std::string message, std::string title) {
    return create(std::move(message), std::move(title), WARNING, {okButton()});
}

Ref<AlertData> AlertData::createError(std::string message, std::string title) {
    // Only the back key is turned off; the close button keeps its default and is shown.
    return create(std::move(message), std::move(title), ERROR, {okButton()})->setCancelable(false);
}

// Needs the localization to be available in StaticContext, as the button texts are looked up at
// once.
Ref<AlertData> AlertData::createPrompt(std::string message, std::string title, std::string alertType) {
    const auto localization = StaticContext::getLocalization();
    const AlertActionData no{ActionResponder::ACTION_NO, localization->getString("SP07"), AlertActionData::STYLE_BLUE};
    const AlertActionData yes{ActionResponder::ACTION_YES, localization->getString("SP08"),
                              AlertActionData::STYLE_GREEN};
    // The order is the order on screen, so "no" stands on the left.
    return create(std::move(message), std::move(title), std::move(alertType), {no, yes});
}

Ref<AlertData> AlertData::setCancelable(bool cancelable) {
    _cancelable = cancelable;
    return this;
}

// Replaces whatever was attached before; the alert shares ownership of the object.
Ref<AlertData> AlertData::setData(Ref<Object> data) {
    _data = std::move(data);
    return this;
}

Ref<AlertData> AlertData::setContentController(Ref<IAlertContentController> controller) {
    _contentController = std::move(controller);
    return this;
}

} // namespace duzeva::game
