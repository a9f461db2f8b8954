/*
 * Relays activation, exit and resize signals from the native stage to the game as context events,
 * through one shared instance that initialize() creates. Until then instance() returns null.
 */
#include "game/core/ApplicationStage.h"

#include "core/context/IApplicationContext.h"
#include "core/time/AppTimer.h"
#include "game/core/CoreEvents.h"
#include "ui/stage/INativeStage.h"

namespace duzeva::game {

namespace {

Ref<ApplicationStage> processStage;

} // namespace

void ApplicationStage::describe(ClassBuilder<ApplicationStage>& c) {
    c.inject(&ApplicationStage::_context);
}

void ApplicationStage::initialize() {
    processStage = make<ApplicationStage>();
}

Ref<IApplicationStage> ApplicationStage::instance() {
    return processStage;
}

ApplicationStage::ApplicationStage() {
    const Ref<ui::INativeStage> stage = ui::NativeStageWrapper::instance();
    stage->onActiveChanged.add(bound(this, &ApplicationStage::onActiveChanged));
    stage->onExit.add(bound(this, &ApplicationStage::onExit));
    stage->onResize.add(bound(this, &ApplicationStage::onResize));
}

// A repeated signal with the same state is dropped, so the timestamps mark real changes. State and
// time are stored before anyone is told, and context listeners hear of the change before the
// direct subscribers.
void ApplicationStage::onActiveChanged(bool active) {
    if (active == _activate) {
        return;
    }
    _activate = active;
    (active ? _lastActivateFrameTime : _lastDeactivateFrameTime) = core::AppTimer::getTimer();
    tellGame(make<ApplicationStageEvent>(ApplicationStageEvent::ACTIVATE_CHANGE));
    _onActivateChange.dispatch(_activate);
}

void ApplicationStage::onExit() {
    tellGame(make<ApplicationEvent>(ApplicationEvent::EXIT));
}

void ApplicationStage::onResize() {
    tellGame(make<ApplicationStageEvent>(ApplicationStageEvent::RESIZE));
}

// Native signals can arrive before a context is injected or after it is destroyed; the event is
// then dropped.
void ApplicationStage::tellGame(core::DispatcherEvent* event) {
    if (_context && !_context->isDestroyed()) {
        _context->dispatch(event);
    }
}

} // namespace duzeva::game
