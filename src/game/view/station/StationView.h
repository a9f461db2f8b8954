#pragma once

#include "game/view/station/IResendViewDelegate.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "runtime/WalkCopies.h"
#include "zentile2d/node/GNode.h"

#include <optional>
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
class StationViewCameraData;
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

    /// To and from the station's train plane, also while the station is set aside.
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
    /// On the station's platform, also while the station is set aside: there when it shows again.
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

    /// Takes the station's scene off the stage whole, so that a ride can be built in its place: its planes, trains,
    /// items and weather are kept as they stand, neither drawn nor run, and its trains still come and go on their
    /// rails. Does nothing without a station, or with one set aside already.
    void setStationAside();
    /// Takes down what is shown (a ride) and shows the station set aside again, as it was, under its own camera.
    /// False, and nothing done, when none is set aside.
    bool bringStationBack();
    /// Destroys the station set aside, if any: it is built anew when it is shown again.
    void dropStationAside();
    bool hasStationAside() const { return _aside.has_value(); }

    /// Takes the planes and the station away, the one set aside too; the view stays for the next `update`.
    void clean();
    void destroy();

    /// Stage pixels, as the 2D context reports them.
    void onResize(int stageWidth, int stageHeight);
    /// Lays the station out again on the button bar when the bar has changed its height.
    void followButtonBar();

private:
    /// A station's scene while a ride is shown in its place.
    struct AsideStation {
        Ref<ThemeData> themeData;
        Ref<IStationVO> stationVO;
        Ref<zentile::GNode> container;
        std::vector<Ref<Plane>> planes;
        Ref<BuildPlanes> buildplanes;
        Ref<TrainPlaneNew> trainPlane;
        Ref<IWeather> weather;
        Ref<StationViewCameraData> cameraData;
    };

    /// The station's train plane, shown or set aside; null without one.
    TrainPlaneNew* stationTrainPlane() const;
    /// The station's build planes, shown or set aside.
    BuildPlanes* stationBuildPlanes() const;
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
    std::optional<AsideStation> _aside;
};

} // namespace duzeva::game
