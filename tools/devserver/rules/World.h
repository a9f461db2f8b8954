#pragma once

#include "game/core/definitions/IDefinitionsDatabase.h"
#include "runtime/Value.h"

#include <cmath>
#include <cstdint>

namespace duzeva::devserver {

class Content;

/// What the rules know of the game: the content's definitions, read when the server starts and again whenever the
/// seasons of their dated rows move on.
struct World {
    /// The client's own records, linked as the client links them.
    Ref<game::IDefinitionsDatabase> definitions;
    /// The levels, in order: "level", "xp_to_reach_next_level" and "rewards".
    Value levels = Value::list();
    /// The friends whom every player has, by id, as the content tool lays them out.
    Value friends = Value::map();
    /// The other players whom the leaderboards rank.
    Value rivals = Value::list();
    /// What each contractor starts with, by contractor id: "station", "materials", "storage_capacity" and
    /// "owned_extension".
    Value contractors = Value::map();
    /// What the store sells, as `Content::catalogue` reads it.
    Value catalogue = Value::map();
    /// The daily and timed rewards, the lists of what is new and the promotion, as `Content::sideFeatures` reads them.
    Value sideFeatures = Value::map();
    /// This server's own address, without a closing slash.
    std::string origin;
    /// When an override next starts or ends; NaN until `followOverrides` has run on these definitions.
    double overridesUntilMs = std::nan("");

    /// Throws when the content holds no definitions.
    static std::shared_ptr<World> load(const Content& content);
    /// Reads the definitions again, as the content dates them now.
    void loadDefinitions(const Content& content);
    /// Puts in force the time-limited overrides of settings, trips, eras, contractors, videos and materials that hold
    /// at `nowMs`, as the client's timed definitions do at its server time, once one has started or ended since the
    /// last call, so that the rules reckon with the values that the client shows.
    void followOverrides(std::int64_t nowMs);
};

} // namespace duzeva::devserver
