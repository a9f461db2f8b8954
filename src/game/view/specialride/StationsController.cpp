/*
 * Sets a marker on the strip for each station and moves the mark between them. `_travelTime`
 * carries the state: divided by the fixed time per station it gives the index of the station
 * ahead, from which the current station and the end of the ride follow. init() builds the markers
 * and resumes the travel, updateProgress() then moves it on and reports a station when its
 * boundary is reached, and updateStations() shows new results on the markers.
 */
#include "game/view/specialride/StationsController.h"

#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {
constexpr const char* MARKER_VIEW = "specialTrainRideStation";
/// The markers lie over the strip's bar, which is its first child.
constexpr int MARKER_INDEX = 1;

} // namespace

SpecialTrainRideStationRenderer::SpecialTrainRideStationRenderer(ui::UIFactory* factory,
                                                                 SpecialTrainRideStationVO* station,
                                                                 ui::ICanHaveChildren* parent, double x)
    : _station(station), _view(factory->generateView(MARKER_VIEW)) {
    _imgStatusGreen = _view->component<ui::IBaseControl>("imgStationGreen");
    _imgStatusRed = _view->component<ui::IBaseControl>("imgStationRed");
    _grpStatus = _view->component<ui::IBaseControl>("grpStation");
    _grpStatusText = _view->component<ui::IHaveText>("lblStationText");
    update();
    const Ref<ui::IBaseControl> marker = _view->root();
    // The given x is the marker's centre while setX() takes its left edge: a marker 40 wide for x
    // = 300 is put at 280.
    marker->setX(x - marker->width() * 0.5);
    parent->addChildAt(marker, MARKER_INDEX);
}

Ref<ui::IBaseControl> SpecialTrainRideStationRenderer::root() const {
    return _view ? _view->root() : nullptr;
}

void SpecialTrainRideStationRenderer::update() {
    const auto show = [](const Ref<ui::IBaseControl>& control, bool visible) {
        if (control) {
            control->setVisible(visible);
        }
    };
    if (!_station->isDone()) {
        show(_imgStatusGreen, false);
        show(_imgStatusRed, false);
        return;
    }
    const int success = _station->success();
    // Only a result of 0 shows red; 25 per cent is green just as 100 is.
    show(_imgStatusGreen, success != 0);
    show(_imgStatusRed, success == 0);
    show(_grpStatus, true);
    if (_grpStatusText) {
        _grpStatusText->setText(std::to_string(success) + "%");
    }
}

void SpecialTrainRideStationRenderer::destroy() {
    if (const auto view = std::exchange(_view, nullptr)) {
        view->dispose();
    }
}

// `imgScrollBar` is the moving mark, not the bar. The strip is found as its parent, so without the
// mark there are no markers and no travel.
StationsController::StationsController(ui::UIFactory* factory, ui::IView* view)
    : imgScrollBar(view->component<ui::IBaseControl>("imgScrollBar")), _factory(factory) {}

// Resumes behind the last station that is done, even if an earlier one is not: with the first and
// third done the travel starts at 33000 and the second is not visited again. Nothing is reported
// for stations passed over in this way.
void StationsController::init(const std::vector<Ref<SpecialTrainRideStationVO>>& stations) {
    initStations(stations);
    _travelTime = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (stations[i]->isDone()) {
            _travelTime = static_cast<double>(i + 1) * STATION_TRAVEL_TIME;
        }
    }
    // Counted from the markers, not from the list passed in: without a strip there are none, and a
    // total of 0 keeps updateProgress() from moving.
    _totalTravelTime = static_cast<double>(_stations.size()) * STATION_TRAVEL_TIME;
    // updateProgress() leaves the mark alone when the total is 0, so it has to be put back here.
    if (_stations.empty() && imgScrollBar) {
        imgScrollBar->setX(0);
    }
    showMark();
}

ui::ICanHaveChildren* StationsController::strip() const {
    return imgScrollBar ? imgScrollBar->parent().get() : nullptr;
}

