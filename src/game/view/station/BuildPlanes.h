#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::game {

class BalloonVO;
class BuildPlane;
class BuildableVO;
class ChestVO;
class IStationControllerViewDelegate;
class IStationVO;
class ThemeData;
struct ThemeDefinitionPlane;

/// The build lines of the station being shown. It numbers them in theme order, so that 0 is the platform, puts every
/// item on the line that its `planeIndex` names, and shows, hides and tints the lines for edit mode.
class BuildPlanes final : public virtual Object {
public:
    BuildPlanes();

    /// Forgets the lines of the last station.
    void init(IStationVO* stationVO, ThemeData* themeData);
    /// Forgets the planes, once the view has destroyed them.
    void clear();
    /// The next line, or null when the station has no more build lines or the type is no build line.
    Ref<BuildPlane> createPlane(ThemeDefinitionPlane* planeDefinition);
    /// Null for an index outside the lines.
    Ref<BuildPlane> getPlane(int planeIndex) const;
    void renderBuildables();
    void addBuildable(BuildableVO* item);
    void updateBuildable(BuildableVO* item);
    void removeBuildable(BuildableVO* item);
    void recalculateGrids();
    /// Hides the lines in front of `planeIndex` and shows its grid; the lines behind it are greyed with `useTint`.
    /// With -1 every line shows, without a grid.
    void hidePlanesBefore(int planeIndex, bool useTint, bool showBuildings, bool showDecorationsAndFlags);
    void lockPeronMovement(double x, double y, double z);
    void spawnChest(ChestVO* chest, IStationControllerViewDelegate* delegate);
    void spawnBalloon(BalloonVO* balloon, IStationControllerViewDelegate* delegate);
    void showPackagesAndEnvelopes(bool value);

    const std::vector<Ref<BuildPlane>>& planes() const { return _buildplanes; }
    /// Null before the first line exists.
    const Ref<BuildPlane>& peronPlane() const { return _peronPlane; }

private:
    Ref<core::ILogger> _logger;
    std::vector<Ref<BuildPlane>> _buildplanes;
    Ref<BuildPlane> _peronPlane;
    Ref<IStationVO> _stationVO;
    Ref<ThemeData> _themeData;
};

} // namespace duzeva::game
