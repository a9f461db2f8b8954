#pragma once

#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"

#include <map>
#include <string>

namespace duzeva::ui {
class IBaseControl;
}

namespace duzeva::game {

class IPlayerModel;

/// Which features the player's level has opened. A feature that the server's table does not name is always open.
class GameComponents final : public virtual Object {
public:
    static constexpr int STATE_HIDE = 0;
    static constexpr int STATE_LOCK = 1;
    static constexpr int STATE_SHOW = 2;

    static constexpr const char* NPC = "NPC";
    static constexpr const char* WHISTLES = "whistles";
    static constexpr const char* SHOP = "shop";
    static constexpr const char* FRIEND_PANEL = "friend_panel";
    static constexpr const char* FLAGS = "flags";
    static constexpr const char* GIFTS = "gifts";
    static constexpr const char* ACHIEVEMENTS = "achievements";
    static constexpr const char* CONTRACTORS = "contractors";
    static constexpr const char* SO = "SO";
    static constexpr const char* MATERIALS = "materials";
    static constexpr const char* MUSEUM = "museum";
    static constexpr const char* STORAGE = "storage";
    static constexpr const char* BUILDABLES_LOCK = "buildables_lock";
    static constexpr const char* TRAINS_MANAGER = "trains_manager";
    static constexpr const char* PASSENGERS = "passengers";
    static constexpr const char* DEPOT = "depot";
    static constexpr const char* LEADERBOARDS = "leaderboards";

    /// That of the running game; null before its start-up has made it, and after its end.
    static inline Ref<GameComponents> instance;

    static void describe(ClassBuilder<GameComponents>& c);

    /// Reads the table of `instance` from the game settings. Later changes of the setting wait for the next start.
    static void init();
    void destroy();

    /// The level at which a feature opens.
    int getStateLevel(const std::string& featureId) const;
    int getFeatureState(const std::string& featureId) const;

    /// Hides or locks the button of a closed feature. Only with `manualMode` is that of an open one shown and enabled.
    void updateButtonZentile(const std::string& featureId, ui::IBaseControl* button, bool manualMode = false) const;

private:
    struct FeatureData {
        int level = 0;
        /// The state below that level.
        int state = STATE_SHOW;
    };

    Ref<IPlayerModel> _playerModel;
    std::map<std::string, FeatureData> _features;
};

} // namespace duzeva::game
