#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveText;
class IView;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class SpecialTrainRideStationVO;

/// One station's marker on the ride's strip, which shows how well the player braked there once it is played.
class SpecialTrainRideStationRenderer final : public Object {
public:
    /// Centred at `x` in `parent`, above the strip's bar.
    SpecialTrainRideStationRenderer(ui::UIFactory* factory, SpecialTrainRideStationVO* station,
                                    ui::ICanHaveChildren* parent, double x);

    const Ref<SpecialTrainRideStationVO>& station() const { return _station; }
    void update();
    void destroy();
    /// The marker's root, or null once destroyed.
    Ref<ui::IBaseControl> root() const;

private:
    Ref<SpecialTrainRideStationVO> _station;
    Ref<ui::IBaseControl> _imgStatusGreen;
    Ref<ui::IBaseControl> _imgStatusRed;
    Ref<ui::IBaseControl> _grpStatus;
    Ref<ui::IHaveText> _grpStatusText;
    Ref<ui::IView> _view;
};

/// The ride's strip: a bar with one marker per station and a mark that moves along it as the train travels, a fixed
/// 11 s from one station to the next. It tells the screen of each station that the travel reaches. The travel runs
/// over `PROGRESS_WIDTH` units, which the strip's width less the mark's holds whatever the screen.
class StationsController final : public Object {
public:
    /// Length of the strip in view units.
    static constexpr int PROGRESS_WIDTH = 1665;
    /// Travel from one station to the next, ms.
    static constexpr int STATION_TRAVEL_TIME = 11000;

    StationsController(ui::UIFactory* factory, ui::IView* view);

    /// The markers of the stations, and the travel on after the last one played.
    void init(const std::vector<Ref<SpecialTrainRideStationVO>>& stations);
    void dispose();
    void setVisible(bool visible);
    /// The station ahead; null when none is left.
    Ref<SpecialTrainRideStationVO> currentStation() const;
    bool hasNextStation() const;
    /// Shows the stations' results again.
    void updateStations();
    /// Travels on. A step that reaches a station stops there, so each station is reported once, however long the step.
    void updateProgress(double dt);
    core::Signal1<SpecialTrainRideStationVO*>& onStationReached() { return _onStationReached; }
    int currentStationIndex() const;
    double travelTime() const { return _travelTime; }
    const std::vector<Ref<SpecialTrainRideStationRenderer>>& markers() const { return _stations; }
    void destroyStations();

private:
    void initStations(const std::vector<Ref<SpecialTrainRideStationVO>>& stations);
    ui::ICanHaveChildren* strip() const;
    /// View units to a unit of travel.
    double unitWidth() const;
    /// Hides the mark once the last station has its result.
    void showMark();

    Ref<ui::IBaseControl> imgScrollBar;
    Ref<ui::UIFactory> _factory;
    std::vector<Ref<SpecialTrainRideStationRenderer>> _stations;
    double _totalTravelTime = 0;
    double _travelTime = 0;
    core::Signal1<SpecialTrainRideStationVO*> _onStationReached;
};

} // namespace duzeva::game
