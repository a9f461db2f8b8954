/*
 * Fills the news state once from the given data; afterwards only the unread count can change,
 * through `setReadCount`.
 */
#include "game/model/player/MessagesData.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

MessagesData::MessagesData(const Value& data)
    : _webUrl(core::ReflectUtil::getTextField(data, "url")),
      _unreadCount(core::ReflectUtil::getIntField(data, "unread_count")),
      _isForced(core::ReflectUtil::getBoolField(data, "force_popup", false)) {}

} // namespace duzeva::game
