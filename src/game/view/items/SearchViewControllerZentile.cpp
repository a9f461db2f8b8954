/*
 * Watches a search field and a sort toggle and tells listeners when the text or the order has
 * changed. Each edit runs through a timer, and the text is read afresh when the timer fires, so
 * listeners hear of a settled text and fetch it through text(). The tablet's variant adds a panel
 * whose visibility decides whether a text may be signalled.
 */
#include "game/view/items/SearchViewControllerZentile.h"

#include "core/time/TimeUtils.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/view/IView.h"

namespace duzeva::game {

std::optional<std::string> SearchFieldController::text() const {
    // The wrapper is missing when listen was never called or was given null, so such a controller
    // reports no text instead of failing.
    if (!_tiSearchWrapper) {
        return std::nullopt;
    }
    std::string value = _tiSearchWrapper->text();
    if (value.empty() || value == _promptText) {
        return std::nullopt;
    }
    return value;
}

bool SearchFieldController::descending() const {
    return _btnSort && _btnSort->selected();
}

void SearchFieldController::clearText() {
    _lastText.clear();
    if (_tiSearchWrapper) {
        _tiSearchWrapper->setText("");
    }
}

void SearchFieldController::listen(Ref<ui::TextInputWrapper> wrapper, Ref<ui::ICanBeSelected> btnSort) {
    _tiSearchWrapper = std::move(wrapper);
    _btnSort = std::move(btnSort);
    if (_btnSort) {
        _btnSort->onSelected().add(bound(this, &SearchFieldController::onSortChange));
    }
    if (_tiSearchWrapper) {
        _tiSearchWrapper->onChange.add(bound(this, &SearchFieldController::onTextInputChange));
        // The prompt is whatever the field holds at this moment, so listen must run before the
        // user can type; text() later treats an equal value as no input.
        _promptText = _tiSearchWrapper->text();
    }
}

void SearchFieldController::dispose() {
    cancelTimer();
    if (_tiSearchWrapper) {
        _tiSearchWrapper->dispose();
    }
    unbindAll();
}

void SearchFieldController::cancelTimer() {
    // An id of -1 means that no timer is waiting, which makes a repeated cancel harmless.
    if (_timerId != -1) {
        core::TimeUtils::clearTimeout(_timerId);
        _timerId = -1;
    }
}

// Every edit restarts the wait, and an edit to nothing drops the signal that was waiting.
void SearchFieldController::onTextInputChange() {
    cancelTimer();
    if (text() && accepting()) {
        _timerId =
            core::TimeUtils::setTimeout(bound(this, &SearchFieldController::dispatchChangeEventAfter), CHANGE_DELAY_MS);
    }
}

void SearchFieldController::dispatchChangeEventAfter() {
    _timerId = -1;
    const auto settled = text();
    // The state is checked again because the field or the panel may have changed during the wait.
    // With "ice" already signalled, typing "icex" and going back to "ice" before the timer fires
    // signals nothing.
    if (!settled || *settled == _lastText || !accepting()) {
        return;
    }
    _lastText = *settled;
    _onChange.dispatch();
}

void SearchFieldController::onSortChange(bool /*selected*/) {
    _onChange.dispatch();
}

SearchViewController2Zentile::SearchViewController2Zentile(Ref<ui::TextInputWrapper> tiSearchWrapper,
                                                           Ref<ui::ICanBeSelected> btnSort) {
    listen(std::move(tiSearchWrapper), std::move(btnSort));
}

SearchViewControllerZentile::SearchViewControllerZentile(const ui::ComponentsMap& componentsMap,
                                                         ui::UIFactory* uiFactory) {
    scSearchOpened = as<ui::IBaseControl>(componentsMap.get("scSearchOpened"));
    tiSearch = as<ui::TextInput>(componentsMap.get("tiSearch"));
    auto btnSort = as<ui::ICanBeSelected>(componentsMap.get("btnSort"));
    // Without a sort toggle the view has no search of its own: the field is left alone.
    if (!btnSort || !tiSearch) {
        return;
    }
    auto wrapper = make<ui::TextInputWrapper>(uiFactory, tiSearch, 0);
    wrapper->setVisible(false);
    _tiParent = tiSearch->parent();
    listen(wrapper, btnSort);
}

bool SearchViewControllerZentile::isShowed() const {
    return scSearchOpened && scSearchOpened->visible();
}

void SearchViewControllerZentile::showView(bool value, const Ref<ui::ListProvider>& /*searchFilterData*/) {
    if (_tiSearchWrapper) {
        _tiSearchWrapper->setVisible(value);
        if (value) {
            _tiSearchWrapper->setFocus();
        } else {
            clearText();
        }
        // close() hides the parent, so it is turned on again here for either value; otherwise a
        // field opened after close() would stay hidden inside it.
        if (_tiParent) {
            _tiParent->setVisible(true);
        }
        // No null check is needed: the constructor makes the wrapper only when the sort toggle
        // exists too.
        _btnSort->setSelected(false);
        _tiSearchWrapper->setText(_promptText);
    }
    if (scSearchOpened) {
        scSearchOpened->setVisible(value);
    }
}

void SearchViewControllerZentile::close() {
    if (!_tiSearchWrapper) {
        return;
    }
    if (_tiParent) {
        _tiParent->setVisible(false);
    }
    _tiSearchWrapper->setVisible(false);
}

void SearchViewControllerZentile::clearText() {
    SearchFieldController::clearText();
}

void SearchViewControllerZentile::isblocked(bool blocked) {
    if (_tiSearchWrapper) {
        // Lifting the block brings the field back only if the panel is open.
        _tiSearchWrapper->setVisible(isShowed() && !blocked);
    }
}

} // namespace duzeva::game
