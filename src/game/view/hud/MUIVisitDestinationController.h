#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class IGameSettingsDefinitions;
class IProfitTooltipService;
class ITrainsModel;
class ProfitTooltipController;
class StationVO;

/// Two buttons for a place where the player's trains wait: one goes there, and one collects all of them at once,
/// as if each had been tapped, under one tooltip of what they brought.
class MUIVisitDestinationController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIVisitDestinationController>& c);

    // Below the unload button, where the summed tooltip starts, and how far it rises.
    static constexpr double TOOLTIP_OFFSET_Y = 20;
    static constexpr double TOOLTIP_MOVE = 15;
    // The summed tooltip closes itself after two seconds and goes back to its pool, where another may take it; the
    // controller lets go of it a little before that, so that it never closes a bubble that is no longer its own.
    static constexpr int TOOLTIP_HOLD_MS = 1900;

    explicit MUIVisitDestinationController(ui::View* hostView);

    void created() override;
    void destroy() override;

    void setVisibility(bool value);
    /// The station that the buttons stand for, or null.
    void setDestinationStation(StationVO* station);
    const Ref<StationVO>& destinationStation() const { return _destinationStation; }
    void updateBtnVisitDestination();

private:
    void onVisitDestination();
    void onUnloadDestination();
    void destroyUnloadTooltip();
    void onUnloadTooltipClosed();

    Ref<ui::Button> btnVisitDestination;
    Ref<ui::IHaveInteraction> btnUnload;
    Ref<ITrainsModel> trainsModel;
    Ref<IProfitTooltipService> profitTooltipService;
    Ref<IGameSettingsDefinitions> gameSettings;
    Ref<StationVO> _destinationStation;
    bool _visibility = false;
    Ref<ProfitTooltipController> _unloadTooltip;
    int _unloadTooltipTimer = 0;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
