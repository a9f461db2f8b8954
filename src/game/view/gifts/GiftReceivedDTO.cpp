/*
 * Joins a gift, its sender and the gifted object into one row; the definition, null included, is
 * wrapped in a new GiftBoxDefinition.
 */
#include "game/view/gifts/GiftReceivedDTO.h"

#include "game/core/definitions/Definition.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/view/gifts/GiftBoxDefinition.h"

namespace duzeva::game {

GiftReceivedDTO::GiftReceivedDTO(Ref<GiftVO> gift, Ref<FriendVO> friendVO, Ref<Definition> objectDefinition)
    : _gift(std::move(gift)),
      _friend(std::move(friendVO)),
      _item(make<GiftBoxDefinition>(std::move(objectDefinition))) {}

} // namespace duzeva::game
