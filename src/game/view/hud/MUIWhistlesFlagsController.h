#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
}

namespace duzeva::game {

class IGameSettingsDefinitions;
class IPlayerModel;
class IStationModel;
class NPCTimerService;

/// The counters of whistles, which call a visiting train, and of flags placed against the most allowed. It draws
/// them only; the HUD handles their taps.
class MUIWhistlesFlagsController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIWhistlesFlagsController>& c);

    explicit MUIWhistlesFlagsController(ui::View* hostView);

    void created() override;
    void init() override;

    void setVisibility(bool value);
    void updateFlags();
    void updateWhistles();
    void setWhistles(int whistleCount, bool enableButton);

private:
    void onCurrentStationChanged(core::DispatcherEvent* event);
    void onStationFlagsCountChanged(core::DispatcherEvent* event);
    void onPlayerWhistlesChanged(core::DispatcherEvent* event);
    void onTrainsSubstateChanged(core::DispatcherEvent* event);
    void onNPCStationChanged(core::DispatcherEvent* event);
    bool atPlayerStation() const;

    Ref<IStationModel> stationModel;
    Ref<IPlayerModel> playerModel;
    Ref<NPCTimerService> npcService;
    Ref<IGameSettingsDefinitions> gameSettings;
    Ref<ui::Button> btnWhistle;
    Ref<ui::Button> btnFlag;
    Ref<ui::View> _hostView;
    bool _enableWhistleButton = false;
    int _whistlesCount = 0;
    bool _visibility = false;
};

} // namespace duzeva::game
