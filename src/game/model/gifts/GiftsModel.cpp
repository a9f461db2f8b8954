/*
 * Keeps the received gifts in two structures that share the same objects: a list for order and a
 * map for lookup by key. Whatever adds or removes a gift has to change both. Changes are announced
 * through the context, so listeners read the new state from the model when the event arrives. The
 * static helpers keep no state and work out sending delays, level locks and the gifts of a weekday
 * from their arguments and the game settings.
 */
#include "game/model/gifts/GiftsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/GiftDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {
namespace {

constexpr double ONE_DAY_MS = 86'400'000;

// A time of 0 or less means nothing was sent. With a setting of 60, a gift sent at 100,000 counts
// until just before 160,000. Multiplying by 1000.0 keeps the product out of int range limits.
bool sentWithin(double sentMs, double currentTimeMs, const char* settingSeconds) {
    const int seconds = StaticContext::getGameSettingsDefinitions()->getSettingInt(settingSeconds);
    return sentMs > 0 && currentTimeMs - sentMs < seconds * 1000.0;
}

} // namespace

using core::ReflectUtil::getBoolField;
using core::ReflectUtil::getFloatField;
using core::ReflectUtil::getIntField;
using core::ReflectUtil::getTextField;

// Any status other than "new" counts as already viewed.
GiftVO::GiftVO(const Value& data)
    : _giftId(getTextField(data, "gift_id")),
      _friendId(getTextField(data, "friend_id")),
      _when(getFloatField(data, "sent_time")),
      _objectDefinitionType(getTextField(data, "object_def_type")),
      _objectDefinitionId(getTextField(data, "object_def_id")),
      _giftCount(getIntField(data, "object_def_amount")),
      _isNew(getTextField(data, "status") == "new"),
      _canResend(getBoolField(data, "can_resend")) {}

// Both parts must match, since the id is only looked at together with its type. batchRemoveGifts
// relies on this to decide what stays.
bool GiftVO::isGemGift() const {
    return _objectDefinitionType == ObjectType::MATERIAL && _objectDefinitionId == MaterialId::GEM;
}

bool GiftVO::canBePlaced() const {
    return _objectDefinitionType == ObjectType::FLAG || _objectDefinitionType == ObjectType::BUILDING;
}

// The context is injected, and dispatch() uses it unchecked, so injection must come before
// initialize().
void GiftsModel::describe(ClassBuilder<GiftsModel>& c) {
    c.path("duzeva.game.model.gifts.GiftsModel").inject(&GiftsModel::_context);
}

void GiftsModel::initialize(const Value& initializeData) {
    _key2Gift.clear();
    _giftBoxCapacity = -1;
    if (initializeData.isNull()) {
        core::Logger::getLogger(classOf<GiftsModel>())->warn("No gifts data.");
    }
    // Null data gets here too: addGifts takes it as no records and still announces the box.
    addGifts(initializeData);
}

// The result has one entry for each gift added, so a friend who sent two gifts appears twice. The
// event goes out even when nothing was added.
std::vector<std::string> GiftsModel::addGifts(const Value& rawData) {
    std::vector<std::string> friendIds;
    const std::vector<std::string> names =
        rawData.isNull() ? std::vector<std::string>{} : core::ReflectUtil::getFields(rawData);
    for (const std::string& name : names) {
        const auto gift = make<GiftVO>(core::ReflectUtil::getField(rawData, name));
        // A gift without an id could never be taken out of the box again.
        if (gift->key().empty() || _key2Gift.contains(gift->key())) {
            continue;
        }
        // New gifts go to the end without sorting, so the box is oldest first only if the records
        // come in that order.
        _key2Gift[gift->key()] = gift;
        _giftBox.push_back(gift);
        friendIds.push_back(gift->friendId());
    }
    dispatch(GiftModelEvent::GIFT_BOX_UPDATED);
    return friendIds;
}

Ref<GiftVO> GiftsModel::getGift(const std::string& giftKey) const {
    const auto found = _key2Gift.find(giftKey);
    return found == _key2Gift.end() ? nullptr : found->second;
}

// GIFT_CONSUMED is sent even for a key that is not in the box.
void GiftsModel::removeGift(const std::string& giftKey) {
    if (const auto found = _key2Gift.find(giftKey); found != _key2Gift.end()) {
        // Copied because erasing the map entry invalidates the iterator, and the gift is still
        // needed to find its place in the list.
        const Ref<GiftVO> gift = found->second;
        _key2Gift.erase(found);
        if (const auto at = std::ranges::find(_giftBox, gift); at != _giftBox.end()) {
            _giftBox.erase(at);
        }
    }
    dispatch(GiftModelEvent::GIFT_CONSUMED, giftKey);
}

void GiftsModel::updateGiftBoxEvent() {
    dispatch(GiftModelEvent::GIFT_BOX_UPDATED);
}

