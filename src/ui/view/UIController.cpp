/*
 * Carries a controller and its traits through the same view, data, created and started states, and
 * keeps records of mapped listeners so that they can be taken off in bulk. Each setter changes the
 * controller itself first and then its traits. The records lie in two books: stopping empties the
 * data book, and disposing empties the view book. Calls that name no book use the one that
 * `currentBook` picks for the present phase.
 */
#include "ui/view/UIController.h"

#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"

namespace duzeva::ui {

UIController::UIController() = default;
UIController::~UIController() = default;

void UIController::describe(ClassBuilder<UIController>& c) {
    c.readOnly("isCreated", &UIController::isCreated).readOnly("isStarted", &UIController::isStarted);
}

// The setters walk a copy of the traits, because a trait may add or remove others.

void UIController::setView(IView* view) {
    _view = view;
    for (const Ref<UIController>& trait : std::vector(_traits)) {
        trait->setView(view);
    }
}

void UIController::setData(const Value& data) {
    _data = data;
    for (const Ref<UIController>& trait : std::vector(_traits)) {
        trait->setData(data);
    }
}

void UIController::setCreated() {
    if (_isCreated) {
        return;
    }
    // Set before the traits are told, so a call that comes back here from a trait ends at the
    // check above.
    _isCreated = true;
    for (const Ref<UIController>& trait : std::vector(_traits)) {
        trait->setCreated();
    }
}

void UIController::setStarted(bool started) {
    if (_isStarted == started) {
        return;
    }
    _isStarted = started;
    if (!started) {
        // Released before the traits hear of the stop. The `stop` hook runs earlier still, so it
        // can unmap from the data book itself.
        _dataBook.release();
    }
    for (const Ref<UIController>& trait : std::vector(_traits)) {
        trait->setStarted(started);
    }
}

void UIController::setDisposed() {
    if (!_isCreated) {
        return;
    }
    _isCreated = false;
    // Only the view book is emptied here. The data book and `_isStarted` stay as they are, which
    // is why a started controller has to be stopped first.
    _viewBook.release();
    for (const Ref<UIController>& trait : std::vector(_traits)) {
        trait->setDisposed();
    }
    unbindAll();
}

std::optional<UIRectangle> UIController::viewBounds() const {
    if (!_view) {
        return std::nullopt;
    }
    const Ref root = _view->root();
    return UIRectangle(root->x(), root->y(), root->width(), root->height());
}

Ref<UIController> UIController::addTrait(UIController* trait) {
    // The steps below follow the order of the life cycle, so that `create` already finds the view,
    // and `start` finds the data too. The trait joins `_traits` only at the end, after its hooks
    // have run.
    if (_view) {
        trait->setView(_view);
    }
    if (_isCreated) {
        trait->setCreated();
        trait->create();
    }
    // Null data is not handed on, so the trait then keeps whatever data it had.
    if (!_data.isNull()) {
        trait->setData(_data);
    }
    if (_isStarted) {
        trait->setStarted(true);
        trait->start();
    } else if (trait->isStarted()) {
        trait->stop();
        trait->setStarted(false);
    }
    return _traits.emplace_back(trait);
}

Ref<UIController> UIController::removeTrait(UIController* trait) {
    const auto find = [&] { return std::find(_traits.begin(), _traits.end(), trait); };
    if (find() == _traits.end()) {
        return nullptr;
    }
    trait->stop();
    trait->destroy();
    // Searched again because the hooks above may add or remove traits, which would invalidate an
    // earlier iterator.
    if (const auto found = find(); found != _traits.end()) {
        _traits.erase(found);
    }
    return trait;
}

void UIController::mapButton(IHaveInteraction* target, const Callback<>& listener) {
    if (target) {
        mapSignal(target->onTriggered(), listener);
    }
}

void UIController::mapListener(core::IDispatcher* model, std::string_view eventType,
                               const core::EventListener& listener) {
    mapIn(currentBook(), EventMapping{model, std::string(eventType), listener});
}

void UIController::mapViewListener(core::IDispatcher* model, std::string_view eventType,
                                   const core::EventListener& listener) {
    // The book does not depend on the phase: a listener that is mapped here while the controller
    // is started survives a stop and goes at disposal.
    mapIn(&_viewBook, EventMapping{model, std::string(eventType), listener});
}

void UIController::mapDataListener(core::IDispatcher* model, std::string_view eventType,
                                   const core::EventListener& listener) {
    mapIn(&_dataBook, EventMapping{model, std::string(eventType), listener});
}

void UIController::unmapListener(core::IDispatcher* model, std::string_view eventType,
                                 const core::EventListener& listener) {
    // Looks in the book of the present phase. A listener that was mapped in `create` lies in the
    // view book, so once the controller is started it takes `unmapViewListener` to remove it.
    unmapIn(currentBook(), EventMapping{model, std::string(eventType), listener});
}

void UIController::unmapViewListener(core::IDispatcher* model, std::string_view eventType,
                                     const core::EventListener& listener) {
    unmapIn(&_viewBook, EventMapping{model, std::string(eventType), listener});
}

void UIController::unmapDataListener(core::IDispatcher* model, std::string_view eventType,
                                     const core::EventListener& listener) {
    unmapIn(&_dataBook, EventMapping{model, std::string(eventType), listener});
}

UIController::Book* UIController::currentBook() {
    // Tested first because a started controller is normally created as well, and its new listeners
    // belong to the shorter phase.
    if (_isStarted) {
        return &_dataBook;
    }
    return _isCreated ? &_viewBook : nullptr;
}

bool UIController::record(Book* book, const UIConnection& connection) {
    // Connections are equal when both the listener and the signal's list match, so one listener
    // may be recorded for several signals. False tells `mapIn` to leave the signal alone.
    if (!book || std::find(book->signals.begin(), book->signals.end(), connection) != book->signals.end()) {
        return false;
    }
    book->signals.push_back(connection);
    return true;
}

void UIController::unmapIn(Book* book, const UIConnection& connection) {
    if (book) {
        connection.disconnect();
        std::erase(book->signals, connection);
    }
}

void UIController::mapIn(Book* book, const EventMapping& mapping) {
    // The listener itself is not compared: with A mapped for a source and type, mapping B for the
    // same pair does nothing until that record is gone.
    if (book && std::ranges::none_of(book->events, std::bind_front(&EventMapping::hasSameEvent, &mapping))) {
        book->events.push_back(mapping);
        mapping.source->addEventListener(mapping.type, mapping.listener);
    }
}

void UIController::unmapIn(Book* book, const EventMapping& mapping) {
    if (book) {
        mapping.source->removeEventListener(mapping.type, mapping.listener);
        // The record is matched by source and type alone, so the listener passed in must be the
        // one that was mapped.
        std::erase_if(book->events, std::bind_front(&EventMapping::hasSameEvent, &mapping));
    }
}

void UIController::Book::release() {
    // The exchange empties the list before the walk, so whatever runs during a removal cannot
    // alter the list being walked, and a second release finds nothing to do.
    for (const EventMapping& mapping : std::exchange(events, {})) {
        mapping.source->removeEventListener(mapping.type, mapping.listener);
    }
    for (const UIConnection& connection : std::exchange(signals, {})) {
        // Does nothing if the signal is already gone, since the connection holds its list weakly.
        connection.disconnect();
    }
}

} // namespace duzeva::ui
