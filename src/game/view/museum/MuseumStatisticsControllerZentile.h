#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class ITrackingService;
class MuseumModel;

/// How much of each group of museum locomotives the player has collected: the whole museum, each era, the
/// locomotives won as goal rewards and those of special offers.
class MuseumStatisticsControllerZentile final : public BaseViewController {
public:
    static void describe(ClassBuilder<MuseumStatisticsControllerZentile>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

    // The controls, by the names that the view gives them
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::ListControl> listOverview;

private:
    void onBtnBackTriggered();
    void onBtnCloseTriggered();

    Ref<MuseumModel> museumModel;
    Ref<ITrackingService> trackingService;
};

} // namespace duzeva::game
