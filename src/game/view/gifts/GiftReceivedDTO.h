#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class Definition;
class FriendVO;
class GiftBoxDefinition;
class GiftVO;

/// One row of the gift box: the gift, its sender, and what the row shows of the gifted object.
class GiftReceivedDTO final : public virtual Object {
public:
    /// `friendVO` is null when the sender is not one of the player's friends, `objectDefinition` when the definitions
    /// lack the gifted object.
    GiftReceivedDTO(Ref<GiftVO> gift, Ref<FriendVO> friendVO, Ref<Definition> objectDefinition);

    const Ref<GiftVO>& gift() const { return _gift; }
    const Ref<FriendVO>& friendVO() const { return _friend; }
    const Ref<GiftBoxDefinition>& item() const { return _item; }

private:
    Ref<GiftVO> _gift;
    Ref<FriendVO> _friend;
    Ref<GiftBoxDefinition> _item;
};

} // namespace duzeva::game
