#pragma once

#include <string>

namespace duzeva::game {

/// Opens the game's page in the platform's store.
struct DuzevaRateBox {
    /// The page for one of `Config`'s platform keys; the game's web page where there is no store.
    static std::string getUrl(const std::string& platform);
    /// The App Store's review page, in the form that this version of the operating system knows.
    static std::string getAppleStoreURL();

    static void openAppStoreForUpdate();
    static void openAppStoreForRating();
};

} // namespace duzeva::game
