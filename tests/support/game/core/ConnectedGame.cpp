/*
 * Builds a small game context around the real connection service, with the scripted HTTP of its
 * base class as the server. The configuration and the static context are filled first, then the
 * services are mapped, and the start-up command runs last. Its outcome and any stop of the
 * application land in two lists for the test to read.
 */
#include "support/game/core/ConnectedGame.h"

#include "game/core/CoreModel.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/UserInfo.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/ConnectionCreateCommand.h"
#include "game/core/connection/ConnectionErrorCommand.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "runtime/Json.h"

namespace duzeva::game {

ConnectedGame::ConnectedGame() {
    // The sending interval has to stay equal to `FLUSH_INTERVAL_MS`, which gives tests the same
    // number.
    ConfigurationService::instance().initialize(parseJson(R"({
        "connection": {"resend_message_delay": 5000, "log_error_after_resend_count_reach_value": -1},
        "connection_service":
            {"max_tasks_in_collection": 2, "sending_collection_interval_ms": 3000, "force_send_task": false}})"));
    StaticContext::initSequenceContext = make<InitSequenceContext>();

    context->mapService<ICoreModel>(make<CoreModel>());
    context->mapService<IConnectionService>(service);
    context->mapBorrowed<IUserInfo>(make<UserInfo>("42", "s3cret", "http://game.test", nullptr, AuthProvider::NONE));
    context->mapCommand<ConnectionServiceEvent, ConnectionErrorCommand>(ConnectionServiceEvent::RESPONSE_ERROR);
    context->initialize();
    // The listener is in place before the command runs, so a stop during start-up is recorded too.
    context->dispatcher()->addEventListener(
        ExternalAppServiceEvent::STOP_APPLICATION,
        unowned([this](ExternalAppServiceEvent* event) { stops.push_back(event->error); }));
    context->executeAsyncCommandPayload<ConnectionCreateCommand>(
        unowned([this](bool success) { completions.push_back(success); }));
}

ConnectedGame::~ConnectedGame() {
    // The context goes first, while the lists its callbacks write to, the configuration and the
    // base class's clock and HTTP still exist.
    context->destroy();
    StaticContext::initSequenceContext = nullptr;
    ConfigurationService::instance() = {};
}

} // namespace duzeva::game