int GiftsModel::newGiftsCount() const {
    return static_cast<int>(std::ranges::count_if(_giftBox, [](const Ref<GiftVO>& gift) { return gift->isNew(); }));
}

// The map shares these objects, so getGift() sees the change as well.
void GiftsModel::markAllViewed() {
    for (const Ref<GiftVO>& gift : _giftBox) {
        gift->setIsNew(false);
    }
    dispatch(GiftModelEvent::GIFT_BOX_UPDATED);
}

void GiftsModel::setGiftBoxCapacity(int value) {
    _giftBoxCapacity = value;
    dispatch(GiftModelEvent::GIFT_BOX_CAPACITY_CHANGE);
}

// Sends one update for the whole batch, no GIFT_CONSUMED, and nothing at all if only gems were
// there.
GiftsModel::Gifts GiftsModel::batchRemoveGifts() {
    Gifts removed;
    // Going backwards, an erase shifts only places already visited. A box of A, gem, B returns B,
    // A and keeps the gem. The test comes before the decrement takes effect, so the unsigned index
    // ends properly on an empty box.
    for (std::size_t index = _giftBox.size(); index-- > 0;) {
        const Ref<GiftVO> gift = _giftBox[index];
        if (gift->isGemGift()) {
            continue;
        }
        removed.push_back(gift);
        _key2Gift.erase(gift->key());
        _giftBox.erase(_giftBox.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (!removed.empty()) {
        dispatch(GiftModelEvent::GIFT_BOX_UPDATED);
    }
    return removed;
}

// Adds up amounts, not gifts: a building of 2, a flag of 1 and a material of 50 give 3.
int GiftsModel::storageGiftsAmount() const {
    int amount = 0;
    for (const Ref<GiftVO>& gift : _giftBox) {
        if (gift->objectDefinitionType() != ObjectType::MATERIAL) {
            amount += gift->giftCount();
        }
    }
    return amount;
}

// Setting the same limit again is silent, unlike the capacity, which is announced on every call.
void GiftsModel::setSendGiftsLimit(int value) {
    if (value == _sendGiftsLimit) {
        return;
    }
    _sendGiftsLimit = value;
    dispatch(GiftModelEvent::GIFTS_SEND_LIMIT_CHANGED);
}

// Exactly one day still counts here, whereas the checks in sentWithin stop at the limit itself.
bool GiftsModel::isSender(const FriendVO& friendVO, double currentTimeMs) {
    return friendVO.lastReceivedGiftMs >= 1 && currentTimeMs - friendVO.lastReceivedGiftMs <= ONE_DAY_MS;
}

bool GiftsModel::hasRecentSend(const FriendVO& friendVO, double currentTimeMs) {
    return sentWithin(friendVO.lastGiftSentMs, currentTimeMs, GameSettingId::GIFT_SEND_DELAY);
}

bool GiftsModel::isFriendBlocked(const FriendVO& friendVO, double currentTimeMs) {
    return sentWithin(friendVO.lastGiftSentMs, currentTimeMs, GameSettingId::GIFT_FRIEND_EXCLUDE_TIME);
}

// A material of the player's own level is open; only a higher one is locked.
bool GiftsModel::isLocked(const Definition& definition, const IPlayerModel& playerModel) {
    if (definition.objectTypeId() != ObjectType::MATERIAL) {
        return false;
    }
    const auto* material = dynamic_cast<const MaterialDefinition*>(&definition);
    return material && material->level() > playerModel.getLevel();
}

int GiftsModel::giftDay(double serverTimeMs, double utcOffsetMs) {
    // 1970-01-01 was a Thursday, day 4.
    constexpr int THURSDAY = 3;
    // Rounds down rather than towards zero, so a time shortly before 1970 falls on day -1, not day
    // 0.
    const auto days = static_cast<long long>(std::floor((serverTimeMs + utcOffsetMs) / ONE_DAY_MS));
    // The extra + 7 and % 7 keep the remainder from being negative. Day 0 gives 3 and so returns
    // 4; day -4 gives -1, then 6, and returns 7, a Sunday.
    const long long sinceMonday = ((days + THURSDAY) % 7 + 7) % 7;
    return static_cast<int>(sinceMonday) + 1;
}

// `day` uses the numbering of giftDay(), 1 to 7.
std::vector<Ref<GiftDefinition>> GiftsModel::giftsOfDay(const IDefinitionsDatabase& definitions, int day) {
    std::vector<Ref<GiftDefinition>> offered;
    for (const Ref<GiftDefinition>& gift : definitions.getAll<GiftDefinition>()) {
        if (gift->day() == day && gift->isEnabled()) {
            offered.push_back(gift);
        }
    }
    return offered;
}

void GiftsModel::dispatch(std::string_view type, std::string giftKey) {
    _context->dispatch(make<GiftModelEvent>(type, std::move(giftKey)));
}

} // namespace duzeva::game
