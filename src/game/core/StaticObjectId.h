#pragma once

namespace duzeva::game {

/// The ids under which the static data files are kept once they are loaded.
struct StaticObjectId {
    static constexpr const char* STORAGE_PLAYER = "storage_player";
    static constexpr const char* STORAGE_CONTRACTOR = "storage_contractor";
    static constexpr const char* STORAGE_CONSTRUCTION_YARD = "storage_construction_yard";
    static constexpr const char* ACHIEVEMENT_PLAYER = "achievement_player";
    static constexpr const char* SHOP_PLAYER = "shop_player";
    static constexpr const char* SHOP_CONTRACTOR = "shop_contractor";
    static constexpr const char* ANIMATION_LOCATION = "animation_location";
    static constexpr const char* CLIENT_CONFIG = "client_config";
};

} // namespace duzeva::game
