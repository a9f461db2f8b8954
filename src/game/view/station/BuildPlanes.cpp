/*
 * Keeps the station's build lines in a list in which a line's position, its own index and the
 * `planeIndex` of its items are the same number. init() comes first, then createPlane() for the
 * theme's planes in order, then renderBuildables() to fill them; later changes go to a single line
 * and refresh its grids at once. The platform is also kept apart in `_peronPlane`, which receives
 * the chests and balloons, and calls meant for it do nothing while there is none.
 */
#include "game/view/station/BuildPlanes.h"

#include "core/log/Logger.h"
#include "game/definitions/scenery/PlaneTypes.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationVO.h"
#include "game/view/station/planes/BuildPlane.h"

namespace duzeva::game {

BuildPlanes::BuildPlanes() : _logger(core::Logger::getLogger(classOf<BuildPlanes>())) {}

void BuildPlanes::init(IStationVO* stationVO, ThemeData* themeData) {
    _stationVO = stationVO;
    _themeData = themeData;
    clear();
}

// Only lets go of the references; the planes themselves are not destroyed here.
void BuildPlanes::clear() {
    _peronPlane = nullptr;
    _buildplanes.clear();
}

Ref<BuildPlane> BuildPlanes::createPlane(ThemeDefinitionPlane* planeDefinition) {
    if (static_cast<int>(_buildplanes.size()) > _stationVO->buildlineCount()) {
        return nullptr;
    }
    const auto atlas = _themeData->getAtlases(planeDefinition->themeAtlasId);
    const std::string& type = planeDefinition->type;
    // Taken before the line is added, so it equals the position that push_back() gives it.
    // Removing or reordering entries would break the lookup by `planeIndex`.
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
        // A plane of another type takes no number: if it stands between two build lines, those
        // still become 0 and 1.
        return nullptr;
    }
    _buildplanes.push_back(plane);
    if (plane->isPeron()) {
        _peronPlane = plane;
    }
    return plane;
}

Ref<BuildPlane> BuildPlanes::getPlane(int planeIndex) const {
    // The range is checked as a signed number, since a negative index cast to size_t would become
    // a huge position.
    if (planeIndex < 0 || planeIndex >= static_cast<int>(_buildplanes.size())) {
        return nullptr;
    }
    return _buildplanes[static_cast<std::size_t>(planeIndex)];
}

void BuildPlanes::renderBuildables() {
    if (_buildplanes.empty()) {
        return;
    }
    const auto place = [this](const auto& items, const char* warning) {
        // Goes through a copy, so the loop stays valid even if the station's own list changes
        // while the lines take their items. An item without a line is logged and left out, and the
        // others are still placed.
        for (const auto& item : std::vector(items)) {
            if (const auto plane = getPlane(item->planeIndex())) {
                plane->addBuildable(item);
            } else {
                _logger->warn(warning, {item->id(), _stationVO->uniqueId()});
            }
        }
    };
    place(_stationVO->getAllBuildings(), "Building out of buildplane! building: {0}, stationId: {1}");
    place(_stationVO->getAllDecorations(), "Decoration out of buildplane! decoration: {0}, stationId: {1}");
    place(_stationVO->getAllFlags(), "Flag out of buildplane! flag: {0}, stationId: {1}");
    place(_stationVO->getAllBlockers(), "Blocker out of buildplane! blocker: {0}, stationId: {1}");
    for (auto plane = _buildplanes.rbegin(); plane != _buildplanes.rend(); ++plane) {
        (*plane)->updateGrids();
        (*plane)->handleSpriteSheetRedraws(true);
    }
}

void BuildPlanes::addBuildable(BuildableVO* item) {
    if (const auto plane = getPlane(item->planeIndex())) {
        plane->addBuildable(item);
        plane->updateGrids();
    }
}

// Unlike renderBuildables(), the single changes pass over an item outside the lines without a
// warning.
void BuildPlanes::updateBuildable(BuildableVO* item) {
    if (const auto plane = getPlane(item->planeIndex())) {
        plane->updateBuildable(item);
        plane->updateGrids();
    }
}

// The line is found by the item's present `planeIndex`, so an item that changes lines must be
// removed before that index is altered; afterwards the call would go to the new line and the old
// one would keep the item.
void BuildPlanes::removeBuildable(BuildableVO* item) {
    if (const auto plane = getPlane(item->planeIndex())) {
        plane->removeBuildable(item);
        plane->updateGrids();
    }
}

void BuildPlanes::recalculateGrids() {
    for (const auto& plane : _buildplanes) {
        plane->recalculateGrids();
    }
}

void BuildPlanes::hidePlanesBefore(int planeIndex, bool useTint, bool showBuildings, bool showDecorationsAndFlags) {
    constexpr int NO_TINT = 0xFFFFFF;
    constexpr int GREYED = 0x888888;
    for (const auto& plane : _buildplanes) {
        if (plane->index < planeIndex) {
            // The tint of a hidden line is left as it was; both other branches set it anew when
            // the line is shown again.
            plane->showBuildables(false, false);
            plane->showGrid(false);
        } else if (plane->index == planeIndex) {
            plane->showBuildables(showBuildings, showDecorationsAndFlags);
            plane->showGrid(true);
            plane->setTintColor(NO_TINT);
        } else {
            plane->showBuildables(showBuildings, showDecorationsAndFlags);
            plane->showGrid(false);
            // With -1 each line ends up here, so leaving edit mode needs `useTint` to be false to
            // take the grey away again.
            plane->setTintColor(useTint ? GREYED : NO_TINT);
        }
    }
}

void BuildPlanes::spawnChest(ChestVO* chest, IStationControllerViewDelegate* delegate) {
    if (_peronPlane) {
        _peronPlane->spawnChest(chest, delegate);
    }
}

void BuildPlanes::spawnBalloon(BalloonVO* balloon, IStationControllerViewDelegate* delegate) {
    if (_peronPlane) {
        _peronPlane->spawnBalloon(balloon, delegate);
    }
}

void BuildPlanes::showPackagesAndEnvelopes(bool value) {
    if (_peronPlane) {
        _peronPlane->showChestsAndBalloons(value);
    }
}

// The values go straight to the platform's fields and are not remembered here, so the call only
// works once createPlane() has made the platform, and has to be repeated for a new one.
void BuildPlanes::lockPeronMovement(double x, double y, double z) {
    if (!_peronPlane) {
        return;
    }
    _peronPlane->defaultX = x;
    _peronPlane->defaultY = y;
    _peronPlane->zDistance = z;
}

} // namespace duzeva::game
