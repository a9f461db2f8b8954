/*
 * Runs a selectable button with a badge on top of a hosted view, any of whose parts may be
 * missing. A tap reaches the interaction on the outer container, whose first listener inverts the
 * selected flag; that redraws the button state and icon and then goes out on the selection signal.
 * The flag, badge message and icon textures live in fields here, while the captions' text, format
 * and colour live in the labels. resetView() looks the parts up by id, and they are tested for
 * null before use.
 */
#include "game/view/widgets/NotificationButton.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "ui/base/ControlParts.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/button/Button.h"

namespace duzeva::game {

void NotificationButton::describe(ClassBuilder<NotificationButton>& c) {
    c.base<ui::NestedView>()
        .property("selected", &NotificationButton::selected, &NotificationButton::setSelected)
        .property("textFormat", &NotificationButton::textFormat, &NotificationButton::setTextFormat)
        .property("icon", &NotificationButton::icon, &NotificationButton::setIcon)
        .property("maxMeasuredWidth", &NotificationButton::maxMeasuredWidth, &NotificationButton::setMaxMeasuredWidth)
        .property("text", &NotificationButton::text, &NotificationButton::setText)
        .property("textColor", &NotificationButton::textColor, &NotificationButton::setTextColor)
        .property("showNotification", &NotificationButton::showNotification, &NotificationButton::setShowNotification);
}

// The interaction sits on the outer container rather than on the inner button, so it is there
// before the parts of a hosted model have been looked up.
NotificationButton::NotificationButton(ui::UIFactory* factory) : ui::NestedView(factory) {
    _interaction = _framework->createInteraction(_container);
    _interaction->setPaused(!enabled());
    // Before any listener of the screen, so that they hear the new flag.
    _interaction->onTriggered().add(bound(this, &NotificationButton::switchSelectState));
    _interaction->onMouseOver().add(bound(this, &NotificationButton::mouseOver));
    _interaction->onMouseOut().add(bound(this, &NotificationButton::mouseOut));
}

// The label, badge and image references are cleared first, so that with no root to search they
// stay null and the setters skip them.
void NotificationButton::resetView() {
    lblNotificationButton = nullptr;
    lblNotificationButtonSelected = nullptr;
    grpNotification = nullptr;
    lblNotification = nullptr;
    _imgIcon = nullptr;
    _imgIconSelected = nullptr;
    NestedView::resetView();
    if (!root()) {
        return;
    }
    btnNotification = component<ui::Button>("btnNotification");
    if (btnNotification && btnNotification->internalState()) {
        btnNotification->internalState()->setState(SELECTED);
    }
    _imgIcon = component<ui::IHaveSkin>("imgNotification");
    _imgIconSelected = component<ui::IHaveSkin>("imgNotificationSelected");
    lblNotificationButton = component<ui::IHaveText>("lblNotificationButton");
    lblNotificationButtonSelected = component<ui::IHaveText>("lblNotificationButtonSelected");
    grpNotification = component<ui::Group>("grpNotification");
    lblNotification = component<ui::IHaveText>("lblNotification");
    // The message and the show flag may have been set before this group was found, so its
    // visibility is worked out again here.
    refreshNotificationVisibility();
}

// Null and an empty string count as different messages in the comparison, yet both write empty
// text and hide the badge. The argument is returned whether or not anything changed.
std::optional<std::string> NotificationButton::setNotificationMessage(const std::optional<std::string>& message) {
    if (message == _notificationMessage) {
        return message;
    }
    _notificationMessage = message;
    if (lblNotification) {
        lblNotification->setText(message.value_or(""));
    }
    refreshNotificationVisibility();
    return message;
}

// By default 0 becomes null and hides the badge, while 5 becomes "5". With `dontShowZero` false, 0
// becomes "0", which is not empty and so can show.
std::optional<std::string> NotificationButton::setNotificationMessageInt(int value, bool dontShowZero) {
    return setNotificationMessage(dontShowZero && value == 0 ? std::nullopt
                                                             : std::optional<std::string>(std::to_string(value)));
}

void NotificationButton::refreshNotificationVisibility() {
    if (grpNotification) {
        grpNotification->setVisible(_notificationMessage && !_notificationMessage->empty() && _showNotification);
    }
}

void NotificationButton::setShowNotification(bool value) {
    _showNotification = value;
    refreshNotificationVisibility();
}

// The early return keeps an unchanged value from being announced, which also ends the loop when a
// listener sets the same value back. The look is updated before the dispatch, so listeners find
// the new flag in place.
void NotificationButton::setSelected(bool value) {
    if (value == _selected) {
        return;
    }
    setSelectedSilently(value);
    _onSelected.dispatch(value);
}

void NotificationButton::setSelectedSilently(bool value) {
    _selected = value;
    showState();
    refreshIcon();
}

void NotificationButton::showState() {
    if (btnNotification && btnNotification->internalState()) {
        btnNotification->internalState()->setState(_selected ? SELECTED : UNSELECTED);
    }
}

void NotificationButton::setIcon(ui::UITexture* texture) {
    _icon = texture;
    refreshIcon();
}

void NotificationButton::setIconSelected(ui::UITexture* texture) {
    _iconSelected = texture;
    refreshIcon();
}

// Picks the skin from the flag and the textures at hand. When selected, the selected texture goes
// to the selected image, or to the plain image if the model has no separate one. A selected
// control without such a texture falls through to the plain icon. With no plain icon set, the
// image keeps what it shows.
void NotificationButton::refreshIcon() {
    if (_selected && _iconSelected) {
        if (const auto image = _imgIconSelected ? _imgIconSelected : _imgIcon) {
            image->setSkin(_iconSelected);
        }
        return;
    }
    if (_icon && _imgIcon) {
        _imgIcon->setSkin(_icon);
    }
}

// Does nothing while selected, so that hovering does not replace the selected look.
void NotificationButton::mouseOver() {
    if (!_selected && _iconHover && _imgIcon) {
        _imgIcon->setSkin(_iconHover);
    }
}

// Works the skin out afresh instead of restoring a remembered one, because a tap may have changed
// the flag while the pointer was over the control.
void NotificationButton::mouseOut() {
    refreshIcon();
}

// Needs a plain caption: the getters that call this test lblNotificationButton first and otherwise
// give an empty string, null, false or 0.
ui::IHaveText& NotificationButton::caption() const {
    return *lblNotificationButton;
}

std::string NotificationButton::text() const {
    return lblNotificationButton ? caption().text() : std::string();
}

// No field keeps the text, so it reaches just the captions present at the time of the call.
void NotificationButton::setText(const std::string& text) {
    for (ui::IHaveText* label : {lblNotificationButtonSelected.get(), lblNotificationButton.get()}) {
        if (label) {
            label->setText(text);
        }
    }
}

Ref<ui::UITextFormat> NotificationButton::textFormat() const {
    return lblNotificationButton ? caption().textFormat() : nullptr;
}

void NotificationButton::setTextFormat(ui::UITextFormat* format) {
    for (ui::IHaveText* label : {lblNotificationButtonSelected.get(), lblNotificationButton.get()}) {
        if (label) {
            label->setTextFormat(format);
        }
    }
}

bool NotificationButton::wordWrap() const {
    return lblNotificationButton && caption().wordWrap();
}

void NotificationButton::setWordWrap(bool wordWrap) {
    for (ui::IHaveText* label : {lblNotificationButtonSelected.get(), lblNotificationButton.get()}) {
        if (label) {
            label->setWordWrap(wordWrap);
        }
    }
}

int NotificationButton::textColor() const {
    return lblNotificationButton ? caption().textColor() : 0;
}

void NotificationButton::setTextColor(int color) {
    for (ui::IHaveText* label : {lblNotificationButtonSelected.get(), lblNotificationButton.get()}) {
        if (label) {
            label->setTextColor(color);
        }
    }
}

double NotificationButton::maxMeasuredWidth() const {
    return lblNotification ? lblNotification->maxMeasuredWidth() : 0;
}

void NotificationButton::setMaxMeasuredWidth(double width) {
    if (lblNotification) {
        lblNotification->setMaxMeasuredWidth(width);
    }
}

double NotificationButton::textWidth() const {
    return lblNotificationButton ? caption().textWidth() : 0;
}

double NotificationButton::textHeight() const {
    return lblNotificationButton ? caption().textHeight() : 0;
}

// This signal and those below belong to the interaction, so they must not be asked for after
// dispose(), which sets it to null.
ui::UISignal0& NotificationButton::onTriggered() {
    return _interaction->onTriggered();
}

ui::UISignal0& NotificationButton::onMouseDown() {
    return _interaction->onMouseDown();
}

ui::UISignal0& NotificationButton::onMouseUp() {
    return _interaction->onMouseUp();
}

ui::UISignal0& NotificationButton::onMouseOver() {
    return _interaction->onMouseOver();
}

ui::UISignal0& NotificationButton::onMouseOut() {
    return _interaction->onMouseOut();
}

ui::UISignal1<int>& NotificationButton::onMouseWheel() {
    return _interaction->onMouseWheel();
}

void NotificationButton::setWidth(double width) {
    if (btnNotification) {
        btnNotification->setWidth(width);
    }
    NestedView::setWidth(width);
}

void NotificationButton::setHeight(double height) {
    if (btnNotification) {
        btnNotification->setHeight(height);
    }
    NestedView::setHeight(height);
}

void NotificationButton::setEnabled(bool value) {
    NestedView::setEnabled(value);
    if (const auto hosted = root()) {
        hosted->setEnabled(value);
    }
    if (btnNotification) {
        btnNotification->setEnabled(value);
    }
}

Ref<ui::IBaseControl> NotificationButton::tooltip() const {
    return btnNotification ? btnNotification->tooltip() : nullptr;
}

// The interaction goes first, so that no tap flips the flag during the rest. Its null test lets a
// repeated call pass over this part.
void NotificationButton::dispose() {
    if (_interaction) {
        _interaction->onTriggered().remove(bound(this, &NotificationButton::switchSelectState));
        _interaction->dispose();
        _interaction = nullptr;
    }
    _onSelected.removeAll();
    // The skin is handed back through the resources context if the content service exists, and is
    // otherwise just cleared. This comes before the base disposal, while the image is still held
    // here.
    if (_imgIcon) {
        if (const auto content = StaticContext::getContentResourceService()) {
            content->resourcesContext()->releaseSkin(_imgIcon);
        } else {
            _imgIcon->setSkin(nullptr);
        }
    }
    btnNotification = nullptr;
    NestedView::dispose();
}

} // namespace duzeva::game
