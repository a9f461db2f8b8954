#pragma once

#include "core/context/IDispatcher.h"
#include "game/model/gui/IViewController.h"
#include "game/view/gui/IViewControllerDelegate.h"

#include <vector>

namespace duzeva::core {
class EventsMap;
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::ui {
class View;
} // namespace duzeva::ui

namespace duzeva::game {

/// The base of every screen, popup and dialog controller, and of the parts that they are made of.
///
/// A controller is made, injected, given its views and `created` once; then it is opened and closed any number of
/// times, each with `setData` and `init`, and ends with `destroy`. A derived `created` calls this one first and then
/// maps its controls; `init`, `deinit` and `destroy` call this one unless they replace it wholly. `destroy` disposes
/// the view named `_view` when the class describes one.
///
///     void SpeedUpDialog::describe(ClassBuilder<SpeedUpDialog>& c) {
///         c.base<BaseViewController>().view(&SpeedUpDialog::_view, "speedUpViewXML")
///             .component(&SpeedUpDialog::btnConfirm, "btnConfirm");
///     }
class BaseViewController : public virtual IViewController,
                           public virtual IViewControllerDelegate,
                           public virtual IHasCancelable {
public:
    static void describe(ClassBuilder<BaseViewController>& c);

    /// Maps the controls of `_view`, when there is one. Overrides call this first.
    void created() override;
    /// Resumes the context listeners, starts the sub-controllers, then tells `onInitedSignal`.
    void init() override;
    /// Tells `onDeinitedSignal`, stops the sub-controllers, then suspends the context listeners.
    void deinit() override;
    /// Destroys the sub-controllers, removes the context listeners and disposes `_view`. Runs no `deinit`.
    void destroy() override;

    IViewData* data() const { return _data; }
    /// Also hands the data to every sub-controller.
    void setData(IViewData* data) final;

    bool blocked() const { return _isblocked; }
    void isblocked(bool blocked) override;

    /// Fits the view to the stage: no wider than `maxWidth` and centred; as high as the stage when stretched.
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    /// The root of `_view`, or null.
    Ref<ui::IBaseControl> view() const override;
    /// The view whose controls the class maps, if any.
    const Ref<ui::View>& mainView() const { return _view; }

    ActionResponder* actionResponder() const override { return _responder; }
    void setActionResponder(ActionResponder* responder) override;
    bool cancelable() const override { return false; }

    ui::UIFactory* uiFactory() const override { return _uiFactory; }
    core::Signal0& onInitedSignal() override { return _onInitedSignal; }
    core::Signal0& onDeinitedSignal() override { return _onDeinitedSignal; }
    Object* injectInto(Object* target) override;

    /// Injects the sub-controller, gives it its views and runs its `created`. It is then opened, closed and ended with
    /// this one; its view is the caller's to place.
    template <std::derived_from<IViewController> T>
    Ref<T> addSubController(Ref<T> controller) {
        addSubControllerInternal(controller);
        return controller;
    }

    /// The listener hears the event while this controller is shown; also from `created` on, until the first `deinit`.
    void addContextListener(std::string_view eventType, const core::EventListener& listener);
    void removeContextListener(std::string_view eventType, const core::EventListener& listener);
    /// Dispatches on the game's context, which also runs the commands mapped to the event.
    void dispatch(core::DispatcherEvent* event);

    /// Answers the opener, which closes this controller.
    void answer(const std::string& action);

protected:
    Ref<core::IApplicationContext> context;
    Ref<ui::UIFactory> _uiFactory;
    /// The view of the model that the class describes, if any.
    Ref<ui::View> _view;

private:
    void addSubControllerInternal(IViewController* controller);

    std::vector<Ref<IViewController>> _controllers;
    // The responder belongs to the opening; it holds this controller weakly, and the context holds both.
    Ref<ActionResponder> _responder;
    bool _isblocked = false;
    Ref<IViewData> _data;
    core::Signal0 _onInitedSignal;
    core::Signal0 _onDeinitedSignal;
    Ref<core::EventsMap> _eventMap;
};

} // namespace duzeva::game
