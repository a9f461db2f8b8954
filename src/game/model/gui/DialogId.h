/*
 * Names the modal dialogs as text constants and gathers them in one array for code that must walk
 * them all. `IGUIService::showNewDialog` takes a `std::string`, so what arrives there is the text
 * and not the pointer. A new id needs three changes that go together: the constant, its entry in
 * `ALL` and the array's size. Too small a size does not compile, while too large a one compiles
 * and leaves null pointers at the end, from which no `std::string` may be built.
 */
#pragma once

#include <array>

namespace duzeva::game {

/// The ids of the modal dialogs, for `IGUIService::showNewDialog`.
struct DialogId {
    // These are pointers, so `==` between two of them compares addresses. Put one side into a
    // `std::string` or `std::string_view` to compare the text.
    static constexpr const char* ALERT = "ALERT";
    static constexpr const char* BUY_FOR_GEMS_CONFIRM = "BUY_FOR_GEMS_CONFIRM";
    static constexpr const char* SPEED_UP = "SPEED_UP";
    // Not the same text as the screen id `ScreenName::SPECIAL_TRAIN_RIDE_VIEW`: this one goes to
    // `showNewDialog`, that one to `showViewScreen`.
    static constexpr const char* SPECIAL_TRAIN_RIDE = "SPECIAL_TRAIN_RIDE";
    static constexpr const char* MYSTERY_DEPOT_BOX_PREVIEW = "MYSTERY_DEPOT_BOX_PREVIEW";
    static constexpr const char* MYSTERY_DEPOT_REWARD = "MYSTERY_DEPOT_REWARD";
    static constexpr const char* STORAGE_CAPACITY_REACHED = "STORAGE_CAPACITY_REACHED";
    static constexpr const char* SELL_BUILDABLE_FROM_STATION = "SELL_BUILDABLE_FROM_STATION";
    static constexpr const char* INCOMPLETE_TRAIN = "INCOMPLETE_TRAIN";
    static constexpr const char* MATERIAL_LIMIT_REACHED = "MATERIAL_LIMIT_REACHED";
    static constexpr const char* BOUGHT_PACKAGE_RECEIVED = "BOUGHT_PACKAGE_RECEIVED";
    static constexpr const char* FRIEND_SPAWN_COLLECT = "FRIEND_SPAWN_COLLECT";
    static constexpr const char* REMOVE_GIFT = "REMOVE_GIFT";
    static constexpr const char* LEVEL_INFO = "LEVEL_INFO";
    static constexpr const char* NOTIFICATIONS_INFO = "NOTIFICATIONS_INFO";
    static constexpr const char* SELL_MATERIAL = "SELL_MATERIAL";
    static constexpr const char* SELL_ITEM = "SELL_ITEM";
    static constexpr const char* BUY_MORE = "BUY_MORE";
    static constexpr const char* USE_WAGON = "USE_WAGON";
    // The text differs from the constant's name: `USE_ITEM` holds "USE_FLAG". Code that spells the
    // id by hand as "USE_ITEM" matches no entry of `ALL`, so pass the constant.
    static constexpr const char* USE_ITEM = "USE_FLAG";
    static constexpr const char* CONTRACTOR_EXPIRED = "CONTRACTOR_EXPIRED";
    // The `_DIALOG` ending belongs to the text in this id and the next two, while the other ids go
    // without it. It cannot be added or cut off by a general rule.
    static constexpr const char* BILLS_TRAIN_VIDEO_REWARD_DIALOG = "BILLS_TRAIN_VIDEO_REWARD_DIALOG";
    static constexpr const char* VIDEO_REWARD_DEBUG_DIALOG = "VIDEO_REWARD_DEBUG_DIALOG";
    static constexpr const char* ITEM_IN_USE_DIALOG = "ITEM_IN_USE_DIALOG";
    static constexpr const char* HYPERLOOP_REFIT_CONFIRM = "HYPERLOOP_REFIT_CONFIRM";
    static constexpr const char* MINI_GAME_RESULT = "MINI_GAME_RESULT";
    static constexpr const char* LOCATION_PICKER = "LOCATION_PICKER";
    static constexpr const char* EVENT_MATERIAL_INFO = "EVENT_MATERIAL_INFO";
    // `IGUIService::showProgressModalDialog` takes no id and shares a wait dialog that is already
    // on top, whereas `showNewDialog` is given an id and shows its dialog at once.
    static constexpr const char* PROGRESS_MODAL = "PROGRESS_MODAL";
    // The last of the 30 entries of `ALL`, at index 29. The array follows the order of
    // declaration, so an id added below this one goes to the array's end too, and the size becomes
    // 31.
    static constexpr const char* CONNECT = "CONNECT";

    /// Every id, in the order of declaration.
    static constexpr std::array<const char*, 30> ALL = {ALERT,
                                                        BUY_FOR_GEMS_CONFIRM,
                                                        SPEED_UP,
                                                        SPECIAL_TRAIN_RIDE,
                                                        MYSTERY_DEPOT_BOX_PREVIEW,
                                                        MYSTERY_DEPOT_REWARD,
                                                        STORAGE_CAPACITY_REACHED,
                                                        SELL_BUILDABLE_FROM_STATION,
                                                        INCOMPLETE_TRAIN,
                                                        MATERIAL_LIMIT_REACHED,
                                                        BOUGHT_PACKAGE_RECEIVED,
                                                        FRIEND_SPAWN_COLLECT,
                                                        REMOVE_GIFT,
                                                        LEVEL_INFO,
                                                        NOTIFICATIONS_INFO,
                                                        SELL_MATERIAL,
                                                        SELL_ITEM,
                                                        BUY_MORE,
                                                        USE_WAGON,
                                                        USE_ITEM,
                                                        CONTRACTOR_EXPIRED,
                                                        BILLS_TRAIN_VIDEO_REWARD_DIALOG,
                                                        VIDEO_REWARD_DEBUG_DIALOG,
                                                        ITEM_IN_USE_DIALOG,
                                                        HYPERLOOP_REFIT_CONFIRM,
                                                        MINI_GAME_RESULT,
                                                        LOCATION_PICKER,
                                                        EVENT_MATERIAL_INFO,
                                                        PROGRESS_MODAL,
                                                        CONNECT};
};

} // namespace duzeva::game
