/*
 * Copies a post's five texts out of the server's data, whose keys mostly differ from the fields
 * they fill, such as "caption" for `contentTitle`.
 */
#include "game/model/social/ShareData.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

using core::ReflectUtil::getTextField;

ShareStoryData::ShareStoryData(const Value& data)
    : contentTitle(getTextField(data, "caption")),
      contentDescription(getTextField(data, "description")),
      imageUrl(getTextField(data, "img_url")),
      contentUrl(getTextField(data, "action_url")),
      ref(getTextField(data, "ref")) {}

} // namespace duzeva::game
