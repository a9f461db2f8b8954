#pragma once

#include "game/view/gui/BaseViewController.h"

#include <map>
#include <string>

namespace duzeva::ui {
class Button;
}

namespace duzeva::game {

class IPlayerModel;
class ITimeService;

/// The button of the player's package offer, one for each kind of offer, or of the cross promotion when no offer is
/// due, with the time left as its caption. The caption blinks red in the last five minutes.
class MUIPackageOfferController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIPackageOfferController>& c);

    static constexpr int WHITE = 0xFFFFFF;
    static constexpr int RED = 0xE42D2C;
    static constexpr int BLINK_SECONDS = 300;

    explicit MUIPackageOfferController(ui::View* hostView);

    void created() override;
    void init() override;
    void deinit() override;

    void setVisibility(bool value);
    void updateCurrentOffer();

private:
    void hideOfferButtons(ui::Button* except = nullptr);
    void onPackageOfferChanged(core::DispatcherEvent* event);
    void update(double deltaTime);
    void onCurrentOfferTriggered();
    void onCrossPromoTriggered();

    Ref<IPlayerModel> playerModel;
    Ref<ITimeService> timeService;
    Ref<ui::Button> btnBeginnersPackage;
    Ref<ui::Button> btnGuano;
    Ref<ui::Button> btnBillsDeal;
    Ref<ui::Button> btnFlashOffer;
    Ref<ui::Button> btnCrossPromo;
    /// The button of each kind of offer, by its type.
    std::map<std::string, Ref<ui::Button>> _offerButtons;
    bool _visibility = false;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
