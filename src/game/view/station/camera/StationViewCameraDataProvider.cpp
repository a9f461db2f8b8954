#include "game/view/station/camera/StationViewCameraDataProvider.h"

#include "core/platform/PersistentStorage.h"
#include "game/core/StationViewConfig.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace duzeva::game {

namespace {

constexpr const char* STORE = "QVL";
constexpr const char* KEY_PREFIX = "CD_";
// A new camera stands a little left of the station's centre, so that the trains' heads show.
constexpr double STATION_SHIFT = 50;
// A station narrower than the stage is zoomed in until it fills most of it.
constexpr double NARROW_STATION_FILL = 0.8;
// The stage height at which a new camera shows the station at scale 1.
constexpr double DESIGN_STAGE_HEIGHT = 720;

} // namespace

StationViewCameraDataProvider::StationViewCameraDataProvider(std::string playerId)
    : _playerId(std::move(playerId)), _persistentStorage(core::PersistentStorage::getByKey(STORE)) {}

Ref<StationViewCameraData> StationViewCameraDataProvider::getStationData(const std::string& stationUniqId,
                                                                         int stationRealWidth) {
    if (const auto it = _items.find(stationUniqId); it != _items.end()) {
        return it->second;
    }
    auto data = getDataFromStorage(stationUniqId);
    if (!data) {
        data = make<StationViewCameraData>();
        // The station is framed as on a stage 720 pixels high, and a taller window shows that same part of it
        // larger, rather than more sky or more of the line: so the middle of the screen, where a bought buildable
        // is first set down, shows the same place at every size. The reference width is made for that height
        // already; a measured one is the window's.
        const double heightScale = StationViewConfig::STAGE_HEIGHT / DESIGN_STAGE_HEIGHT;
        const double stageWidth = StationViewConfig::STAGE_WIDTH_MEASURED ? StationViewConfig::STAGE_WIDTH / heightScale
                                                                          : StationViewConfig::STAGE_WIDTH;
        double framingScale = 1;
        if (stageWidth > stationRealWidth) {
            framingScale = std::max(framingScale, stageWidth / stationRealWidth * NARROW_STATION_FILL);
        }
        data->cameraX = stageWidth * 0.5 / framingScale - stationRealWidth * 0.5 - STATION_SHIFT;
        data->setPlaneScale(framingScale * heightScale);
    }
    _items[stationUniqId] = data;
    return data;
}

Ref<StationViewCameraData> StationViewCameraDataProvider::getSTrainRideData() {
    return getRideData(SPECIAL_TRAIN_RIDE, -50, -400, 1);
}

Ref<StationViewCameraData> StationViewCameraDataProvider::getTrainRideData() {
    return getRideData(CLASSIC_TRAIN_RIDE, -1600, -400, 0.8);
}

Ref<StationViewCameraData> StationViewCameraDataProvider::getRideData(const std::string& id, double cameraX,
                                                                      double cameraY, double scale) {
    if (const auto it = _items.find(id); it != _items.end()) {
        return it->second;
    }
    auto data = getDataFromStorage(id);
    if (!data) {
        data = make<StationViewCameraData>();
        data->cameraX = cameraX;
        data->cameraY = cameraY;
        // As the station's, a ride's world fills a taller window larger, rather than showing more sky.
        data->setPlaneScale(scale * StationViewConfig::STAGE_HEIGHT / DESIGN_STAGE_HEIGHT);
    }
    _items[id] = data;
    return data;
}

Ref<StationViewCameraData> StationViewCameraDataProvider::getDataFromStorage(const std::string& id) const {
    const std::string key = getKeyForStorage(id);
    if (!_persistentStorage->isSet(key)) {
        return nullptr;
    }
    return StationViewCameraDataSerializer::createFromSerialized(_persistentStorage->loadString(key, ""));
}

void StationViewCameraDataProvider::storeData() {
    for (const auto& [id, data] : _items) {
        if (isPersistent(id)) {
            _persistentStorage->storeString(getKeyForStorage(id),
                                            StationViewCameraDataSerializer::getSerializedString(*data));
        }
    }
}

std::string StationViewCameraDataProvider::getKeyForStorage(const std::string& id) const {
    return KEY_PREFIX + _playerId + "_" + id;
}

bool StationViewCameraDataProvider::isPersistent(const std::string& id) {
    return id.find("friend") == std::string::npos && id.find("destination") == std::string::npos;
}

Ref<StationViewCameraData> StationViewCameraDataSerializer::createFromSerialized(const std::string& text) {
    const auto parts = text::split(text, "|");
    if (parts.size() < 3) {
        return nullptr;
    }
    const auto x = parseDouble(parts[0]);
    const auto y = parseDouble(parts[1]);
    const auto scale = parseDouble(parts[2]);
    // A NaN would never be clamped away, and the station would not be shown.
    if (!x || !y || !scale || !std::isfinite(*x) || !std::isfinite(*y) || !std::isfinite(*scale) || !(*scale > 0)) {
        return nullptr;
    }
    auto data = make<StationViewCameraData>();
    data->cameraX = *x;
    data->cameraY = *y;
    data->setPlaneScale(*scale / 100);
    return data;
}

std::string StationViewCameraDataSerializer::getSerializedString(const StationViewCameraData& data) {
    return fmt::format("{}|{}|{}", numberToText(roundHalfUp(data.cameraX)), numberToText(roundHalfUp(data.cameraY)),
                       numberToText(roundHalfUp(data.planeScale() * 100)));
}

} // namespace duzeva::game
