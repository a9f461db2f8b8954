/*
 * Copies the login profile into fields that no method changes. The starting level and gems stay as
 * text and do not follow later progress, which `DuzevaPlayerVO` holds.
 */
#include "game/model/player/Player.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

using core::ReflectUtil::getTextField;

Player::Player(const Value& data)
    : _firstName(getTextField(data, "first_name")),
      _lastName(getTextField(data, "last_name")),
      _facebookId(getTextField(data, "facebook_id", false)),
      _quillId(getTextField(data, "quill_id", false)),
      _locale(getTextField(data, "locale")),
      _startLevel(getTextField(data, "level")),
      _startGems(getTextField(data, "gems")),
      _countryQPY(getTextField(data, "country")) {}

} // namespace duzeva::game
