/*
 * Decides from the player's level whether a feature is shown, locked or hidden, and applies that
 * to its button. `init` fills the table once; the level is read afresh on each query, so a feature
 * opens without reloading.
 */
#include "game/model/player/GameComponents.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/model/gui/INotificationButton.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "ui/base/IBaseControl.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

void GameComponents::describe(ClassBuilder<GameComponents>& c) {
    c.inject(&GameComponents::_playerModel).preDestroy(&GameComponents::destroy);
}

void GameComponents::init() {
    // Works on `instance`, which must be set by now. Clearing first means that a setting which is
    // no list leaves every feature open.
    instance->_features.clear();
    const Value table = StaticContext::getGameSettingsDefinitions()->getSettingJSON(GameSettingId::GAME_COMPONENTS);
    if (!table.isList()) {
        return;
    }
    for (const Value& entry : table.items()) {
        const std::string name = ReflectUtil::getTextField(entry, "name");
        // If a name occurs twice, the later entry wins.
        instance->_features[name] = {ReflectUtil::getIntField(entry, "level"),
                                     ReflectUtil::getIntField(entry, "state")};
    }
}

void GameComponents::destroy() {
    // A newer object may already have taken the place, and must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

int GameComponents::getStateLevel(const std::string& featureId) const {
    const auto feature = _features.find(featureId);
    return feature == _features.end() ? 0 : feature->second.level;
}

int GameComponents::getFeatureState(const std::string& featureId) const {
    const auto feature = _features.find(featureId);
    // With level 5 and `STATE_LOCK`, a player at level 4 gets the lock and one at level 5 gets
    // `STATE_SHOW`.
    if (feature != _features.end() && _playerModel->getLevel() < feature->second.level) {
        return feature->second.state;
    }
    return STATE_SHOW;
}

void GameComponents::updateButtonZentile(const std::string& featureId, ui::IBaseControl* button,
                                         bool manualMode) const {
    const int state = getFeatureState(featureId);
    if (state == STATE_HIDE) {
        button->setVisible(false);
        return;
    }
    if (state == STATE_LOCK) {
        button->setEnabled(false);
    } else if (manualMode) {
        button->setVisible(true);
        button->setEnabled(true);
    }
    // A hidden button has returned above, so its badge is left as it was.
    if (const auto badged = as<INotificationButton>(button)) {
        badged->setShowNotification(state != STATE_LOCK);
    }
}

} // namespace duzeva::game
