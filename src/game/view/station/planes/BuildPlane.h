#pragma once

#include "game/definitions/scenery/MovableData.h"
#include "game/view/station/planes/Plane.h"
#include "runtime/WalkCopies.h"

#include <string>
#include <vector>

namespace duzeva::zentile {
class GNode;
struct GRectangle;
} // namespace duzeva::zentile

namespace duzeva::game {

class Balloon;
class BalloonVO;
class BuildableVO;
class Chest;
class ChestVO;
class DummyBuildable;
class GridRenderer;
class GridsManager;
class IBuildableGraphic;
class ProfitTooltipController;
class TextureGroupHandler;

/// One build line of a station: the scenery of the line, and the buildings, decorations, flags and blockers that stand
/// on it. Line 0 is the platform, which alone carries flags, balloons and chests; lines 2 to 5 are drawn smaller.
/// While the station is edited it also shows its grid, and the item being dragged.
class BuildPlane : public Plane {
public:
    /// The station's width in grid cells, which all lines share.
    static inline int gridsCount = 0;

    /// The drawing scale of a line.
    static double getBuildingScale(int index);

    BuildPlane(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas, int index);

    void draw() override;
    /// Draws, and no more: the width is known at once.
    void init() override;
    /// Draws the line anew in the same place among its siblings; the view then adds the buildables again.
    void balloonAndChestGraphicsUpdated() override;
    void onStationWidthUpdate() override;
    void onFrame(double delta) override;
    void destroy() override;

    bool isPeron() const { return index == 0; }
    /// Whether an object type may stand on this line.
    bool canPlaceObject(const std::string& objectTypeId) const;

    // Balloons and chests, on the platform only
    void spawnBalloon(BalloonVO* balloon, IStationControllerViewDelegate* stationController);
    const std::vector<Ref<Balloon>>& balloons() const { return _balloons; }
    /// Brings each balloon to the place of its age, after frames that did not reach the platform.
    void catchUpBalloons();
    void clickBallon(const std::string& balloonId, ProfitTooltipController* tooltip);
    void onBalloonDisposed(Balloon* balloon);
    void renderChestFirstTime(const std::vector<Ref<ChestVO>>& chests,
                              IStationControllerViewDelegate* stationController);
    Ref<Chest> getFirstChest() const;
    void clickChest(const std::string& chestId);
    void spawnChest(ChestVO* chest, IStationControllerViewDelegate* stationController);
    void showChestsAndBalloons(bool visible);

    // Buildables
    void addBuildable(BuildableVO* buildable);
    /// Moves the graphic of that very buildable, or adds one.
    void updateBuildable(BuildableVO* buildable);
    void removeBuildable(BuildableVO* buildable);
    void removeBuildableImage(IBuildableGraphic* graphic, bool keepGrids = false);
    /// Null, with a warning, for a kind that no line holds.
    Ref<zentile::GNode> getBuildableHolder(BuildableVO* buildable) const;
    void recalculateGrids();
    void updateGrids();
    void handleSpriteSheetRedraws(bool on);
    void showBuildables(bool buildingsVisible, bool decorationsAndFlagsVisible);
    void showGrid(bool on);
    /// 0xRRGGBB; flags keep theirs.
    void setTintColor(int color);
    void setBuildableVisibility(IBuildableGraphic* graphic, bool visible);

    // The item being dragged in edit mode
    void addDummyBuildable(DummyBuildable* item);
    void removeTemporaryBuildable(ProfitTooltipController* tooltip);
    /// `touch` is the touch's world position, and its offset within the item as the size.
    void alignToGrid(DummyBuildable* item, const zentile::GRectangle& touch);
    /// `newX` in plane units.
    void setXForDummyBuildable(DummyBuildable* item, double newX);

    /// Among the station's build lines; 0 is the platform.
    const int index;
    double planeScale = 1;
    /// Units of this line to a grid cell.
    int gridSize = 0;
    Ref<GridsManager> gridsManager;

protected:
    virtual void renderEnvironment();
    void renderStationScenery();
    void disposeBuildables();
    void createBuildables();

    /// In units of this line.
    int _scaledStationWidth = 0;
    int _leftBorder = 0;
    int _rightBorder = 0;
    Ref<zentile::GNode> _environment;

private:
    void animateBuildableTooltip(ProfitTooltipController* tooltip);
    void onBuildingsRedraw();
    void onDecorationsRedraw();

    std::vector<Ref<Chest>> _chests;
    std::vector<Ref<Balloon>> _balloons;
    WalkCopies<Ref<Balloon>> _balloonWalks;
    Ref<zentile::GNode> _balloonAndChestHolder;
    Ref<zentile::GNode> _buildingHolder;
    Ref<zentile::GNode> _dummyBuildingHolder;
    Ref<zentile::GNode> _flagsHolder;
    Ref<zentile::GNode> _decorationHolder;
    Ref<zentile::GNode> _gridsHolder;
    Ref<zentile::GNode> _dummyDecorationHolder;
    Ref<DummyBuildable> _dummyBuildable;
    Ref<GridRenderer> _temporaryGrid;
    Ref<GridRenderer> _gridGraphics;
    bool _sortAndFlattenBuildables = false;
    Ref<TextureGroupHandler> _buildingsTextureGroupHandler;
    Ref<TextureGroupHandler> _decorationsTextureGroupHandler;
    int _tintColor = 0xFFFFFF;
};

/// A destination's line: one plain piece of scenery, with no station area and no borders.
class BuildPlaneDestination final : public BuildPlane {
public:
    using BuildPlane::BuildPlane;

protected:
    void renderEnvironment() override;
};

/// A line with a city behind the station and a metro that runs through it.
class BuildPlaneLondon final : public BuildPlane {
public:
    using BuildPlane::BuildPlane;

    void onFrame(double delta) override;

protected:
    void renderEnvironment() override;

private:
    std::vector<MovableData> _metroPool;
};

/// A line with a city behind the station and cars that drive along it.
class BuildPlaneMetropolis final : public BuildPlane {
public:
    using BuildPlane::BuildPlane;

    void onFrame(double delta) override;

protected:
    void renderEnvironment() override;

private:
    std::vector<MovableData> _carPool;
};

} // namespace duzeva::game
