#pragma once

namespace duzeva::game {

/// Portraits among those of the contractors.
struct PictureDataCommonId {
    /// The built-in friend.
    static constexpr const char* AVATAR_BILL = "bill";
};

/// Pictures for `IResourcesContext::loadSkinGui`.
struct PictureDataGuiId {
    static constexpr const char* CY_SEND_BUTTON_BG_STATION = "cy-station";
    static constexpr const char* CY_SEND_BUTTON_BG_IT = "cy-it";
    static constexpr const char* CY_SEND_BUTTON_BG_DEPOT = "cy-depot";
    /// The ribbon over the timed present's picture.
    static constexpr const char* TIMED_REWARD_RIBBON = "timed-reward-ribbon";

    // The museum's halls, one for each era
    static constexpr const char* MUSEUM_STEAM = "museum-steam-locomotive";
    static constexpr const char* MUSEUM_DIESEL = "museum-diesel-locomotive";
    static constexpr const char* MUSEUM_ELECTRIC = "museum-electric-locomotive";
    static constexpr const char* MUSEUM_MAGLEV = "museum-maglev-locomotive";
    static constexpr const char* MUSEUM_HYPERLOOP = "museum-hyperloop-locomotive";

    // Behind a contractor's row in the contract list: a running contract, and one whose quest is done
    static constexpr const char* CONTRACT_BACKGROUND = "contract-background";
    static constexpr const char* CONTRACT_BACKGROUND_FINISHED = "contract-background-finished";
};

/// The signed contract that a contractor shows once all its contracts are fulfilled.
struct PictureDataContractId {
    static constexpr const char* PACTIO_RESOURCE_ID = "contr/pactio.png";
};

/// The pictures of offers.
struct PictureDataOfferId {
    // For `IResourcesContext::loadSkinBPack`
    static constexpr const char* CONTRACTOR_BP = "contractor-bp";
    static constexpr const char* CONTRACTOR_GUANO = "contractor-guano";
    static constexpr const char* SECONDARY_BACKGROUND_SKIN = "secondary-background-skin";

    // For `IResourcesContext::loadSkinGui`
    static constexpr const char* FLASH_OFFER_ZUVOD = "flash-offer-zuvod";
    static constexpr const char* FLASH_OFFER_RIBBON = "flash-offer-ribbon";
    static constexpr const char* FLASH_OFFER_GEMS = "flash-offer-gems";
    static constexpr const char* FLASH_OFFER_GEMS_BACKGROUND = "flash-offer-gems-background";
    static constexpr const char* LEVEL_UP_HEADER = "level-up-header";
};

} // namespace duzeva::game
