/*
 * Wraps results in the JSON of an accepted answer and dispatches it as a response event, with no
 * request or connection involved.
 */
#include "support/game/controller/ServerAnswer.h"

#include "core/net/ResponseMessage.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>

namespace duzeva::game {

void respond(TestGame& game, std::string_view results, bool done) {
    respondInCollections(game, fmt::format("[{}]", results), done);
}

void respondInCollections(TestGame& game, std::string_view collections, bool done) {
    const auto message = make<core::ResponseMessage>(
        fmt::format(R"({{"ok": true, "data": {{"done": {}, "results": {}}}}})", done, collections));
    game.dispatch(
        make<ConnectionServiceEvent>(ConnectionServiceEvent::RESPONSE, nullptr, make<ResponseResults>(*message)));
}

} // namespace duzeva::game
