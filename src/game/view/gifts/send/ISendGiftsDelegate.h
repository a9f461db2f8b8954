#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// What the send side of the gifts screen asks of the screen: its state, and the sends that the player decided on.
class ISendGiftsDelegate : public virtual Object {
public:
    /// The screen's state name.
    virtual std::string state() const = 0;
    virtual void setState(const std::string& value) = 0;
    /// The gift of the day goes to these friends.
    virtual void onSendGift(const std::string& giftDefId, const std::vector<std::string>& friendIds) = 0;
    /// The gift from the box that is being passed on goes to this friend.
    virtual void onResendGift(const std::string& giftKey, const std::string& friendId) = 0;
};

} // namespace duzeva::game
