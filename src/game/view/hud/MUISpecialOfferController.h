#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
}

namespace duzeva::game {

class ISpecialOfferModel;
class ITimeService;

/// The countdown of the special offer on its button, which opens the shop on it.
class MUISpecialOfferController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUISpecialOfferController>& c);

    static constexpr const char* SO_ID = "1";

    explicit MUISpecialOfferController(ui::View* hostView);

    void created() override;
    void init() override;
    void deinit() override;

    void setVisibility(bool value);
    void updateSpecialOfferTime();

private:
    void onBtnSpecialOffer();
    void onNewSpecialOffer(core::DispatcherEvent* event);
    void update(double deltaTime);

    Ref<ISpecialOfferModel> specialOfferModel;
    Ref<ITimeService> timeService;
    Ref<ui::Button> btnSpecialOffer;
    /// In server milliseconds; -1 without a valid offer.
    double _specialOfferEnd = -1;
    bool _visibility = false;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
