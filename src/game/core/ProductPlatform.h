#pragma once

namespace duzeva::game {

/// The stores, as bits of the masks that say where a package or a rewarded video is offered.
struct ProductPlatform {
    static constexpr int PORTAL = 1;
    static constexpr int FACEBOOK = 2;
    static constexpr int IOS = 4;
    static constexpr int GOOGLE = 8;
    static constexpr int AMAZON = 16;
    static constexpr int SAMSUNG = 64;
    static constexpr int _BROWSER = PORTAL;
};

} // namespace duzeva::game
