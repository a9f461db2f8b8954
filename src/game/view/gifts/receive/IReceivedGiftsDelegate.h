#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The actions that the gift box hands to the screen. They are compared as texts, never dispatched.
struct GiftBoxAction {
    static constexpr const char* ACCEPT_GIFT = "GiftsViewEvent.ACCEPT_GIFT";
    static constexpr const char* REJECT_GIFT = "GiftsViewEvent.REJECT_GIFT";
    static constexpr const char* ACCEPT_ALL = "GiftBoxViewEvent.ACCEPT_ALL";
};

/// What the gift box and its rows ask of the gifts screen.
class IReceivedGiftsDelegate : public virtual Object {
public:
    /// One of `GiftBoxAction`; the key is empty for accepting all.
    virtual void onGiftBoxAction(const std::string& action, const std::string& giftKey) = 0;
    /// The player wants to pass the gems of that gift on to a friend.
    virtual void onGiftBoxResend(const std::string& giftKey) = 0;
};

} // namespace duzeva::game
