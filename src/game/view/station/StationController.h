#pragma once

#include "game/model/station/IStationController.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "runtime/Callback.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::core {
class EventsMap;
class IApplicationContext;

class ResourceHandle;
class DispatcherEvent;
} // namespace duzeva::core

namespace duzeva::ui {
class TouchManager;
class UIFactory;
class UIGroup;
} // namespace duzeva::ui

namespace duzeva::game {

class BalloonsModel;
class BuildablePlacementEvent;
class BuildPlane;
class IBuildableGraphic;
class IChestsModel;
class IExtensionsModel;
class IGUIService;
class IProfitTooltipService;
class ISoundService;
class ISpecialTrainRideModel;
class IStationModel;
class IUserInfo;
class MaterialsAndXpLoad;
class ProfitTooltipController;
class ITrainRideModel;
class ResendStationController;
class StationVO;
class StationView;
struct StationRailsModelSignalData;
struct StationVOSignalData;

/// The one controller of the station scene. It loads the theme of whatever the scene shows (a station, a destination
/// or a train ride), rebuilds the view when the theme is ready, keeps the view in step with the station's signals and
/// the game's events, turns touches into camera moves and edit-mode actions, and taps on drawables into game events.
class StationController final : public IStationController, public IStationControllerViewDelegate {
public:
    /// Pixels that a finger may move, on either axis, before a press is no longer a long press.
    static constexpr int DEFAULT_MOVE_TRESHOLD = 10;
    /// A release after a drag longer than this is no tap.
    static constexpr int TAP_DISTANCE = 20;

    static void describe(ClassBuilder<StationController>& c);

    void initialize() override;
    void stationChange() override;
    Ref<TrainPlaneSpecialTrainRide> getTrainRideSpecialPlane() const override;
    Ref<EditModeController> getEditModeController() const override;
    void setStationVisible(bool value) override;
    void setStationBehindOverlay(bool value) override;
    void setStationEnabled(bool value) override;

    bool isInAnyTrainride() const override;
    bool isClassicTrainrideActive() const override;
    bool isSpecialTrainrideActive() const override;
    Ref<ITrainModelDelegate> getClassicTrainrideTrainModel() const override;
    double getDeviceScale() const override;
    std::optional<std::vector<Ref<ChestVO>>> getChestsAtCurrentStationOwner() const override;
    Ref<IGameHintsService> getGameHintsService() const override;
    void playFx(const std::string& fxType) override;
    void updateBuildableGUIPosition() override;
    void clickoutChest(const std::string& chestId) override;
    void clickoutBalloon(const std::string& balloonId) override;
    void clickoutLoot(const std::string& lootId) override;
    void onTrainClick(const std::string& trainUid, int wagonIndex) override;

    bool isStationDraggable() const;
    /// Takes down what the last station build put up.
    void clean();
    /// Runs when the context ends.
    void destroy();
    void dispatch(core::DispatcherEvent* event);

    const Ref<StationView>& stationView() const { return _stationView; }
    const Ref<ResendStationController>& resendStationController() const { return _resendStationController; }

    // Injected
    Ref<IUserInfo> userInfo;
    Ref<ui::UIFactory> uiFactory;
    Ref<core::IApplicationContext> context;
    Ref<ISoundService> soundService;
    Ref<IStationModel> stationModel;
    Ref<IExtensionsModel> extensionModel;
    Ref<IGUIService> guiService;
    Ref<IGameHintsService> gameHintsService;
    Ref<IProfitTooltipService> profitTooltipService;
    Ref<BalloonsModel> balloonsModel;
    Ref<IChestsModel> chestsModel;
    Ref<ITrainRideModel> trainRideModel;
    Ref<ISpecialTrainRideModel> specialTrainRideModel;

private:
    void addContextListener(std::string_view type, const Callback<core::DispatcherEvent*>& listener);
    void removeContextListener(std::string_view type, const Callback<core::DispatcherEvent*>& listener);
    /// The game events that the controller follows, in the order that they are mapped.
    std::vector<std::pair<std::string_view, Callback<core::DispatcherEvent*>>> eventListeners();

