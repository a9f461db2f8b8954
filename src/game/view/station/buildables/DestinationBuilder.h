#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::core {
class ILogger;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::ui {
class UIFramework;
}

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::game {

class IContentResourceService;
class IDefinitionsDatabase;
class IStationModel;
class StationBuilder;
class StationVO;

/// Draws a destination's station, plane by plane, into one node, loading its layout first when the game knows only its
/// definition. The platform is left out: the train that stops there brings its own.
class DestinationBuilder final : public Object {
public:
    /// The id of a destination's station whose layout has not been loaded.
    static constexpr const char* NOT_LOADED_STATION_ID = "FAKE";

    DestinationBuilder(IDefinitionsDatabase* definitions, IStationModel* stationModel,
                       IContentResourceService* contentResources, ui::UIFramework* uiFramework);

    const Ref<zentile::GNode>& holder() const { return _holder; }
    /// With the station, once it is drawn.
    core::Signal1<StationVO*>& onStationReady() { return _onStationReady; }

    /// The drawing may be ready before this returns, when the layout is loaded already.
    Ref<StationVO> loadDestination(const std::string& destinationId);
    void clear();
    void dispose();

    /// Created on first use.
    Ref<StationBuilder> getStationBuilder(int planeIndex);

private:
    void onDestinationLoaded(core::ResourceHandle* handle);
    void draw();

    Ref<core::ILogger> _logger;
    Ref<IDefinitionsDatabase> _definitions;
    Ref<IStationModel> _stationModel;
    Ref<IContentResourceService> _contentResources;
    std::string _destinationId;
    Ref<zentile::GNode> _holder;
    core::Signal1<StationVO*> _onStationReady;
    Ref<core::ResourceHandle> _destinationHandle;
    Ref<StationVO> _station;
    std::vector<Ref<StationBuilder>> _stationBuilder;
    bool _ignorePeron = true;
    Ref<ui::UIFramework> _uiFramework;
};

} // namespace duzeva::game
