/*
 * Runs the controllers of one layer: one is current, those under it wait in _back, and closed ones
 * go to _cache by id for the next opening. addController opens at once or, with the buffer on,
 * queues until showFromBuffer; both lead through open. An action on a controller's responder
 * closes it in onActionResponder, which brings back the topmost covered one. The factory and the
 * injected members must be set before the first opening.
 */
#include "game/view/gui/UIControllersContext.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IViewController.h"
#include "game/view/gui/IControllersFactory.h"
#include "game/view/gui/IUIContextContainer.h"
#include "ui/base/IBaseControl.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void UIControllersContext::describe(ClassBuilder<UIControllersContext>& c) {
    c.inject(&UIControllersContext::context).inject(&UIControllersContext::uiFactory);
}

UIControllersContext::UIControllersContext(IUIContextContainer* container, double maxWidth, bool stretchHeight)
    : _logger(core::Logger::getLogger(classOf<UIControllersContext>())),
      _contextContainer(container),
      _maxWidth(maxWidth),
      _stretchHeight(stretchHeight) {}

void UIControllersContext::setControllersFactory(IControllersFactory* factory) {
    _factory = factory;
}

Ref<ActionResponder> UIControllersContext::addController(const std::string& controllerId, IViewData* data) {
    // Made before the controller exists, so that the caller of a queued opening can already listen
    // to it.
    const auto responder = make<ActionResponder>(nullptr, data);
    if (_useBuffer) {
        _buffer.push_back({controllerId, data, responder});
        return responder;
    }
    open(controllerId, data, responder);
    return responder;
}

void UIControllersContext::showFromBuffer() {
    if (_buffer.empty()) {
        return;
    }
    // Copied, because pop_front destroys the entry, and taken off the queue before opening, so
    // that a listener that comes back here during the opening gets the next entry and not this one
    // again.
    const BufferData next = _buffer.front();
    _buffer.pop_front();
    open(next.controllerId, next.data, next.responder);
}

void UIControllersContext::open(const std::string& controllerId, IViewData* data, ActionResponder* responder) {
    const auto controller = createOrGetController(controllerId);
    // The responder must be set before showController, which subscribes to it. The data comes
    // before init, so that init can use it, and the signal comes last, when the controller is
    // ready.
    controller->setActionResponder(responder);
    showController(controller);
    controller->setData(data);
    controller->init();
    _onControllerInit.dispatch(controller);
}

Ref<IViewController> UIControllersContext::createOrGetController(const std::string& controllerId) {
    const auto cached = _cache.find(controllerId);
    // Taking the last controller leaves an empty list under its id, so finding the id is not
    // enough.
    if (cached != _cache.end() && !cached->second.empty()) {
        auto controller = cached->second.front();
        cached->second.pop_front();
        return controller;
    }
    auto controller = _factory->createController(controllerId);
    createAndInjectsView(controller);
    return controller;
}

void UIControllersContext::createAndInjectsView(IViewController* controller) {
    // Injected members and views are both in place when created runs. This happens once for each
    // instance; one from the cache skips it.
    context->injectInto(controller);
    ui::ViewFactory::createViewFor(controller, uiFactory);
    controller->created();
}

void UIControllersContext::createControllersToCache(const std::string& controllerId) {
    // The screens kept ready are made a few frames after the station first shows, so a player may have opened one
    // already. A second would be held for nothing, and be the one that the next opening took.
    const auto cached = _cache.find(controllerId);
    if ((cached != _cache.end() && !cached->second.empty()) ||
        std::ranges::any_of(_controllers, [&](const Ref<IViewController>& open) {
            return _factory->getControllerId(open) == controllerId;
        })) {
        return;
    }
    const auto controller = _factory->createController(controllerId);
    createAndInjectsView(controller);
    // The controller waits here without having had init, which its first opening runs.
    _cache[controllerId].push_back(controller);
    controller->deinit();
}

// What happens to the previous controller depends on both. A shop opened over the HUD leaves the
// HUD on stage and running, stored with active true. A second screen over the shop stops the shop
// but leaves its view on stage. A train ride, or a platform that shows one controller at a time,
// stops the previous one and takes its view away too.
void UIControllersContext::showController(IViewController* controller) {
    const bool covers = _currentController != nullptr;
    if (covers) {
        const Ref<IViewController> previous = _currentController;
        bool active = false;
        if (controller->kind() == ControllerKind::TrainRide || ui::ViewFactory::singleControllerInContext()) {
            previous->deinit();
            removeControllerFromStage(previous);
        } else if (previous->kind() != ControllerKind::MainHud) {
            previous->deinit();
        } else {
            active = true;
        }
        _back.push_back({previous, active});
        _currentController = nullptr;
    }
    _controllers.emplace_back(controller);
    _currentController = controller;
    addControllerToStage(controller);
    updateSize(controller);
    // One action closes a controller, so the listener goes after the first; each opening brings a
    // new responder.
    controller->actionResponder()->onAction().addOnce(bound(this, &UIControllersContext::onActionResponder));
    if (covers) {
        // The removal signal also tells that something was covered. It then carries the covering
        // controller, which has not had its data or init yet.
        _onControllerRemoved.dispatch(controller);
    }
}