    void createStation();
    void initStation();
    void initDestination();
    void initTrainRide();
    void initSpecialTrainRide();
    /// Builds the station or destination anew on its theme, and plays its music.
    void setUpStation(const std::string& themeType, const std::string& themeId, bool isDay);
    void loadTheme(const std::string& themeType, const std::string& themeId, bool isDay);
    void onThemeLoaded(core::ResourceHandle* handle);
    void closeProgress();
    /// What follows the drawing of a scene, or the return of the station set aside (`built` false).
    void sceneShown(bool built, BuildablePlacementEvent* placement);
    /// The station's trains, items, chests and signals, once its scene is drawn.
    void addStationContent();
    /// A ride's scene is drawn in place of the station set aside.
    void rideSceneReady();
    void removeStationListeners();
    void addTouchListeners();
    /// Ends edit mode, drops a placement that waited for the scene, and stops taking the player's touches.
    void stopPlayerInput();
    void removeTouchListeners();
    /// Keeps the station's scene and theme while a ride is shown in its place, if it is drawn whole; else cleans.
    void setStationAside();
    /// Shows the station set aside again in place of the ride; false when there is none.
    bool bringStationBack();
    /// The scenery of a loaded theme that the next frames leave out gives its pictures back as the next one begins,
    /// rather than being held beside what takes its place until two drawn frames have left it out.
    static void restSceneryOf(core::ResourceHandle* theme);
    /// The station set aside is built anew when it is shown again.
    void forgetStationAside();
    /// Forgets the station set aside, if any, as a change to it came during the ride: whether there was one.
    bool forgotStationAside();
    /// The ride's theme stays loaded for the next ride, which is then drawn at once.
    void keepRideTheme();
    void playTheme();
    void closeTrainRide();
    /// After either ride: the station set aside shows again, or is built anew.
    void showStationAfterRide();
    void finishTrainride();
    void onStationChangedSignal(const StationVOSignalData& data);
    void onTrainAdded(const StationRailsModelSignalData& data);
    void onTrainRemoved(const StationRailsModelSignalData& data);
    void onZentile2DReinitialized();
    void onContextLossNextFrame(double delta);

    // Game events
    void onTrainrideStartRequest(core::DispatcherEvent* event);
    void onTrainRideClose(core::DispatcherEvent* event);
    void onSpecialTrainrideStartRequest(core::DispatcherEvent* event);
    void onSpecialTrainRideClose(core::DispatcherEvent* event);
    void onTrainProfit(core::DispatcherEvent* event);
    void onStartBuildingLoop(core::DispatcherEvent* event);
    void onFinishBuildingLoop(core::DispatcherEvent* event);
    void onBalloonSpawned(core::DispatcherEvent* event);
    void onBalloonProfitShowTooltip(core::DispatcherEvent* event);
    void onLootProfitShowTooltip(core::DispatcherEvent* event);
    void onChestClicked(core::DispatcherEvent* event);
    void onExtensionsAdded(core::DispatcherEvent* event);
    void onChangeEditMode(core::DispatcherEvent* event);
    void onBuildablePlacementStart(core::DispatcherEvent* event);
    void startPlacement(BuildablePlacementEvent* placement);
    void onBuildablePlacementFinish(core::DispatcherEvent* event);
    /// The first placed item under the pointer that takes the touch and may be moved, or null.
    Ref<IBuildableGraphic> movableBuildableUnder(ui::TouchManager* touchManager, zentile::GPoint& local) const;
    bool isStationEditable() const;
    /// A bubble from the pool that shows the profit; without its bottom icon unless asked.
    Ref<ProfitTooltipController> profitTooltip(MaterialsAndXpLoad* profit, bool bottomIcon);
    void onTrainStateChanged(core::DispatcherEvent* event);
    void onLootSpawned(core::DispatcherEvent* event);
    void balloonAndChestGraphicsUpdated(core::DispatcherEvent* event);
    void onChestSpawned(core::DispatcherEvent* event);

    // Touches
    void onTouchDown(ui::TouchManager* touchManager);
    void onTouchUp(ui::TouchManager* touchManager);
    void onDragMove(ui::TouchManager* touchManager);
    void onMove(ui::TouchManager* touchManager);
    void onZoom(double scale, const zentile::GPoint& point);

    Ref<core::ResourceHandle> _themeHandle;
    /// The theme of the station set aside during a ride, held for its return.
    Ref<core::ResourceHandle> _asideThemeHandle;
    /// The last ride's theme.
    Ref<core::ResourceHandle> _rideThemeHandle;
    Ref<ui::UIGroup> _zentileView;
    Ref<StationView> _stationView;
    Ref<EditModeController> _editModeController;
    Ref<ResendStationController> _resendStationController;
    Ref<StationVO> _stationVO;
    Ref<Object> _progressModal;
    /// A placement asked for while the scene was still loading, which begins once the scene is drawn.
    Ref<BuildablePlacementEvent> _waitingPlacement;
    bool _placeBuildableOnTouchUp = false;
    Ref<core::EventsMap> _eventMap;
};

} // namespace duzeva::game
