#pragma once

#include "game/view/station/planes/Plane.h"

namespace duzeva::ui {
class UIFactory;
}

namespace duzeva::game {

class ITrainGraphics;
class ITrainModelDelegate;
class ITrainRideModel;
class Loot;
class LootVO;
class ProfitTooltipController;
class TrainModel;

/// The rails and their columns, which wrap around while they scroll, for a ride of a given era: what kind they are,
/// their queues and widths. Both ride train planes share it.
struct RideRails {
    /// Draws the rails of the era into `environment`, and the columns of an electrified line after them.
    void draw(ThemeAtlas* atlas, const ThemeDefinitionPlane& definition, const std::string& eraId,
              zentile::GNode* environment);
    /// Scrolls every sprite by `dx` to the left, and wraps those that have left.
    void scroll(zentile::GNode* environment, double dx);

    static bool isMaglev(const std::string& eraId);
    static bool isHyperloop(const std::string& eraId);

    int leftMostRailId = 0;
    int leftMostColumnId = 0;
    /// Rails are the children before it, columns those from it on.
    int firstColumnId = 0;
    bool isElectric = false;
    double railWidth = 0;
    double columnWidth = 0;
};

/// The train of a classic ride on its rails, with the world moving past it, and the loot that the player may tap.
class TrainPlaneTrainRide final : public Plane {
public:
    TrainPlaneTrainRide(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas,
                        ui::UIFactory* uiFactory, ITrainRideModel* trainRideModel);

    void draw() override;
    void init() override;
    double getHeight() const override { return 0; }
    bool isTrainPlane() const override { return true; }
    void onFrame(double delta) override;
    void destroy() override;

    void updateRails();
    void spawnLoot(LootVO* loot, IStationControllerViewDelegate* stationController);
    void onLootDisposed();
    void clickLoot(ProfitTooltipController* tooltip);

    /// Null while the train's drawing is not there.
    const Ref<ITrainGraphics>& train() const { return _train; }
    /// How wide the ride's train is drawn; 0 without one.
    double trainWidth() const { return _trainWidth; }

private:
    Ref<ITrainGraphics> createTrain();

    Ref<ITrainRideModel> _trainRideDelegate;
    Ref<zentile::GNode> _environment;
    RideRails _rails;
    Ref<ITrainGraphics> _train;
    double _trainWidth = 0;
    Ref<Loot> _loot;
    Ref<zentile::GNode> _trainHolder;
    Ref<ui::UIFactory> _uiFactory;
};

} // namespace duzeva::game
