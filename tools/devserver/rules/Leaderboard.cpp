/*
 * Answers a request for a leaderboard page by ranking the contenders afresh from the turn's
 * sections and the world's rivals; no ranking is kept between requests. The handler checks the
 * board and filter ids against the "leaderboard" section, gathers the contenders, sorts them and
 * adds the finished list to the turn's results. Records of different origin are first turned into
 * one type, so that sorting and output need not know where a contender came from.
 */
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "game/core/ModuleName.h"
#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::devserver {

namespace {

constexpr const char* FRIENDS_FILTER = "friends";
constexpr const char* COUNTRY_FILTER = "country";

struct Contender {
    std::string playerId;
    std::string firstName;
    std::string lastName;
    std::int64_t level = 0;
    double xp = 0;
    std::string quillId;
    std::string facebookId;
    bool isPlayer = false;

    // Breaks ties between contenders of equal experience. With both names empty it is a single
    // space, which sorts ahead of a name that starts with a letter.
    std::string fullName() const { return firstName + " " + lastName; }
};

std::string textOf(const Value& value) {
    return value.isNull() ? std::string() : value.toText();
}

// Friends and rivals both pass through here, and either may lack fields: a missing level becomes
// 1, missing experience 0, and a missing "quill_id" the player id. The isPlayer flag keeps its
// default of false.
Contender fromRecord(const std::string& playerId, const Value& record) {
    return {.playerId = playerId,
            .firstName = textOf(record["first_name"]),
            .lastName = textOf(record["last_name"]),
            .level = record["level"].isNumber() ? record["level"].asInt64() : 1,
            .xp = record["xp"].isNumber() ? record["xp"].asDouble() : 0,
            .quillId = record["quill_id"].isNull() ? playerId : record["quill_id"].toText(),
            .facebookId = textOf(record["facebook_id"])};
}

bool listed(const Value& entries, const std::string& id) {
    return std::ranges::any_of(entries.items(), [&](const Value& entry) { return entry["id"].toText() == id; });
}

// The names come from the turn's player but level and experience from the profile section, with
// the same defaults as for other contenders.
Contender player(const Turn& turn) {
    const Value profile = turn.sections["trains_player"];
    const std::string id = turn.player["id"].isNull() ? std::string("player") : turn.player["id"].toText();
    return {.playerId = id,
            .firstName = textOf(turn.player["first_name"]),
            .lastName = textOf(turn.player["last_name"]),
            .level = profile["level"].isNumber() ? profile["level"].asInt64() : 1,
            .xp = profile["xp"].isNumber() ? profile["xp"].asDouble() : 0,
            .quillId = id,
            .isPlayer = true};
}

/// One page of a board: the player and the friends, and for the country also the other players there; by experience,
/// the highest first, and by name where that is level.
void getPage(const Turn& turn, const World& world) {
    const std::string boardId = textParam(turn.params, "board_id");
    const std::string filterId = textParam(turn.params, "filter_id");
    const Value structure = turn.sections["leaderboard"];
    // The board id is checked and returned with the page, but has no part in the ranking.
    if (!listed(structure["boards"], boardId)) {
        fail("There is no leaderboard {}.", boardId);
    }
    if (!listed(structure["filters"], filterId)) {
        fail("There is no leaderboard filter {}.", filterId);
    }
    std::vector<Contender> ranked = {player(turn)};
    const Value friends = turn.sections["friends"];
    for (const auto& [friendId, friendData] : friends.entries()) {
        // A friend counts only if the world has a record under the same id, yet the figures shown
        // are those of the player's own section.
        if (world.friends[friendId].isMap()) {
            ranked.push_back(fromRecord(friendId, friendData));
        }
    }
    if (filterId == COUNTRY_FILTER) {
        const std::string country = turn.sections["location"].toText();
        for (const Value& rival : world.rivals.items()) {
            if (rival["country"].toText() == country) {
                ranked.push_back(fromRecord(rival["player_id"].toText(), rival));
            }
        }
    } else if (filterId != FRIENDS_FILTER) {
        // Reached by a filter that the section lists but that has no ranking here; failing keeps a
        // friends page from going out under another filter's id.
        fail("The stand-in ranks no players by {}.", filterId);
    }
    stableSort(ranked, [](const Contender& a, const Contender& b) {
        // With Zoe at 500 experience, Ann at 300 and Bob at 500, the order is Bob, Zoe, Ann.
        return a.xp != b.xp ? a.xp > b.xp : a.fullName() < b.fullName();
    });
    const Value entries = Value::list();
    for (std::size_t index = 0; index < ranked.size(); ++index) {
        const Contender& contender = ranked[index];
        // Ranks are positions, so a tie still gives different ranks: two contenders leading with
        // 500 experience each become 1 and 2.
        entries.push(Value::map({
            {"rank", static_cast<std::int64_t>(index + 1)},
            {"player_id", contender.playerId},
            {"first_name", contender.firstName},
            {"last_name", contender.lastName},
            {"level", contender.level},
            {"score", contender.xp},
            {"quill_id", contender.quillId},
            {"facebook_id", contender.facebookId},
            {"is_player", contender.isPlayer},
        }));
    }
    turn.addResult(game::ModuleName::LEADERBOARD, Value::map({{"get_page", Value::map({
                                                                               {"board_id", boardId},
                                                                               {"filter_id", filterId},
                                                                               {"entries", entries},
                                                                           })}}));
}

} // namespace

void addLeaderboardRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "leaderboard/get_page", [world](const Turn& turn) { getPage(turn, *world); });
}

} // namespace duzeva::devserver
