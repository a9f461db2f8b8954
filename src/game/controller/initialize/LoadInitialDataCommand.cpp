/*
 * Builds an InitialDataService for the current player and waits for one of its signals. On success
 * the answer goes into StaticContext::initialData; on failure a fatal error goes to the core
 * model, and the step completes with true or false accordingly. The _service reference stands for
 * the running request: the handlers clear it once the answer is in, and stop cancels whatever it
 * still holds when the game ends.
 */
#include "game/controller/initialize/LoadInitialDataCommand.h"

#include "core/context/IApplicationContext.h"
#include "core/net/ErrorMessage.h"
#include "core/platform/Capabilities.h"
#include "game/core/Config.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/initial/InitialDataService.h"
#include "game/core/initial/Response.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

/// The key under which the step waits in its game, so that it hears of the game's end.
constexpr const char* LIFETIME_KEY = "startup.LoadInitialDataCommand";

} // namespace

void LoadInitialDataCommand::describe(ClassBuilder<LoadInitialDataCommand>& c) {
    c.base<StartupStep>()
        .inject(&LoadInitialDataCommand::_userInfo)
        .inject(&LoadInitialDataCommand::_coreConfig)
        .inject(&LoadInitialDataCommand::_coreModel)
        .preDestroy(&LoadInitialDataCommand::stop);
}

void LoadInitialDataCommand::execute() {
    context->mapService(LIFETIME_KEY, this);
    _service = make<InitialDataService>(_coreConfig->initialDataConfig(), Config::CLIENT_VERSION,
                                        core::Capabilities::instance()->serverString(), _userInfo->token());
    _service->onComplete.add(bound(this, &LoadInitialDataCommand::onInitialDataComplete));
    _service->onRetryRequest.add(bound(this, &LoadInitialDataCommand::onRetryRequest));
    _service->onFailed.add(bound(this, &LoadInitialDataCommand::onInitialDataFailed));
}

void LoadInitialDataCommand::stop() {
    // The member is emptied before cancel is called, so a second call, or one after the answer has
    // come, finds null and does nothing.
    if (const auto service = std::exchange(_service, nullptr)) {
        service->cancel();
    }
}

void LoadInitialDataCommand::onInitialDataComplete(InitialDataService* service) {
    if (isGameOver()) {
        return;
    }
    _service = nullptr;
    // The data is stored before the completion is dispatched, so whatever the completion starts
    // can already read it.
    StaticContext::initialData = service->data();
    markStep(InitSequenceContext::LOAD_INIT_DATA, _coreModel);
    dispatchComplete(true);
}

void LoadInitialDataCommand::onInitialDataFailed(initial::ResponseError* error) {
    if (isGameOver()) {
        return;
    }
    _service = nullptr;
    // Without an error object the map stays empty, and the core model is still told of a fatal
    // error; an error without a message gets a null one.
    Value envelopeError = Value::map();
    if (error) {
        envelopeError.set("message", error->message ? Value(*error->message) : Value());
        envelopeError.set("code", error->code);
    }
    _coreModel->reportServerError(ErrorType::FATAL, make<core::ErrorMessage>(envelopeError, nullptr));
    dispatchComplete(false);
}

} // namespace duzeva::game
