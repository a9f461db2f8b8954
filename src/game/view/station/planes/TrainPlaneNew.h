#pragma once

#include "game/view/station/planes/Plane.h"
#include "runtime/WalkCopies.h"
#include "zentile2d/geom/GPoint.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::game {

class ITrainGraphics;
class ITrainModelDelegate;
class ProfitTooltipController;

/// Lets others find the drawing of a train that stands in the station.
class ITrainPlane : public virtual Object {
public:
    /// Null when no train of that uid is shown.
    virtual Ref<ITrainGraphics> getTrain(const std::string& uid) const = 0;
};

/// The nodes of the rails, one of each kind for every rail, indexed by the rail's id within its `RailType`.
class TrainHolders final {
public:
    TrainHolders();

    std::vector<Ref<zentile::GNode>>& getTrainHolders(const std::string& railType);
    std::vector<Ref<zentile::GNode>>& getRailHolders(const std::string& railType);
    zentile::GNode* pushTrainHolder(const std::string& railType, zentile::GNode* node);
    zentile::GNode* pushRailHolder(const std::string& railType, zentile::GNode* node);
    /// Disposes every holder, with what it holds.
    void dispose();

private:
    std::map<std::string, std::vector<Ref<zentile::GNode>>> _trainHolders;
    std::map<std::string, std::vector<Ref<zentile::GNode>>> _railHolders;
};

/// The station's rails, in three groups one above the other (classic, maglev, hyperloop), and the trains that stand on
/// them. Each train is drawn on the holder of its rail; where along it and how clearly comes from the train's own
/// render data, which the rails model computes. The plane never moves a train.
class TrainPlaneNew : public Plane, public ITrainPlane {
public:
    /// The gaps between the groups of rails, where the station has the later group.
    static constexpr int MAGLEV_OFFSET = 20;
    static constexpr int HYPERLOOP_OFFSET = 30;

    TrainPlaneNew(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas);

    void draw() override;
    void init() override;
    /// The height of all the rails.
    double getHeight() const override { return getTotalOffset(); }
    void onStationWidthUpdate() override { updateResendHolderPosition(); }
    bool isTrainPlane() const override { return true; }
    void onFrame(double delta) override;
    void destroy() override;

    Ref<ITrainGraphics> getTrain(const std::string& uid) const override;
    double getTotalOffset() const;
    /// Adds the rails that the station has gained, and lays all of them out again.
    void updateRails();
    void setElectrification(bool on, bool forceUpdateRails = false);
    /// Where the resend control stands, in the plane's units.
    const zentile::GPoint& getResendPosition() const { return _resendHolderPosition; }
    void addTrain(ITrainModelDelegate* train);
    void removeTrain(ITrainModelDelegate* train);
    /// Ends the drawing of every train shown.
    void removeAllTrains();
    void showTrainProfit(const std::string& trainUid, ProfitTooltipController* tooltip);

    /// Between two neighbouring rails.
    int planeHeight() const;
    int maglevOffset() const;
    int hyperloopOffset() const;

    TrainHolders& trainHolders() { return _trainHolders; }

protected:
    void updateResendHolderPosition();

private:
    void refreshClassicRails();
    void refreshMaglevRails();
    void refreshHyperloopRails();
    void refreshZOrderRails();

    TrainHolders _trainHolders;
    /// In the order that they were added.
    std::vector<std::pair<std::string, Ref<ITrainGraphics>>> _trains;
    WalkCopies<Ref<ITrainGraphics>> _trainWalks;
    std::vector<Ref<zentile::GNode>> _maglevRailForeground;
    std::vector<Ref<zentile::GNode>> _electrificationHolders;
    bool _electrification = false;
    int _foregroundOffset = 0;
    zentile::GPoint _resendHolderPosition{-200, -200};
};

/// Another kind of rail plane in the themes, which behaves as the first.
class TrainPlaneFrgOffseted final : public TrainPlaneNew {
public:
    using TrainPlaneNew::TrainPlaneNew;
};

} // namespace duzeva::game
