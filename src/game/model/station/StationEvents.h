/*
 * Defines the messages that the station model, the scene and their listeners send each other
 * through the dispatcher. Each event pairs a type string, by which listeners choose it, with
 * public fields that say which station or object is meant. Objects are mostly named by id, so a
 * listener looks them up itself; a few events carry a Ref to the object instead. Taps, requests
 * and changes in the model have classes of their own, so a tap on a chest and the news that it has
 * been opened are different events.
 */
#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class BuildableVO;
class LocationDefinition;
class MaterialsAndXpLoad;

/// Asks to show another station, or to rearrange a whole buildline.
class StationEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CHANGE_CURRENT_STATION = "StationEvent.CHANGE_CURRENT_STATION";
    static constexpr const char* ALIGN_LEFT = "StationEvent.ALIGN_LEFT";
    static constexpr const char* ALIGN_RIGHT = "StationEvent.ALIGN_RIGHT";
    static constexpr const char* STREET_TO_STORAGE = "StationEvent.STREET_TO_STORAGE";

    // The default of selectedBuildline. The constructor takes no buildline, so a sender that means
    // a certain one has to set the field before dispatching.
    static constexpr int NO_BUILDLINE = -1;

    StationEvent(std::string_view type, std::string stationUid)
        : DispatcherEvent(type), stationUid(std::move(stationUid)) {}

    std::string stationUid;
    int selectedBuildline = NO_BUILDLINE;
};

/// The player tapped a train.
class StationTrainEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* TRAIN_CLICKED = "StationTrainEvent.TRAIN_CLICKED";

    StationTrainEvent(std::string_view type, std::string trainUid, bool checkForAvailableVideoReward = false,
                      bool showTooltip = true)
        : DispatcherEvent(type),
          trainUid(std::move(trainUid)),
          checkForAvailableVideoReward(checkForAvailableVideoReward),
          showTooltip(showTooltip) {}

    std::string trainUid;
    /// Offer a video's bonus before an international train is unloaded.
    bool checkForAvailableVideoReward;
    bool showTooltip;
};

/// The player tapped a piece of loot during a train ride.
class StationLootEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* LOOT_CLICKED = "StationLootEvent.LOOT_CLICKED";

    StationLootEvent(std::string_view type, std::string lootId) : DispatcherEvent(type), lootId(std::move(lootId)) {}

    std::string lootId;
};

/// The player tapped a chest.
class StationChestEvent final : public core::DispatcherEvent {
public:
    // Shares its constant's name with ChestClickedEvent::CHEST_CLICKED, but the strings differ, so
    // a listener for the one does not receive the other.
    static constexpr const char* CHEST_CLICKED = "StationChestEvent.CHEST_CLICKED";

    StationChestEvent(std::string_view type, std::string chestId)
        : DispatcherEvent(type), chestId(std::move(chestId)) {}

    std::string chestId;
};

/// The player tapped a balloon.
class StationBalloonEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* BALLOON_CLICKED = "StationBalloonEvent.BALLOON_CLICKED";

    StationBalloonEvent(std::string_view type, std::string balloonId)
        : DispatcherEvent(type), balloonId(std::move(balloonId)) {}

    std::string balloonId;
};

/// Something changed at one of the stations.
class StationModelEvent final : public core::DispatcherEvent {
public:
    // Also sent to reload the station already shown, so listeners can't take it to mean that the
    // uid is a new one.
    static constexpr const char* STATION_CHANGED = "StationModelEvent.STATION_CHANGED";
    static constexpr const char* STATION_EXTENSIONS_CHANGED = "StationModelEvent.STATION_EXTENSIONS_CHANGED";
    // Carries the station's uid when edit mode starts and an empty one when it ends.
    static constexpr const char* EDIT_MODE = "StationModelEvent.EDIT_MODE";
    static constexpr const char* FLAG_EXPIRED = "StationModelEvent.FLAG_EXPIRED";
    // StationModel sends this without a uid, as the count runs over all the player's stations;
    // listeners ask for the new number.
    static constexpr const char* FLAGS_COUNT_CHANGED = "StationModelEvent.FLAGS_COUNT_CHANGED";
    static constexpr const char* SPECIAL_BUILDING_ADDED = "StationModelEvent.SPECIAL_BUILDING_ADDED";
    static constexpr const char* SPECIAL_BUILDING_REMOVED = "StationModelEvent.SPECIAL_BUILDING_REMOVED";
    static constexpr const char* NPC_STATION_CHANGED = "StationModelEvent.NPC_STATION_CHANGED";

