#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
}

namespace duzeva::game {

class IConnectionService;

/// The camera and save buttons over the station: zoom in, zoom out, full screen, and save, which sends every task
/// that waits and keeps the camera where it is. It works on its host's view; each button is optional.
class MUIControlsController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIControlsController>& c);

    static constexpr int SAVE_REENABLE_DELAY_MS = 2000;
    static constexpr double ZOOM_IN_FACTOR = 1.1;
    // Not the inverse of zooming in: a step in and a step out leave 0.99 of the scale.
    static constexpr double ZOOM_OUT_FACTOR = 0.9;

    explicit MUIControlsController(ui::View* hostView);

    void created() override;

private:
    void onSaveTrigger();
    void onFullscreenTrigger();
    void onZoomInTrigger();
    void onZoomOutTrigger();
    void onSaveReEnable();
    void zoom(double factor);

    Ref<ui::IHaveInteraction> btnSave;
    Ref<ui::IHaveInteraction> btnFull;
    Ref<ui::IHaveInteraction> btnZoomin;
    Ref<ui::IHaveInteraction> btnZoomout;
    Ref<IConnectionService> connectionService;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
