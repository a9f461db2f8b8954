#pragma once

#include "core/context/DispatcherEvent.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Value.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class Definition;
class FriendVO;
class GiftDefinition;
class IDefinitionsDatabase;
class IPlayerModel;

/// The gift box changed, or one of its limits.
class GiftModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* GIFTS_SEND_LIMIT_CHANGED = "GiftModelEvent.GIFTS_SEND_LIMIT_CHANGED";
    static constexpr const char* GIFT_BOX_CAPACITY_CHANGE = "GiftModelEvent.GIFT_BOX_CAPACITY_CHANGE";
    static constexpr const char* GIFT_BOX_UPDATED = "GiftModelEvent.GIFT_BOX_UPDATED";
    static constexpr const char* GIFT_CONSUMED = "GiftModelEvent.GIFT_CONSUMED";

    explicit GiftModelEvent(std::string_view type, std::string giftKey = {})
        : DispatcherEvent(type), giftKey(std::move(giftKey)) {}

    /// The gift that left the box, for `GIFT_CONSUMED`.
    std::string giftKey;
};

/// A gift that a friend sent, waiting in the player's gift box.
class GiftVO final : public virtual Object {
public:
    explicit GiftVO(const Value& data);

    bool isGemGift() const;
    /// Flags and buildings go from the box straight into a station.
    bool canBePlaced() const;
    const std::string& friendId() const { return _friendId; }
    const std::string& giftId() const { return _giftId; }
    /// The send time as the server gives it; only compared with that of other gifts.
    double when() const { return _when; }
    const std::string& objectDefinitionId() const { return _objectDefinitionId; }
    const std::string& objectDefinitionType() const { return _objectDefinitionType; }
    int giftCount() const { return _giftCount; }
    bool isNew() const { return _isNew; }
    void setIsNew(bool value) { _isNew = value; }
    const std::string& key() const { return _giftId; }
    /// The server lets the player pass it on to another friend.
    bool canResend() const { return _canResend; }

private:
    std::string _giftId;
    std::string _friendId;
    double _when = 0;
    std::string _objectDefinitionType;
    std::string _objectDefinitionId;
    int _giftCount = 0;
    bool _isNew = false;
    bool _canResend = false;
};

/// The gift box: the gifts that friends have sent, oldest first, and how many gifts the player may keep and send.
class GiftsModel final : public virtual Object {
public:
    using Gifts = std::vector<Ref<GiftVO>>;

    static void describe(ClassBuilder<GiftsModel>& c);

    /// Once a game, with the "gift" section; null gives an empty box.
    void initialize(const Value& initializeData);
    /// Adds the gifts of an object or a list that the box lacks; gives their senders, in order.
    std::vector<std::string> addGifts(const Value& rawData);
    /// Null when absent.
    Ref<GiftVO> getGift(const std::string& giftKey) const;
    void removeGift(const std::string& giftKey);
    void updateGiftBoxEvent();
    /// Oldest first.
    const Gifts& giftBoxContent() const { return _giftBox; }
    int newGiftsCount() const;
    void markAllViewed();
    int giftBoxCapacity() const { return _giftBoxCapacity; }
    void setGiftBoxCapacity(int value);
    /// Removes every gift but the gems; gives those removed, newest first.
    Gifts batchRemoveGifts();
    /// The storage places that accepting every gift but the materials would take.
    int storageGiftsAmount() const;
    int sendGiftsLimit() const { return _sendGiftsLimit; }
    void setSendGiftsLimit(int value);
    int giftCount() const { return static_cast<int>(_giftBox.size()); }

    /// The friend sent the player a gift within the last day.
    static bool isSender(const FriendVO& friendVO, double currentTimeMs);
    /// The player sent the friend a gift within the send delay.
    static bool hasRecentSend(const FriendVO& friendVO, double currentTimeMs);
    /// The friend is excluded from gifts for a while after the player sent one.
    static bool isFriendBlocked(const FriendVO& friendVO, double currentTimeMs);
    /// A material above the player's level.
    static bool isLocked(const Definition& definition, const IPlayerModel& playerModel);
    /// The day of the week whose gifts are offered, from 1 for Monday to 7 for Sunday, in the local time of a zone
    /// `utcOffsetMs` ahead of UTC.
    static int giftDay(double serverTimeMs, double utcOffsetMs);
    /// The enabled gifts of that day, in the definitions' order; none when there are no gift definitions.
    static std::vector<Ref<GiftDefinition>> giftsOfDay(const IDefinitionsDatabase& definitions, int day);

private:
    void dispatch(std::string_view type, std::string giftKey = {});

    Ref<core::IApplicationContext> _context;
    Gifts _giftBox;
    std::map<std::string, Ref<GiftVO>> _key2Gift;
    int _giftBoxCapacity = 0;
    int _sendGiftsLimit = 0;
};

} // namespace duzeva::game
