/*
 * Builds the module name and the parameters of the gift tasks; the action names sit in the class
 * declarations. A task about one gift gets its two ids from the base class, and the placing task
 * adds the position to that same map. The tasks that carry lists turn their string vectors into
 * list values.
 */
#include "game/controller/gifts/GiftTasks.h"

#include "game/core/ModuleName.h"
#include "game/model/gifts/GiftsModel.h"

namespace duzeva::game {
namespace {

Value textList(const std::vector<std::string>& texts) {
    const Value list = Value::list();
    for (const std::string& text : texts) {
        list.push(text);
    }
    return list;
}

// Empty text becomes a default Value, so a task without a station or object still carries both
// keys.
Value optionalText(const std::string& text) {
    return text.empty() ? Value() : Value(text);
}

} // namespace

std::string GiftTask::module() const {
    return ModuleName::GIFT;
}

Value GiftTask::params() const {
    return Value::map({{"friend_id", _friendId}, {"gift_id", _giftId}});
}

Ref<PlaceGiftTask> PlaceGiftTask::createPlaceGift(const GiftVO& gift) {
    return make<PlaceGiftTask>(gift.giftId(), gift.friendId());
}

// The returned pointer refers to this same task and owns nothing, so the caller's Ref has to keep
// the task alive.
PlaceGiftTask* PlaceGiftTask::setPosition(std::string stationId, int x, int y, int zPlane, std::string objectId) {
    _stationId = std::move(stationId);
    _x = x;
    _y = y;
    _zPlane = zPlane;
    _objectId = std::move(objectId);
    return this;
}

Value PlaceGiftTask::params() const {
    const Value params = GiftTask::params();
    params.set("stationId", optionalText(_stationId));
    params.set("x", _x);
    params.set("y", _y);
    params.set("z_plane", _zPlane);
    params.set("id", optionalText(_objectId));
    return params;
}

std::string AcceptGiftsTask::module() const {
    return ModuleName::GIFT;
}

Value AcceptGiftsTask::params() const {
    return Value::map({{"gift_ids", textList(_giftIds)}});
}

std::string MarkGiftsViewedTask::module() const {
    return ModuleName::GIFT;
}

std::string SendGiftTask::module() const {
    return ModuleName::GIFT;
}

Value SendGiftTask::params() const {
    return Value::map({{"gift_def_id", _giftDefId}, {"friend_ids", textList(_friendList)}});
}

} // namespace duzeva::game
