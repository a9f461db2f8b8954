#include "game/view/station/BuildPlanes.h"

#include "core/log/Logger.h"
#include "game/definitions/scenery/PlaneTypes.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/IStationVO.h"
#include "game/view/station/planes/BuildPlane.h"

namespace duzeva::game {

BuildPlanes::BuildPlanes() : _logger(core::Logger::getLogger(classOf<BuildPlanes>())) {}

void BuildPlanes::init(IStationVO* stationVO, ThemeData* themeData) {
    _stationVO = stationVO;
    _themeData = themeData;
    _peronPlane = nullptr;
    _buildplanes.clear();
}

Ref<BuildPlane> BuildPlanes::createPlane(ThemeDefinitionPlane* planeDefinition) {
    if (static_cast<int>(_buildplanes.size()) > _stationVO->buildlineCount()) {
        return nullptr;
    }
    const auto atlas = _themeData->getAtlases(planeDefinition->themeAtlasId);
    const std::string& type = planeDefinition->type;
    const int index = static_cast<int>(_buildplanes.size());
    Ref<BuildPlane> plane;
    if (type == PlaneTypes::BUILD_PLANE) {
        plane = make<BuildPlane>(planeDefinition, _stationVO, atlas, index);
    } else if (type == PlaneTypes::BUILD_PLANE_DESTINATION) {
        plane = make<BuildPlaneDestination>(planeDefinition, _stationVO, atlas, index);
    } else if (type == PlaneTypes::BUILD_PLANE_LONDON) {
        plane = make<BuildPlaneLondon>(planeDefinition, _stationVO, atlas, index);
    } else if (type == PlaneTypes::BUILD_PLANE_METROPOLIS) {
        plane = make<BuildPlaneMetropolis>(planeDefinition, _stationVO, atlas, index);
    } else {
        return nullptr;
    }
    _buildplanes.push_back(plane);
    if (plane->isPeron()) {
        _peronPlane = plane;
    }
    return plane;
}

Ref<BuildPlane> BuildPlanes::getPlane(int planeIndex) const {
    if (planeIndex < 0 || planeIndex >= static_cast<int>(_buildplanes.size())) {
        return nullptr;
    }
    return _buildplanes[static_cast<std::size_t>(planeIndex)];
}

void BuildPlanes::lockPeronMovement(double x, double y, double z) {
    if (!_peronPlane) {
        return;
    }
    _peronPlane->defaultX = x;
    _peronPlane->defaultY = y;
    _peronPlane->zDistance = z;
}

} // namespace duzeva::game
