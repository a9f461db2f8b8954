/*
 * Passes error reports and start-up progress to the injected context as events. Both paths check
 * `_inFatal`: once a fatal report has set it, neither errors nor progress go out, and nothing here
 * resets it.
 */
#include "game/core/CoreModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/ErrorMessage.h"
#include "game/core/CoreEvents.h"
#include "game/core/ExternalAppServiceEvent.h"

namespace duzeva::game {

void CoreModel::describe(ClassBuilder<CoreModel>& c) {
    c.path("com.quillmark.game.core.model.CoreModel").inject(&CoreModel::_context);
}

// Reports that come after a fatal one are dropped before the logging, so they leave no log line
// either.
void CoreModel::reportError(std::string_view errorType, const Value& error) {
    if (_inFatal) {
        return;
    }
    core::Logger::getLogger(getClass())->debug("reportError errorType: {0} error: {1}", {errorType, error});
    stopApplication(errorType, error);
}

void CoreModel::reportServerError(std::string_view errorType, core::ErrorMessage* error) {
    if (!_inFatal) {
        stopApplication(errorType, error);
    }
}

void CoreModel::onCoreInitialized() {
    announce(CoreModelEvent::CORE_INITIALIZED);
}

void CoreModel::updateLoadingProgress() {
    announce(CoreModelEvent::UPDATE_LOADING_PROGRESS);
}

void CoreModel::hideCoreStatus() {
    announce(CoreModelEvent::HIDE_CORE_STATUS);
}

// A load that outlives its game may still report, when the context is gone.
void CoreModel::stopApplication(std::string_view errorType, const Value& error) {
    // Set before the dispatch, so that a report made while the event is handled is already
    // dropped. Callers get here only while the flag is false, so a warning cannot clear it.
    _inFatal = errorType == ErrorType::FATAL;
    if (_context) {
        _context->dispatch(make<ExternalAppServiceEvent>(ExternalAppServiceEvent::STOP_APPLICATION, error));
    }
}

void CoreModel::announce(std::string_view eventType) {
    if (!_inFatal && _context) {
        _context->dispatch(make<CoreModelEvent>(eventType));
    }
}

} // namespace duzeva::game
