#pragma once

#include "core/tasks/ITask.h"

#include <string>
#include <vector>

namespace duzeva::game {

class GiftVO;

/// A task about one gift in the gift box.
class GiftTask : public core::ITask {
public:
    GiftTask(std::string giftId, std::string friendId) : _giftId(std::move(giftId)), _friendId(std::move(friendId)) {}

    std::string module() const override;
    std::string action() const override { return {}; }
    /// "friend_id" and "gift_id".
    Value params() const override;

protected:
    std::string _giftId;
    std::string _friendId;
};

/// Takes one gift from the box; the friend is its sender.
class AcceptGiftTask : public GiftTask {
public:
    using GiftTask::GiftTask;

    std::string action() const override { return "accept_gift"; }
};

/// Takes a flag or a building from the box and places it in a station.
class PlaceGiftTask final : public AcceptGiftTask {
public:
    /// Not placed yet: position 0, no station and no object.
    static Ref<PlaceGiftTask> createPlaceGift(const GiftVO& gift);

    using AcceptGiftTask::AcceptGiftTask;

    /// `y` is the index of the build plane, `zPlane` the order within it.
    PlaceGiftTask* setPosition(std::string stationId, int x, int y, int zPlane, std::string objectId);

    Value params() const override;

private:
    std::string _stationId;
    int _x = 0;
    int _y = 0;
    int _zPlane = 0;
    std::string _objectId;
};

/// Throws one gift away.
class RejectGiftTask final : public GiftTask {
public:
    using GiftTask::GiftTask;

    std::string action() const override { return "reject_gift"; }
};

/// Passes a gift of gems on; the friend is the new receiver.
class SendGemsGiftTask final : public GiftTask {
public:
    using GiftTask::GiftTask;

    std::string action() const override { return "send_gems"; }
};

/// Takes several gifts from the box at once.
class AcceptGiftsTask final : public core::ITask {
public:
    explicit AcceptGiftsTask(std::vector<std::string> giftIds) : _giftIds(std::move(giftIds)) {}

    std::string module() const override;
    std::string action() const override { return "accept_list"; }
    Value params() const override;

private:
    std::vector<std::string> _giftIds;
};

/// The player has seen the new gifts.
class MarkGiftsViewedTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "view"; }
    Value params() const override { return {}; }
};

/// Sends one kind of gift to several friends.
class SendGiftTask final : public core::ITask {
public:
    SendGiftTask(std::string giftDefId, std::vector<std::string> friendList)
        : _giftDefId(std::move(giftDefId)), _friendList(std::move(friendList)) {}

    std::string module() const override;
    std::string action() const override { return "send_gift"; }
    Value params() const override;

private:
    std::string _giftDefId;
    std::vector<std::string> _friendList;
};

} // namespace duzeva::game