bool UIControllersContext::isCovered(const IViewController* controller) const {
    return std::ranges::any_of(_back,
                               [controller](const Covered& covered) { return covered.controller == controller; });
}

void UIControllersContext::onActionResponder(ActionResponder* responder, std::string) {
    // Held by a reference of its own, as the lines below drop it from the lists.
    const Ref<IViewController> controller = responder->controller();
    const bool current = controller != nullptr && controller == _currentController;
    if (!current && !isCovered(controller)) {
        // Closed twice within one dispatch, say: it is in the cache already, and must not go there again.
        _logger->error("Un-exist controller reference! Controller: {0}",
                       {controller ? controller->getClass().path() : std::string("null")});
        return;
    }
    std::erase(_controllers, controller);
    removeControllerFromStage(controller);
    if (current) {
        // Cleared before deinit, so that the closing controller is no longer the current one while
        // it shuts down.
        _currentController = nullptr;
        controller->deinit();
        if (!_back.empty()) {
            const Ref<IViewController> below = _back.back().controller;
            _back.pop_back();
            reinitController(below);
        }
    } else {
        // Closing a controller that is covered removes only its own entry; the current one stays
        // as it is.
        std::erase_if(_back, [&controller](const Covered& covered) { return covered.controller == controller; });
    }
    // Cached before the signal, so that a listener that opens the same id again gets this instance
    // instead of making another.
    _cache[_factory->getControllerId(controller)].push_back(controller);
    _onControllerRemoved.dispatch(controller);
}

void UIControllersContext::reinitController(IViewController* controller) {
    addControllerToStage(controller);
    // A HUD that kept running while covered was not stopped, so its init must cope with running
    // again without a deinit in between.
    controller->init();
    _currentController = controller;
    _onControllerInit.dispatch(controller);
}

void UIControllersContext::addControllerToStage(IViewController* controller) {
    if (const auto view = controller->view()) {
        _contextContainer->add(view);
    }
}

void UIControllersContext::removeControllerFromStage(IViewController* controller) {
    if (const auto view = controller->view()) {
        _contextContainer->remove(view);
    }
}

void UIControllersContext::updateSize(IViewController* controller) {
    ui::UIFramework* framework = uiFactory->framework();
    controller->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), _maxWidth,
                           _stretchHeight);
}

bool UIControllersContext::callCancelRequest() {
    const auto cancelable = as<IHasCancelable>(_currentController.get());
    if (!cancelable || !cancelable->cancelable()) {
        return false;
    }
    // Held locally, because closing can replace the current controller while the call still runs.
    const Ref<ActionResponder> responder = _currentController->actionResponder();
    responder->close();
    return true;
}

// Closes as many controllers as are covered at the start, which leaves the bottom one. With the
// HUD, a shop and a third screen, the count is 2: the third screen closes, then the shop. The
// count is read once because _back shrinks with each close. The first one that cannot be cancelled
// ends the loop, and those under it stay.
void UIControllersContext::closeAll() {
    const std::size_t covered = _back.size();
    for (std::size_t i = 0; i < covered; ++i) {
        if (!callCancelRequest()) {
            return;
        }
    }
}

void UIControllersContext::callStageResize() {
    // Covered controllers are in this list too, which is why reinitController need not size the
    // one that it brings back. The copy keeps the loop valid if resizing changes the list.
    for (const auto& controller : std::vector(_controllers)) {
        updateSize(controller);
    }
}

std::string UIControllersContext::currentControllerId() const {
    return _currentController ? _factory->getControllerId(_currentController) : std::string();
}

void UIControllersContext::destroy() {
    // A controller is either covered, cached or current, so the three steps destroy each one once.
    // The loops run over copies, so a controller may change the lists while it ends.
    for (const auto& covered : std::vector(_back)) {
        // The HUD runs on under the screens over it, and must stop before it ends.
        if (covered.active) {
            covered.controller->deinit();
        }
        covered.controller->destroy();
    }
    _back.clear();
    for (auto& [id, controllers] : std::map(_cache)) {
        for (const auto& controller : controllers) {
            controller->destroy();
        }
    }
    _cache.clear();
    if (const Ref<IViewController> current = _currentController) {
        removeControllerFromStage(current);
        current->deinit();
        current->destroy();
        _currentController = nullptr;
    }
    _controllers.clear();
    // Queued openings are dropped; their controllers were never made.
    _buffer.clear();
    clearMembersLater();
    unbindAll();
}

} // namespace duzeva::game
