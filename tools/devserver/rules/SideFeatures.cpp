#include "core/util/ReflectUtil.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/Upkeep.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"

#include <algorithm>
#include <array>

namespace duzeva::devserver {

namespace {

using game::ModuleName;
using game::ObjectType;

/// Where the side features keep their calendar; the client never reads it.
constexpr const char* CALENDAR = "side_calendar";
constexpr const char* TIMED_SECTION = "timed_reward";
constexpr const char* WHATS_NEW_SECTION = "whats_new";
constexpr const char* CROSS_PROMO_SECTION = "cross_promo";
constexpr const char* NEWS_SECTION = "news_messages";
constexpr std::int64_t DAY_MS = 86'400'000;
constexpr std::int64_t DAY_S = 86'400;
constexpr std::int64_t MS = 1000;
/// The daily run has six slots; from the sixth on, every day gives the sixth's reward.
constexpr std::int64_t LAST_DAILY_INDEX = 5;
/// The popup cuts the seconds of its countdown, so it may offer the collect up to this much early.
constexpr std::int64_t EARLY_COLLECT_MS = 1000;
/// How long the player's last local train must have been away before the rate box asks.
constexpr std::int64_t RATE_BOX_QUIET_MS = 30'000;

constexpr std::array<std::string_view, 4> RATE_BOX_STATES{"default", "not_really", "gift", "rate"};
constexpr std::array<std::string_view, 5> RATE_BOX_ACTIONS{"close", "yes_i_like_it", "collect", "rate",
                                                           "dont_ask_again"};

std::int64_t dayOf(const Turn& turn) {
    // Floor division, so that a time before the epoch still falls on its own day.
    return turn.timeMs >= 0 ? turn.timeMs / DAY_MS : -((-turn.timeMs + DAY_MS - 1) / DAY_MS);
}

Value calendarOf(const Turn& turn) {
    return sectionOf(turn, CALENDAR);
}

/// A calendar day that was recorded, or nothing.
std::optional<std::int64_t> recordedDay(const Value& calendar, const char* name) {
    return calendar[name].isNumber() ? std::optional(calendar[name].asInt64()) : std::nullopt;
}

bool isFirstDayOver(const Turn& turn) {
    const std::optional<std::int64_t> first = recordedDay(calendarOf(turn), "first_day");
    return first && dayOf(turn) > *first;
}

/// What the new day gave out, for the answer to say.
struct NewDay {
    bool timedReward = false;
    bool whatsNew = false;
};

void giveTimedReward(const Turn& turn, const World& world, const Value& calendar) {
    const Value& timed = world.sideFeatures["timed"];
    const std::int64_t given = wholeNumber(calendar["timed_given"]);
    if (!timed.isList() || given >= static_cast<std::int64_t>(timed.size())) {
        return;
    }
    const Value& entry = timed.at(static_cast<std::size_t>(given));
    const std::int64_t readyAfter = wholeNumber(entry["ready_after_s"]);
    turn.sections.set(TIMED_SECTION,
                      Value::map({
                          {"available_time", turn.timeMs / MS + readyAfter},
                          {"reward_collected", false},
                          {"reward", Value::map({{"object_def_type", entry["object_def_type"]},
                                                 {"object_def_id", entry["object_def_id"]},
                                                 {"amount", entry["amount"]}})},
                          {"wallpost_data", Value::map({{"caption", "A present came in at my station"},
                                                        {"description", "Every few hours a new present waits."},
                                                        {"img_url", ""},
                                                        {"action_url", world.origin},
                                                        {"ref", TIMED_SECTION}})},
                      }));
    calendar.set("timed_given", given + 1);
}

void moveWhatsNewOn(const Turn& turn, const World& world, const Value& calendar) {
    const Value& lists = world.sideFeatures["whats_new"];
    const std::int64_t given = wholeNumber(calendar["whats_new_given"]);
    if (lists.isList() && given < static_cast<std::int64_t>(lists.size())) {
        const std::int64_t nextMidnightS = (dayOf(turn) + 1) * DAY_S;
        turn.sections.set(WHATS_NEW_SECTION, Value::map({{"items", lists.at(static_cast<std::size_t>(given))},
                                                         {"next_time", nextMidnightS}}));
        calendar.set("whats_new_given", given + 1);
    } else {
        turn.sections.set(WHATS_NEW_SECTION, Value::map({{"items", ""}, {"next_time", 0}}));
    }
}

void offerCrossPromo(const Turn& turn, const World& world, const Value& calendar) {
    const Value& promo = world.sideFeatures["cross_promo"];
    if (!promo.isMap() || calendar["cross_promo_given"] == Value(true)) {
        return;
    }
    const std::int64_t fromS = dayOf(turn) * DAY_S;
    turn.sections.set(CROSS_PROMO_SECTION,
                      Value::map({
                          {"cross_promo_def", Value::map({{"id", promo["id"]},
                                                          {"valid_from", fromS},
                                                          {"valid_to", fromS + wholeNumber(promo["days"]) * DAY_S},
                                                          {"placement", Value::map()}})},
                          {"player_group", "test"},
                          {"message", Value::map({{"url", world.origin + "/promo"}})},
                      }));
    calendar.set("cross_promo_given", true);
}

/// The slot of the last offer while it is not taken, in this session or an earlier one. The popup's back key closes
/// it without taking it, so the player still has that reward to come.
std::optional<std::int64_t> untakenDailyIndex(const Turn& turn) {
    const Value calendar = calendarOf(turn);
    const std::optional<std::int64_t> offered = recordedDay(calendar, "daily_offered_day");
    const std::optional<std::int64_t> taken = recordedDay(calendar, "daily_taken_day");
    if (!offered || (taken && *taken >= *offered)) {
        return std::nullopt;
    }
    return wholeNumber(calendar["daily_offered_index"]);
}

/// The slot of the offer that the client was given and has not taken yet; none when it took it, or was never offered
/// one this session.
std::optional<std::int64_t> heldDailyIndex(const Turn& turn) {
    if (calendarOf(turn)["daily_offered"] != Value(true)) {
        return std::nullopt;
    }
    return untakenDailyIndex(turn);
}

/// Once a day, at the first turn after the last day recorded: the player's first day only starts the calendar, and
/// each later one gives a timed present when none is held, the next list of what is new, and once the promotion.
NewDay startDay(const Turn& turn, const World& world) {
    const Value calendar = calendarOf(turn);
    const std::int64_t today = dayOf(turn);
    if (const std::optional<std::int64_t> last = recordedDay(calendar, "last_day"); last && today <= *last) {
        return {};
    }
    calendar.set("last_day", today);
    // A new day's reward is a new offer, unless the client still holds one that it has not taken: it shows no other
    // until then, and takes the one that it shows.
    if (!heldDailyIndex(turn)) {
        calendar.set("daily_offered", false);
    }
    if (!recordedDay(calendar, "first_day")) {
        calendar.set("first_day", today);
        return {};
    }
    NewDay day;
    if (!turn.sections[TIMED_SECTION].isMap()) {
        giveTimedReward(turn, world, calendar);
        day.timedReward = turn.sections[TIMED_SECTION].isMap();
    }
    moveWhatsNewOn(turn, world, calendar);
    day.whatsNew = true;
    offerCrossPromo(turn, world, calendar);
    return day;
}

/// The slot of the daily run that is due today: the one after yesterday's, or the first when a day was missed.
/// Nothing before the second day, or once today's was taken.
std::optional<std::int64_t> dueDailyIndex(const Turn& turn, const World& world) {
    if (!isFirstDayOver(turn) || !world.sideFeatures["daily"].isList()) {
        return std::nullopt;
    }
    const Value calendar = calendarOf(turn);
    const std::optional<std::int64_t> taken = recordedDay(calendar, "daily_taken_day");
    const std::int64_t today = dayOf(turn);
    if (taken && *taken >= today) {
        return std::nullopt;
    }
    if (taken && *taken == today - 1) {
        return std::min(wholeNumber(calendar["daily_index"]) + 1, LAST_DAILY_INDEX);
    }
    return 0;
}

void offerDailyReward(const Turn& turn, const World& world) {
    const Value calendar = calendarOf(turn);
    if (calendar["daily_offered"] == Value(true) || !dueDailyIndex(turn, world)) {
        return;
    }
    // An offer that was closed untaken is made again, on a later day too, before the day's own: the run goes on from
    // the slot that the player was shown rather than start again as after a missed day.
    const std::optional<std::int64_t> counter =
        untakenDailyIndex(turn) ? untakenDailyIndex(turn) : dueDailyIndex(turn, world);
    const Value schema = Value::map();
    const Value& daily = world.sideFeatures["daily"];
    for (std::size_t i = 0; i < daily.size(); ++i) {
        schema.set(std::to_string(i + 1), Value::map({{"id", daily.at(i)["id"]}, {"amount", daily.at(i)["amount"]}}));
    }
    turn.addResult(ModuleName::DAILY_REWARD,
                   Value::map({{"daily_reward", Value::map({{"counter", *counter},
                                                            {"timestamp", std::to_string(turn.timeMs / MS)},
                                                            {"schema", schema}})}}));
    calendar.set("daily_offered", true);
    calendar.set("daily_offered_day", dayOf(turn));
    calendar.set("daily_offered_index", *counter);
}

void takeDailyReward(const Turn& turn, const World& world) {
    // The client credits the slot that it was shown, also when midnight came between.
    std::optional<std::int64_t> index = heldDailyIndex(turn);
    if (!index) {
        index = dueDailyIndex(turn, world);
    }
    if (!index) {
        fail("No daily reward is due today.");
    }
    const Value& daily = world.sideFeatures["daily"];
    if (*index >= static_cast<std::int64_t>(daily.size())) {
        fail("The daily run has no slot {}.", *index + 1);
    }
    const Value& reward = daily.at(static_cast<std::size_t>(*index));
    const std::string id = reward["id"].asText();
    const double amount = numberOf(reward["amount"]);
    if (id == ObjectType::WHISTLE) {
        addWhistles(turn, world, amount);
    } else if (id == ObjectType::XP) {
        addXp(turn, world, amount);
    } else {
        changeMaterial(turn, world, id, amount);
    }
    const Value calendar = calendarOf(turn);
    calendar.set("daily_taken_day", dayOf(turn));
    calendar.set("daily_index", *index);
    turn.addResult(ModuleName::DAILY_REWARD, Value::map({{"update", Value::map({{"daily_reward", "OK"}})}}));
}

void collectTimedReward(const Turn& turn) {
    const Value held = turn.sections[TIMED_SECTION];
    if (!held.isMap() || !held["reward"].isMap()) {
        fail("The player holds no timed reward.");
    }
    if (turn.timeMs < wholeNumber(held["available_time"]) * MS - EARLY_COLLECT_MS) {
        fail("The timed reward is not ready yet.");
    }
    const Value& reward = held["reward"];
    const std::string type = reward["object_def_type"].asText();
    const std::string id = reward["object_def_id"].asText();
    const std::int64_t amount = wholeNumber(reward["amount"]);
    changeStored(turn, type, id, amount, amount);
    addStoredForGems(turn, type, id, amount);
    // Gone, so that no later start shows a reward that was collected.
    turn.sections.remove(TIMED_SECTION);
}

void whatsNewInfo(const Turn& turn) {
    turn.addResult(ModuleName::WHATS_NEW, Value::map({{"get_info", sectionOf(turn, WHATS_NEW_SECTION)}}));
}

void whatsNewSeen(const Turn& turn) {
    sectionOf(turn, WHATS_NEW_SECTION).set("items", "");
}

Value rateBoxOf(const Turn& turn) {
    const Value calendar = calendarOf(turn);
    if (!calendar["rate_box"].isMap()) {
        calendar.set("rate_box", Value::map({{"next_state", "default"}}));
    }
    return calendar["rate_box"];
}

/// The gift of the setting "rate_box_reward", when it is a material.
void grantRateBoxGift(const Turn& turn, const World& world) {
    const auto setting = world.definitions->get<game::GameSettingDefinition>(game::GameSettingId::RATE_BOX_REWARD);
    if (!setting) {
        return;
    }
    const Value gift = parseJson(setting->valueString());
    if (gift["object_def_type"] == Value(ObjectType::MATERIAL)) {
        changeMaterial(turn, world, gift["object_def_id"].asText(), numberOf(gift["amount"]));
    }
}

void answerRateBox(const Turn& turn, const World& world) {
    const std::string state = textParam(turn.params, "state");
    const std::string action = textParam(turn.params, "action");
    if (std::ranges::find(RATE_BOX_STATES, state) == RATE_BOX_STATES.end()) {
        fail("The rate box has no state \"{}\".", state);
    }
    if (std::ranges::find(RATE_BOX_ACTIONS, action) == RATE_BOX_ACTIONS.end()) {
        fail("The rate box has no answer \"{}\".", action);
    }
    const Value box = rateBoxOf(turn);
    if (action == "collect" && state == "gift") {
        if (box["gift_given"] != Value(true)) {
            grantRateBoxGift(turn, world);
            box.set("gift_given", true);
        }
        box.set("next_state", "rate");
    } else if (action == "rate" || action == "dont_ask_again") {
        box.set("done", true);
    }
}

/// Whether a local train is at the station: standing there, or home from a trip back or a cancel.
bool isLocalTrainHome(const Value& train, double nowS) {
    const Value& state = train["state"];
    if (state == Value(game::TrainState::LOCAL_AT_STATION)) {
        return true;
    }
    const bool homeward =
        state == Value(game::TrainState::LOCAL_TO_STATION) || state == Value(game::TrainState::LOCAL_CANCELLED);
    return homeward && numberOf(train["arrival"]) <= nowS;
}

/// True when the player has local trains, none of them is home, and the last left long enough ago.
bool localTrainsAwayAWhile(const Turn& turn) {
    std::optional<double> lastDepartureS;
    const double nowS = static_cast<double>(turn.timeMs) / MS;
    for (const auto& [id, train] : turn.sections["train"].entries()) {
        if (train["train_type"] != Value(game::TrainType::LOCAL)) {
            continue;
        }
        if (isLocalTrainHome(train, nowS)) {
            return false;
        }
        lastDepartureS = std::max(lastDepartureS.value_or(0), numberOf(train["departure"]));
    }
    return lastDepartureS &&
           static_cast<double>(turn.timeMs - RATE_BOX_QUIET_MS) >= *lastDepartureS * static_cast<double>(MS);
}

void askForRating(const Turn& turn) {
    if (!isFirstDayOver(turn)) {
        return;
    }
    const Value box = rateBoxOf(turn);
    if (box["done"] == Value(true) || box["asked_day"] == Value(dayOf(turn)) || !localTrainsAwayAWhile(turn)) {
        return;
    }
    box.set("asked_day", dayOf(turn));
    turn.addResult(ModuleName::NOTIFICATION,
                   Value::map({{"rate_box_request", Value::map({{"state", box["next_state"]}})}}));
}

} // namespace

void addSideFeatureRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "daily_reward/update", [world](const Turn& turn) { takeDailyReward(turn, *world); });
    addRule(rules, "timed_reward/add_to_storage", collectTimedReward);
    addRule(rules, "whats_new/get_info", whatsNewInfo);
    addRule(rules, "player/whats_new_seen", whatsNewSeen);
    addRule(rules, "notification/rate_box_response", [world](const Turn& turn) { answerRateBox(turn, *world); });
}