void StationsController::initStations(const std::vector<Ref<SpecialTrainRideStationVO>>& stations) {
    destroyStations();
    ui::ICanHaveChildren* parent = strip();
    if (!parent || stations.empty()) {
        return;
    }
    const double width = imgScrollBar->width();
    const double step = static_cast<double>(PROGRESS_WIDTH) / static_cast<double>(stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) {
        // Half the mark's width is added because the mark is placed by its left edge; its centre
        // then meets the marker's centre on arrival. With five stations the step is 333 units, so
        // the third marker stands at 999 units, where the mark is after 33000 of 55000 ms.
        _stations.push_back(make<SpecialTrainRideStationRenderer>(
            _factory, stations[i], parent, width * 0.5 + step * static_cast<double>(i + 1) * unitWidth()));
    }
}

// The mark's left edge can travel only the strip's width less its own. A strip of 872.5 with a
// mark of 40 leaves 832.5, or 0.5 per unit. Where there is no room, 1 keeps the positions usable.
double StationsController::unitWidth() const {
    const ui::ICanHaveChildren* parent = strip();
    const double room = parent ? parent->width() - imgScrollBar->width() : 0;
    return room > 0 ? room / PROGRESS_WIDTH : 1;
}

int StationsController::currentStationIndex() const {
    // On a boundary the index already names the next station: 10999 ms gives 0 and 11000 gives 1.
    // After the last station it equals the number of stations, which currentStation() and
    // hasNextStation() take as the end.
    return static_cast<int>(std::floor(_travelTime / STATION_TRAVEL_TIME));
}

Ref<SpecialTrainRideStationVO> StationsController::currentStation() const {
    const int index = currentStationIndex();
    return index < static_cast<int>(_stations.size()) ? _stations[static_cast<std::size_t>(index)]->station() : nullptr;
}

bool StationsController::hasNextStation() const {
    return currentStationIndex() < static_cast<int>(_stations.size());
}

void StationsController::updateStations() {
    for (const auto& marker : _stations) {
        marker->update();
    }
    showMark();
}

void StationsController::showMark() {
    // The mark ends the ride on the last station's marker, whose result it would cover for good.
    const bool lastDone = !_stations.empty() && _stations.back()->station()->isDone();
    if (imgScrollBar) {
        imgScrollBar->setVisible(!lastDone || hasNextStation());
    }
}

void StationsController::updateProgress(double dt) {
    const int before = currentStationIndex();
    // The travel stops at the boundary of the station that the step reaches.
    const double boundary = std::min(_totalTravelTime, static_cast<double>(before + 1) * STATION_TRAVEL_TIME);
    // Time beyond the boundary is dropped, not carried over: at 10900 a step of 500 ends at 11000.
    // At the end of the ride the boundary is the total itself, so the travel stands still and
    // nothing more is reported.
    _travelTime = std::min(_travelTime + dt, boundary);
    if (imgScrollBar && _totalTravelTime > 0) {
        imgScrollBar->setX(_travelTime / _totalTravelTime * PROGRESS_WIDTH * unitWidth());
    }
    if (currentStationIndex() != before && before < static_cast<int>(_stations.size())) {
        // The station reached is the one that was ahead before the step. By now currentStation()
        // names the one after it, so listeners should use the station they are handed.
        _onStationReached.dispatch(_stations[static_cast<std::size_t>(before)]->station());
    }
}

void StationsController::setVisible(bool visible) {
    if (imgScrollBar && imgScrollBar->parent()) {
        // Acts on the strip, so that the bar, the mark and the markers come and go together.
        imgScrollBar->parent()->setVisible(visible);
    }
}

void StationsController::destroyStations() {
    for (const auto& marker : _stations) {
        marker->destroy();
    }
    _stations.clear();
}

void StationsController::dispose() {
    destroyStations();
}

} // namespace duzeva::game
