#pragma once

#include "runtime/Object.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::core {
class IPersistentStorage;
}

namespace duzeva::game {

class StationViewCameraData;

/// Remembers where the camera stood on each station and in each kind of train ride, for as long as the game runs, and
/// across runs for all but friends' stations and destinations.
class StationViewCameraDataProvider final : public virtual Object {
public:
    static constexpr const char* CLASSIC_TRAIN_RIDE = "classic_tr";
    static constexpr const char* SPECIAL_TRAIN_RIDE = "special_tr";

    explicit StationViewCameraDataProvider(std::string playerId);

    /// A station seen for the first time is framed by its width.
    Ref<StationViewCameraData> getStationData(const std::string& stationUniqId, int stationRealWidth);
    Ref<StationViewCameraData> getSTrainRideData();
    Ref<StationViewCameraData> getTrainRideData();
    /// Null when nothing usable is stored under the id.
    Ref<StationViewCameraData> getDataFromStorage(const std::string& id) const;
    void storeData();
    std::string getKeyForStorage(const std::string& id) const;

    static bool isPersistent(const std::string& id);

private:
    Ref<StationViewCameraData> getRideData(const std::string& id, double cameraX, double cameraY, double scale);

    std::map<std::string, Ref<StationViewCameraData>> _items;
    std::string _playerId;
    Ref<core::IPersistentStorage> _persistentStorage;
};

/// The stored form of a camera: its x, y and scale times 100, rounded and joined by "|".
namespace StationViewCameraDataSerializer {

/// Null unless the text holds three finite numbers and a scale above 0.
Ref<StationViewCameraData> createFromSerialized(const std::string& text);
std::string getSerializedString(const StationViewCameraData& data);

} // namespace StationViewCameraDataSerializer

} // namespace duzeva::game