/// The news box names this server's news page. The server does not learn when the page was read, so it gives no
/// unread count (-1), and never pushes the page on the player.
void giveNews(const Turn& turn, const World& world) {
    const std::string url = world.origin + "/news";
    if (turn.sections[NEWS_SECTION]["url"] != Value(url)) {
        turn.sections.set(NEWS_SECTION, Value::map({{"url", url}, {"unread_count", -1}, {"force_popup", false}}));
    }
}

void giveWhatsNewAgain(const Turn& turn, const World& world) {
    const Value& lists = world.sideFeatures["whats_new"];
    if (!lists.isList() || lists.size() == 0) {
        throw Exception("The content has no news for the shop");
    }
    const std::int64_t nextMidnightS = (dayOf(turn) + 1) * DAY_S;
    turn.sections.set(WHATS_NEW_SECTION, Value::map({{"items", lists.at(0)}, {"next_time", nextMidnightS}}));
    turn.addResult(ModuleName::WHATS_NEW, Value::map({{"get_info", turn.sections[WHATS_NEW_SECTION]}}));
}

void startSideFeatureDay(const Turn& turn, const World& world) {
    giveNews(turn, world);
    startDay(turn, world);
    calendarOf(turn).set("daily_offered", false);
}

void addSideFeatureUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world) {
    upkeep.push_back({
        .before =
            [world](const UpkeepTurn& around) {
                const NewDay day = startDay(around.turn, *world);
                return Value::map({{"timed", day.timedReward}, {"whats_new", day.whatsNew}});
            },
        .afterLevels =
            [world](const UpkeepTurn& around, const Value& day) {
                const Turn& turn = around.turn;
                offerDailyReward(turn, *world);
                if (day["timed"] == Value(true) && turn.sections[TIMED_SECTION].isMap()) {
                    turn.addResult(ModuleName::TIMED_REWARD, Value::map({{"trigger", turn.sections[TIMED_SECTION]}}));
                }
                if (day["whats_new"] == Value(true)) {
                    turn.addResult(ModuleName::WHATS_NEW, Value::map({{"get_info", turn.sections[WHATS_NEW_SECTION]}}));
                }
                askForRating(turn);
            },
    });
}

} // namespace duzeva::devserver
