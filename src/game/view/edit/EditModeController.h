#pragma once

#include "game/model/station/IEditModeDelegate.h"
#include "zentile2d/geom/GRectangle.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::ui {
class ICanHaveChildren;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

class BuildPlane;
class BuildableGUIController;
class DummyBuildable;
class IBuildableGraphic;
class IContentResourceService;
class IStationModel;
class ITimeService;
class ProfitTooltipController;
class ProgressBarControllerZentile;
class StationVO;
class StationView;
struct StationVOSignalData;

/// Runs edit mode on the station scene. A long press on a placed item opens it with the item picked up. One build
/// line is selected: the lines in front of it are hidden and those behind it greyed. The player picks up an item, or
/// receives a new one, drags it along the grid and across the lines, and confirms or cancels through the panel, which
/// turns that into game events. The station controller makes one per scene and hands it the touches.
class EditModeController final : public IEditModeDelegate {
public:
    static void describe(ClassBuilder<EditModeController>& c);

    /// Milliseconds of a long press.
    static constexpr double OPEN_EDIT_MODE_TIME = 700;
    /// Unscaled station pixels of vertical drag that move the item to the next line.
    static constexpr int NEXT_BUILDLINE_TRASHOLD = 65;
    /// The band along the screen's sides in which a drag scrolls the station; a tenth of the panel's width.
    static inline double MOVE_BORDER_WIDTH = 0;
    /// Whether the dragged item follows the pointer. The station controller, the panel and the back key share it.
    static inline bool movingDummy = false;

    EditModeController(ui::ICanHaveChildren* zentileContainer, StationView* stationView);

    void initialize();
    void initStation(StationVO* stationVO);
    void destroy();

    // Edit mode and its lines
    bool editMode() const { return _editMode; }
    bool setEditMode(bool editMode);
    int getSelectedPlaneIndex() const { return _selectedPlaneIndex; }
    bool hasDummyBuildable() const { return _dummyBuildable != nullptr; }
    /// Ignored beyond the last line.
    void setSelectedPlane(int index);
    void changeSelectedPlane(int index);
    void setVisible(bool value);
    void onNativeStageResize(int width, int height);

    // The long press
    void startTouchingBuildable(IBuildableGraphic* buildableImage, double x, double y);
    void stopTouchingBuildable();
    void clean() { stopTouchingBuildable(); }

    // The building loop
    /// Throws when an item is dragged already.
    void selectBuildable(IBuildableGraphic* buildableImage, bool isForceSelection = false);
    void startBuildingLoop(BuildableDTO* buildableDTO);
    /// Throws outside edit mode.
    void startBuildingLoopInternal(BuildableDTO* buildableDTO, zentile::GTexture* texture);
    /// Pointer position in the station's world, and its movement since the last step.
    void moveSelectedBuildable(double worldX, double worldY, double moveX, double moveY);
    void moveSelectedBuildableToBuildPlane(int newPlaneIndex);
    void updateMovingBuildableUI(bool moving);
    void placeBuilding();
    /// `toolTip` may be null.
    void finishBuildingLoop(bool restoreOriginalFlag, ProfitTooltipController* toolTip);

    /// A position on one plane, in the same place on another. -1 for a kind that has no position.
    static int recalculatePositionOnPlane(int position, const std::string& objectTypeId, double fromScale,
                                          double toScale);

    // What the panel and the dragged item ask
    bool showBuildings() const override { return _showBuildings; }
    void setShowBuildings(bool value) override;
    bool showDecorationsAndFlags() const override { return _showDecorationsAndFlags; }
    void setShowDecorationsAndFlags(bool value) override;
    Ref<BuildableDTO> selectedBuildable() const override;
    bool isMovingDummy() const override { return movingDummy; }
    void setMovingDummy(bool value) override { movingDummy = value; }
    double getPlaneScale() const override;
    bool nextBuildline() override;
    bool prevBuildline() override;
    bool confirmBuildingLoop() override;
    void updateBuildableGUIPosition() override;

    const Ref<DummyBuildable>& dummyBuildable() const { return _dummyBuildable; }
    const Ref<BuildableGUIController>& buildableGUIController() const { return _buildableGUIController; }
    const Ref<ProgressBarControllerZentile>& progressBar() const { return _openEditModeController; }
    /// The placed graphic of the item being moved, hidden meanwhile.
    const Ref<IBuildableGraphic>& movedOriginal() const { return _selectedBuildableOriginal; }

private:
    void onStationChangedSignal(const StationVOSignalData& data);
    void onOpenEditMode();
    void onDummyBuildableComplete(DummyBuildable* dummyBuildable);
    void storeOriginal(BuildPlane* buildPlane, IBuildableGraphic* buildable);
    void restoreOriginal();
    void destroyOriginal();
    void redrawPlanes();
    int planesCount() const;
    double deviceScale() const;

    Ref<ITimeService> timeService;
    Ref<IContentResourceService> contentResources;
    Ref<ui::UIFactory> uiFactory;
    Ref<IStationModel> stationModel;
    Ref<core::IApplicationContext> context;

    Ref<StationView> _stationView;
    Ref<ui::ICanHaveChildren> _zentileContainer;
    Ref<StationVO> _stationVO;
    Ref<ProgressBarControllerZentile> _openEditModeController;
    Ref<BuildableGUIController> _buildableGUIController;
    bool _editMode = false;
    int _selectedPlaneIndex = 0;
    Ref<BuildPlane> _selectedBuildPlane;
    bool _showBuildings = true;
    bool _showDecorationsAndFlags = true;
    Ref<DummyBuildable> _dummyBuildable;
    Ref<BuildPlane> _selectedBuildPlaneOriginal;
    Ref<IBuildableGraphic> _selectedBuildableOriginal;
    Ref<IBuildableGraphic> _touchBuildable;
    zentile::GRectangle _touchOffsetPosition;
    zentile::GRectangle _touchNewOffsetPosition;
    zentile::GRectangle _helperRect;
    zentile::GRectangle _helperPoint;
};

} // namespace duzeva::game
