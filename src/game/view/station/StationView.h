#pragma once

#include "game/view/station/IResendViewDelegate.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "runtime/WalkCopies.h"
#include "zentile2d/node/GNode.h"

#include <vector>

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::game {

class BalloonVO;
class BuildPlane;
class BuildPlanes;
class BuildableVO;
class Chest;
class ChestVO;
class ICameraListener;
class ISpecialTrainRideModel;
class IStationControllerViewDelegate;
class IStationVO;
class ITrainModelDelegate;
class ITrainPlane;
class ITrainRideModel;
class IWeather;
class Plane;
class ProfitTooltipController;
class StationViewCameraDataProvider;
class ThemeData;
struct ThemeDefinitionPlane;
class TrainPlaneNew;
class TrainPlaneSpecialTrainRide;
class TrainPlaneTrainRide;

/// The scene node of the station: the planes of a theme laid out in depth, under a camera that pans and zooms over
/// them, with the weather above. It lies under everything else on the stage. There is one at a time.
class StationView final : public zentile::GNode, public IStationViewDelegateCamera, public IResendViewDelegate {
public:
    static constexpr const char* PROTOTYPE_NAME = "StationView";
    static constexpr const char* PROTOTYPE_DEFAULT_CHILD_GROUP = "default";

    /// Null while there is none.
    static StationView* getInstance();

    StationView(IStationControllerViewDelegate* stationController, ITrainRideModel* trainrideModel,
                ISpecialTrainRideModel* trainrideSpecialModel, ui::UIFactory* uiFactory, const std::string& playerId);

    /// Builds the scene for a station, or for a ride.
    void update(ThemeData* themeData, IStationVO* stationVO);
    void movePlanes(double dx, double dy);
    void zoom(double scale, const zentile::GPoint& point);
    const Ref<StationViewCamera>& cameraController() const { return _cameraController; }
    void saveCameraData();

    /// A listener is told of the camera at once, and is listed once.
    void addCameraListener(ICameraListener* listener);
    void removeCameraListener(ICameraListener* listener);
    void removeAllCameraListeners();

    void setStationVisible(bool value);
    /// The scene and its weather alone, without the hints.
    void setSceneVisible(bool value);
    void setStationEnabled(bool value) { _isStationEnabled = value; }
    bool isStationDraggable() const override { return _isStationEnabled; }

    void applyCamera() override;
    zentile::GPoint getMostRightTrainPosition() const override;

    /// Null without one.
    Ref<ITrainPlane> getTrainPlane() const;
    const Ref<TrainPlaneTrainRide>& getTrainRidePlane() const { return _trainRidePlane; }
    const Ref<TrainPlaneSpecialTrainRide>& getTrainRideSpecialPlane() const { return _specialTrainRidePlane; }
    const std::vector<Ref<Plane>>& planes() const { return _planes; }

    void addTrain(ITrainModelDelegate* train);
    void removeTrain(ITrainModelDelegate* train);
    void removeAllTrains();
    void showElectrification(bool value);
    void showTrains(bool value);
    void updateRails();
    void updateStationWidth();
    void weatherUpdated();
    void balloonAndChestGraphicsUpdated();
    void showTrainProfit(const std::string& trainUid, ProfitTooltipController* tooltip);
    void clickLoot(const std::string& lootId, ProfitTooltipController* tooltip);
    void clickBalloon(const std::string& balloonId, ProfitTooltipController* tooltip);
    void clickChest(const std::string& chestId);
    void spawnChest(ChestVO* chest);
    void spawnBalloon(BalloonVO* balloon);
    void renderChestFirstTime();
    /// Null without a platform.
    Ref<Chest> getFirstChest() const;
    const std::vector<Ref<BuildPlane>>& getBuildplanes() const;

    // These go to the build lines
    void renderBuildables();
    void recalculateGrids();
    void itemAdd(BuildableVO* buildable);
    void itemUpdated(BuildableVO* buildable);
    void itemRemoved(BuildableVO* buildable);
    void showPackagesAndEnvelopes(bool value);
    void hidePlanesBefore(int index, bool useTint, bool showBuildings, bool showDecorationsAndFlags);

    /// Takes the planes and the station away; the view stays for the next `update`.
    void clean();
    void destroy();

    /// Stage pixels, as the 2D context reports them.
    void onResize(int stageWidth, int stageHeight);

private:
    void redraw();
    void draw();
    void destroyPlanes();
    void setupPlanes();
    void setWeather();
    void removeWeather();
    void resizeWeather(int stageWidth, int stageHeight);
    void setWeatherVisible(bool value);
    void initialResize();
    void onFrame(double delta);
    Ref<Plane> createPlane(ThemeDefinitionPlane* definition);
    bool isPeronPlane(const Plane* plane) const;

    Ref<ui::UIFactory> _uiFactory;
    Ref<IStationControllerViewDelegate> _stationController;
    Ref<ITrainRideModel> _trainrideModel;
    Ref<ISpecialTrainRideModel> _trainrideSpecialModel;
    bool _isStationEnabled = true;
    Ref<IStationVO> _stationVO;
    Ref<ThemeData> _themeData;
    Ref<zentile::GNode> _container;
    std::vector<Ref<Plane>> _planes;
    WalkCopies<Ref<Plane>> _planeWalks;
    Ref<BuildPlanes> _buildplanes;
    Ref<TrainPlaneNew> _trainPlane;
    Ref<TrainPlaneTrainRide> _trainRidePlane;
    Ref<TrainPlaneSpecialTrainRide> _specialTrainRidePlane;
    Ref<StationViewCamera> _cameraController;
    Ref<StationViewCameraDataProvider> _cameraDataProvider;
    bool _ignoreTrainPlaneHeight = false;
    std::vector<Ref<ICameraListener>> _camListeners;
    WalkCopies<Ref<ICameraListener>> _camListenerWalks;
    Ref<IWeather> _weather;
};

} // namespace duzeva::game
