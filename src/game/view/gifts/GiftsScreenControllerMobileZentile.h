#pragma once

#include "game/view/gifts/GiftsScreenControllerZentile.h"

namespace duzeva::game {

/// The phone's gifts screen, where sending has a step of its own for choosing the friends, reached from the gift
/// and left by a back button.
class GiftsScreenControllerMobileZentile final : public GiftsScreenControllerZentile {
public:
    static constexpr const char* SEND_GIFT_SELECT_FRIEND = "SEND_GIFT_SELECT_FRIEND";

    static void describe(ClassBuilder<GiftsScreenControllerMobileZentile>& c);

    Ref<ui::Group> scSelectFriends;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::Group> grpSecondLine;
    Ref<ui::Group> scTopButtons;

protected:
    void setupControls() override;
    void updateViewState() override;
    bool searchShown() const override;

private:
    void onBack();
};

} // namespace duzeva::game
