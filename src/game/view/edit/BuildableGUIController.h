#pragma once

#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>

namespace duzeva::core {
class DispatcherEvent;
}

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveProgress;
class IHaveText;
class NestedView;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::zentile {
struct GRectangle;
}

namespace duzeva::game {

class BuildableDTO;
class BuildableInfoController;
class IContractorsModel;
class IEditModeDelegate;
class IGameSettingsDefinitions;
class IMaterialsModel;
class IPlayerModel;
class ISoundService;
class IStationModel;
class MUIStationSwitchController;
class NotificationButton;
class StationVO;
struct StationVOSignalData;

/// The panel of edit mode. Its toolbar picks the build line, hides buildings or decorations, and opens the shop,
/// storage and the other screens; its item controls follow the item being placed: confirm, cancel, move, sell, to
/// storage and the item's info. It changes nothing itself: it asks edit mode, and dispatches game events.
class BuildableGUIController final : public BaseViewController {
public:
    static void describe(ClassBuilder<BuildableGUIController>& c);

    /// The gap between the item and the controls beside and under it: a twentieth of the panel's height.
    static inline double MIN_SPACING = 0;
    static constexpr double MIN_CONTROLS_SPACING = 150;
    /// A stage at least this wide shows the full toolbar.
    static constexpr double NARROW_STAGE_WIDTH = 2650;

    explicit BuildableGUIController(IEditModeDelegate* delegate);

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    void initStation(StationVO* station);
    void selectedPlaneIndex(int planeIndex);
    void showAll(bool visible);
    /// A record when visible.
    void updateBuildableUI(bool visible, BuildableDTO* dto);
    void updateMovingBuildableUI(bool atRest, BuildableDTO* dto);
    /// The dragged item's bounds in interface units; widened in place to the move handle.
    void updatePositions(zentile::GRectangle& bounds);
    /// False, and nothing sent, when the item cannot stand where it is.
    bool placeBuilding();

    int planeIndex() const { return _planeIndex; }
    const Ref<BuildableInfoController>& infoController() const { return _buildableInfoController; }

private:
    void onPlayerExperienceChanged();
    void onBtnLevelTriggered();
    void onBtnLevelMouseOver();
    void onBtnLevelMouseOut();
    void onStateChange(const std::string& notchState, const std::string& homeIndicatorState);
    /// What the device reports of its notch and home indicator; the listener that `destroy` removes.
    void onSensorHousingChange(std::optional<std::string> notchState, std::optional<std::string> homeIndicatorState);
    void onStationChange(const std::string& stationUid);
    void onOpenSettings();
    void onOpenStationSummary();
    void onUpdateContractors();
    void onFlagsCountChanged();
    void onMaterialsUpdated();
    void onBtnFlag();
    void onBtnBuildings();
    void onBtnDecorations();
    void onUpBuildline();
    void onDownBuildline();
    void onBtnMoveMouseDown();
    void onBtnToStorage();
    void onBtnCancel();
    void onBtnOk();
    void onBtnSell();
    void onBtnCancelEditStation();
    void onBtnItems();
    void onBtnStorage();
    void onOpenAchievements();
    void onContractsClicked();
    void onBtnStreetToStorage();
    void onBtnAlignLeft();
    void onBtnAlignRight();
    void onBuildlineChanged();
    void updateGridsLabel();
    void updateBuildlineFlagsCount(bool visible, int flagsCount);
    void updateTooltips();
    void onStationChangedSignal(const StationVOSignalData& data);
    void dispatchBuildableEvent(const std::string& type, BuildableDTO* dto);
    void dispatchStationEvent(const std::string& type);
    void dispatchMainUI(const std::string& type);
    bool isEditableLine() const;

    Ref<IStationModel> stationModel;
    Ref<ISoundService> soundService;
    Ref<IContractorsModel> contractorsModel;
    Ref<IMaterialsModel> materialsModel;
    Ref<IPlayerModel> playerModel;
    Ref<IGameSettingsDefinitions> gameSettings;

    Ref<ui::IHaveInteraction> btnPassengers;
    Ref<ui::IHaveInteraction> btnFlag;
    Ref<ui::ToggleButton> btnBuildings;
    Ref<ui::ToggleButton> btnDecorations;
    Ref<ui::IBaseControl> grpLeftControls;
    Ref<ui::IHaveInteraction> btnToStorage;
    Ref<ui::IHaveInteraction> btnSell;
    Ref<ui::IBaseControl> grpRightControls;
    Ref<ui::IBaseControl> grpControls;
    Ref<ui::IHaveInteraction> btnOk;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnMove;
    Ref<ui::IBaseControl> grpBuildlines;
    Ref<ui::IHaveInteraction> btnUp;
    Ref<ui::IHaveInteraction> btnDown;
    Ref<ui::IHaveText> lblStreet;
    Ref<ui::IHaveText> lblGrid;
    Ref<ui::IBaseControl> imgGrid;
    Ref<ui::NestedView> cfcInfo;
    Ref<ui::IHaveInteraction> btnCancelEditStation;
    Ref<ui::IHaveInteraction> btnItems;
    Ref<ui::IHaveInteraction> btnStorage;
    Ref<ui::IHaveInteraction> btnAchievements;
    Ref<NotificationButton> btnContracts;
    Ref<ui::IHaveInteraction> btnAlignLeft;
    Ref<ui::IHaveInteraction> btnAlignRight;
    Ref<ui::IHaveInteraction> btnStreetToStorage;
    Ref<ui::IHaveInteraction> btnSettings;
    Ref<ui::IHaveInteraction> btnLevel;
    Ref<ui::IHaveProgress> pbarLevelProgress;
    Ref<ui::IBaseControl> scExperience;
    Ref<ui::IHaveText> lblExperience;

    int _planeIndex = 0;
    Ref<StationVO> _stationModel;
    Ref<BuildableInfoController> _buildableInfoController;
    Ref<IEditModeDelegate> _delegate;
    double _minMoveWidth = 0;
    Ref<MUIStationSwitchController> _muiStationSwitchController;
};

} // namespace duzeva::game
