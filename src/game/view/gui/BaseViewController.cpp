/*
 * Runs the shared life cycle of a view controller and passes each step on to its sub-controllers.
 * Opening, closing, data and blocking go first to this object and then down the list, in the order
 * the parts were added. Context events come in through one event map, which opening resumes and
 * closing suspends. An answer leaves through the responder set for the opening.
 */
#include "game/view/gui/BaseViewController.h"

#include "core/context/EventsMap.h"
#include "core/context/IApplicationContext.h"
#include "game/model/gui/ActionResponder.h"
#include "ui/base/IBaseControl.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void BaseViewController::describe(ClassBuilder<BaseViewController>& c) {
    c.inject(&BaseViewController::context).inject(&BaseViewController::_uiFactory);
}

void BaseViewController::created() {
    if (_view) {
        ui::ViewFactory::mapComponents(this, _view->componentsMap());
    }
}

void BaseViewController::init() {
    if (_eventMap) {
        _eventMap->resume();
    }
    // The loop walks a copy, so a sub-controller may add another from its own call without
    // breaking the iteration; the newcomer is not part of this pass.
    for (const auto& controller : std::vector(_controllers)) {
        controller->init();
    }
    _onInitedSignal.dispatch();
}

void BaseViewController::deinit() {
    _onDeinitedSignal.dispatch();
    for (const auto& controller : std::vector(_controllers)) {
        controller->deinit();
    }
    if (_eventMap) {
        _eventMap->suspend();
    }
}

void BaseViewController::destroy() {
    for (const auto& controller : std::vector(_controllers)) {
        controller->destroy();
    }
    _controllers.clear();
    if (_eventMap) {
        _eventMap->unmapListeners();
        _eventMap = nullptr;
    }
    if (_view) {
        _view->dispose();
    }
    _responder = nullptr;
    _data = nullptr;
    clearMembersLater();
    unbindAll();
}

void BaseViewController::setData(IViewData* data) {
    _data = data;
    for (const auto& controller : std::vector(_controllers)) {
        controller->setData(data);
    }
}

void BaseViewController::isblocked(bool blocked) {
    _isblocked = blocked;
    for (const auto& controller : std::vector(_controllers)) {
        controller->isblocked(_isblocked);
    }
}

void BaseViewController::updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) {
    const auto root = view();
    if (!root) {
        // A controller that shows nothing of its own has nothing to fit.
        return;
    }
    ui::UIUtils::updateWindowSize(root, stageWidth, maxWidth, 0);
    if (stretchHeight) {
        root->setHeight(stageHeight);
    }
    // Comes last because it reads the final height: a root 600 high on a stage of 800 stands at y
    // 100, and one of 900 starts at -50.
    root->setY((stageHeight - root->height()) * 0.5);
}

Ref<ui::IBaseControl> BaseViewController::view() const {
    return _view ? _view->root() : nullptr;
}

void BaseViewController::setActionResponder(ActionResponder* responder) {
    responder->setController(this);
    _responder = responder;
}

Object* BaseViewController::injectInto(Object* target) {
    context->injectInto(target);
    return target;
}

void BaseViewController::addSubControllerInternal(IViewController* controller) {
    _controllers.emplace_back(controller);
    // Injection and views must precede `created`, which maps controls from the view. Neither
    // `setData` nor `init` runs here, so a part added while this controller is open gets them only
    // with the next round.
    context->injectInto(controller);
    ui::ViewFactory::createViewFor(controller, _uiFactory);
    controller->created();
}

void BaseViewController::addContextListener(std::string_view eventType, const core::EventListener& listener) {
    if (!_eventMap) {
        // Made with the first listener, so the map stays null in a controller that listens to
        // nothing.
        _eventMap = make<core::EventsMap>(context->dispatcher());
    }
    _eventMap->mapListener(eventType, listener);
}

void BaseViewController::removeContextListener(std::string_view eventType, const core::EventListener& listener) {
    if (_eventMap) {
        _eventMap->unmapListener(eventType, listener);
    }
}

void BaseViewController::dispatch(core::DispatcherEvent* event) {
    context->dispatch(event);
}

void BaseViewController::answer(const std::string& action) {
    // The local reference keeps the responder alive through the dispatch, even if a listener
    // destroys this controller and so clears `_responder`.
    const Ref<ActionResponder> responder = _responder;
    responder->onAction().dispatch(responder, action);
}

} // namespace duzeva::game
