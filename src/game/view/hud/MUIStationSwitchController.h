#pragma once

#include "core/signals/Signal.h"
#include "game/view/gui/BaseViewController.h"

#include <array>
#include <string>

namespace duzeva::ui {
class ICanBeSelected;
class NestedView;
class ToggleGroup;
} // namespace duzeva::ui

namespace duzeva::game {

class IStationModel;

/// One button for each of up to six of the player's stations, in the nested view "cfcStations" of its host. The
/// selected button follows the station shown; a tap on another announces the choice on `onChange` and then asks
/// for that station.
class MUIStationSwitchController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIStationSwitchController>& c);

    static constexpr int MAX_STATIONS = 6;

    explicit MUIStationSwitchController(ui::View* hostView);

    void created() override;
    void init() override;
    void destroy() override;

    void setStationIndexes(int stationsCount, int currentStationIndex);
    void updateButtons();
    /// Disables the buttons while the host's view is in its edit state, and enables them otherwise.
    void updateState();
    /// Carries the unique id of the station chosen, before the change is asked for.
    core::Signal1<std::string>& onChange() { return _onChange; }

private:
    void onStationChanged(core::DispatcherEvent* event);
    void changeCurrentStationIndex(ui::ICanBeSelected* item);

    Ref<ui::NestedView> cfcStations;
    Ref<IStationModel> stationModel;
    std::array<Ref<ui::ICanBeSelected>, MAX_STATIONS> _buttons;
    Ref<ui::ToggleGroup> _stationGroup;
    int _currentStationIndex = 0;
    int _stationsCount = 1;
    Ref<ui::View> _hostView;
    bool _ignoreChange = false;
    core::Signal1<std::string> _onChange;
};

} // namespace duzeva::game