    // Explicit because the type alone is enough to build the event, and a bare string should not
    // turn into one unasked.
    explicit StationModelEvent(std::string_view type, std::string stationUid = {}, std::string objectTypeId = {},
                               std::string objectId = {})
        : DispatcherEvent(type),
          stationUid(std::move(stationUid)),
          objectTypeId(std::move(objectTypeId)),
          objectId(std::move(objectId)) {}

    static Ref<StationModelEvent> create(std::string_view type, std::string stationUid, BuildableVO* buildable);

    std::string stationUid;
    /// The buildable concerned, if any.
    std::string objectTypeId;
    std::string objectId;
    // Null unless create() was used. The reference lets listeners still read a buildable that has
    // already left its station, as a flag has by the time FLAG_EXPIRED goes out.
    Ref<BuildableVO> buildable;
};

/// A chest has appeared, or the chests have changed.
class ChestModelEvent final : public core::DispatcherEvent {
public:
    // The prefix differs from the class name. Listeners are matched by this string, so refer to
    // the constant and don't rebuild the text from the class.
    static constexpr const char* CHEST_SPAWNED = "StationPackagesModelEvent.CHEST_SPAWNED";
    static constexpr const char* CHESTS_UPDATED = "StationPackagesModelEvent.CHESTS_UPDATED";

    explicit ChestModelEvent(std::string_view type, std::string chestId = {})
        : DispatcherEvent(type), chestId(std::move(chestId)) {}

    std::string chestId;
};

/// Tells the station scene that a chest has been opened.
class ChestClickedEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CHEST_CLICKED = "ChestClickedEvent.CHEST_CLICKED";

    ChestClickedEvent(std::string_view type, std::string chestId)
        : DispatcherEvent(type), chestId(std::move(chestId)) {}

    std::string chestId;
};

/// A balloon has appeared, or the model has run out of them.
class BalloonModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* BALLOON_SPAWNED = "BalloonModelEvent.BALLOON_SPAWNED";
    static constexpr const char* GET_BATCH = "BalloonModelEvent.GET_BATCH";

    // The id may be left out when no single balloon is meant; it is then empty, so check it before
    // looking a balloon up.
    explicit BalloonModelEvent(std::string_view type, std::string balloonId = {})
        : DispatcherEvent(type), balloonId(std::move(balloonId)) {}

    std::string balloonId;
};

/// Asks the station scene to show what a balloon gave.
class BalloonClickedProfitEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW_TOOLTIP = "BalloonClickedProfitEvent.SHOW_TOOLTIP";

    BalloonClickedProfitEvent(std::string_view type, std::string balloonId, Ref<MaterialsAndXpLoad> profit)
        : DispatcherEvent(type), balloonId(std::move(balloonId)), profit(std::move(profit)) {}

    std::string balloonId;
    // Shared with the sender and not copied, so a listener should only read it.
    Ref<MaterialsAndXpLoad> profit;
};

/// Asks to move the player's station to another location.
class LocationChangeEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CHANGE = "LocationChangeEvent.CHANGE";

    LocationChangeEvent(std::string_view type, Ref<LocationDefinition> location)
        : DispatcherEvent(type), location(std::move(location)) {}

    Ref<LocationDefinition> location;
};

} // namespace duzeva::game
