#pragma once

#include "core/context/IDispatcher.h"
#include "ui/util/UIRectangle.h"
#include "ui/util/UISignal.h"

namespace duzeva::ui {

class IHaveInteraction;
class IView;

/// Drives one view with one data object, as the rows of lists do. Its host takes it through its life:
///
///     setView, setCreated, create;  setData;  setStarted(true), start;  stop, setStarted(false);  destroy, setDisposed
///
/// A listener that is mapped while the controller is started is released when it stops. One that is mapped while it is
/// only created is released when it is disposed. At any other time, mapping does nothing.
class UIController : public virtual Object {
public:
    UIController();
    ~UIController() override;

    static void describe(ClassBuilder<UIController>& c);

    // Hooks, which the host calls. They are not passed on to the traits.

    virtual void create() {}
    virtual void start() {}
    virtual void stop() {}
    virtual void destroy() {}

    // State, which the host sets and the traits mirror.

    virtual void setView(IView* view);
    virtual void setData(const Value& data);
    virtual void setCreated();
    virtual void setStarted(bool started);
    /// Also ends every other callback that is bound to the controller, so stop a started one first.
    virtual void setDisposed();

    const Ref<IView>& view() const { return _view; }
    const Value& data() const { return _data; }
    bool isCreated() const { return _isCreated; }
    bool isStarted() const { return _isStarted; }
    bool isDisposed() const { return !_isCreated; }
    /// The rectangle of the view's root; nothing without a view.
    std::optional<UIRectangle> viewBounds() const;

    /// Brings another controller to this one's state, calling its hooks on the way, and keeps it there.
    Ref<UIController> addTrait(UIController* trait);
    /// Stops and destroys the trait. Null when it is none of this controller's.
    Ref<UIController> removeTrait(UIController* trait);

    /// The listener type of a signal, in a form from which nothing is deduced.
    template <class... Args>
    using ListenerOf = typename UISignal<Args...>::Listener;

    template <class... Args>
    void mapSignal(UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        mapIn(currentBook(), signal, listener);
    }
    template <class... Args>
    void mapViewSignal(UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        mapIn(&_viewBook, signal, listener);
    }
    template <class... Args>
    void mapDataSignal(UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        mapIn(&_dataBook, signal, listener);
    }

    template <class... Args>
    void unmapSignal(UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        unmapIn(currentBook(), signal.connection(listener));
    }
    template <class... Args>
    void unmapViewSignal(UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        unmapIn(&_viewBook, signal.connection(listener));
    }
    template <class... Args>
    void unmapDataSignal(UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        unmapIn(&_dataBook, signal.connection(listener));
    }

    /// Maps the control's `onTriggered`. A null control is ignored.
    void mapButton(IHaveInteraction* target, const Callback<>& listener);

    /// Only the first listener for one source and event type is registered.
    void mapListener(core::IDispatcher* model, std::string_view eventType, const core::EventListener& listener);
    void mapViewListener(core::IDispatcher* model, std::string_view eventType, const core::EventListener& listener);
    void mapDataListener(core::IDispatcher* model, std::string_view eventType, const core::EventListener& listener);
    void unmapListener(core::IDispatcher* model, std::string_view eventType, const core::EventListener& listener);
    void unmapViewListener(core::IDispatcher* model, std::string_view eventType, const core::EventListener& listener);
    void unmapDataListener(core::IDispatcher* model, std::string_view eventType, const core::EventListener& listener);

private:
    struct EventMapping {
        Ref<core::IDispatcher> source;
        std::string type;
        core::EventListener listener;

        bool hasSameEvent(const EventMapping& other) const { return source == other.source && type == other.type; }
    };

    /// The listeners of one phase.
    struct Book {
        std::vector<EventMapping> events;
        std::vector<UIConnection> signals;

        void release();
    };

    /// Null while the controller is neither created nor started.
    Book* currentBook();

    template <class... Args>
    static void mapIn(Book* book, UISignal<Args...>& signal, const ListenerOf<Args...>& listener) {
        if (record(book, signal.connection(listener))) {
            signal.add(listener);
        }
    }
    static bool record(Book* book, const UIConnection& connection);
    static void unmapIn(Book* book, const UIConnection& connection);
    static void mapIn(Book* book, const EventMapping& mapping);
    static void unmapIn(Book* book, const EventMapping& mapping);

    bool _isCreated = false;
    bool _isStarted = false;
    Ref<IView> _view;
    Value _data;
    std::vector<Ref<UIController>> _traits;
    Book _viewBook;
    Book _dataBook;
};

} // namespace duzeva::ui
