#pragma once

#include <string_view>

namespace duzeva::game {

class TestGame;

/// Hands a running game an accepted answer of the server, as its connection does.
///
///     respond(game, R"([{"module": "xp", "success": true, "data": {"xp_changed": {"xp": 40}}}])");
///
/// `results` is one task collection's list of results. `respondInCollections` takes the list of collections.
void respond(TestGame& game, std::string_view results, bool done = true);
void respondInCollections(TestGame& game, std::string_view collections, bool done = true);

} // namespace duzeva::game
