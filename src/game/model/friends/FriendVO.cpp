/*
 * Builds a friend from one server record and keeps the few values that are worked out rather than
 * copied. The constructor converts the gift times and parses the optional parts; afterwards
 * setInCustomList edits one bit of the list mask that isInCustomList reads.
 */
#include "game/model/friends/FriendVO.h"

#include "core/util/ReflectUtil.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/train/MaterialsAndXpLoad.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The two gift times arrive in seconds and are held in milliseconds, so 1500 becomes 1,500,000;
// the bonus train time keeps the server's unit. Compare the three only after converting.
FriendVO::FriendVO(std::string id, const Value& data)
    : lastTrainArrival(NO_TRAIN_ARRIVAL),
      lastGiftSentMs(ReflectUtil::getFloatField(data, "last_gift_sent", false) * 1000),
      lastReceivedGiftMs(ReflectUtil::getFloatField(data, "last_received_gift", false) * 1000),
      bonusTrainsBillPublishTime(ReflectUtil::getFloatField(data, "bonus_trains_bill_publish_time", false)),
      _id(std::move(id)),
      _firstName(ReflectUtil::getTextField(data, "first_name", false)),
      _lastName(ReflectUtil::getTextField(data, "last_name", false)),
      _facebookId(ReflectUtil::getTextField(data, "facebook_id", false)),
      _quillId(ReflectUtil::getTextField(data, "quill_id", false)),
      _level(ReflectUtil::getIntField(data, "level", false, 1)),
      _xp(ReflectUtil::getFloatField(data, "xp", false)),
      _isNew(ReflectUtil::getBoolField(data, "is_new", false)),
      _isMrBill(ReflectUtil::getBoolField(data, "is_mr_bill", false)),
      _hasTrain(ReflectUtil::getBoolField(data, "has_train", false)),
      _canWakeup(ReflectUtil::getBoolField(data, "can_wakeup", false)),
      _customListMask(ReflectUtil::getIntField(data, "custom_list_mask", false)) {
    // A set, so an era listed twice is held once.
    const Value eras = ReflectUtil::getArrayField(data, "eras", false);
    for (const Value& era : eras.items()) {
        _eras.insert(era.toText());
    }
    // Empty text skips the parser and leaves the spawn null.
    if (const std::string spawn = ReflectUtil::getTextField(data, "npc_spawn", false); !spawn.empty()) {
        _npcSpawn = MaterialsAndXpLoad::parseRawLoadObject(spawn);
    }
}

std::optional<std::string> FriendVO::contractorAvatarId() const {
    if (_isMrBill) {
        return PictureDataCommonId::AVATAR_BILL;
    }
    return std::nullopt;
}

// The enum value is used as the bit itself, not as its position. With mask 5, setting bit 2 gives
// 7 and clearing bit 4 gives 1.
void FriendVO::setInCustomList(FriendCustomListEnum list, bool value) {
    const int bit = static_cast<int>(list);
    _customListMask = value ? (_customListMask | bit) : (_customListMask & ~bit);
}

} // namespace duzeva::game
