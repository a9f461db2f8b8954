#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IDefinitionsDatabase;
class OrderPackageData;

/// Tells the player what a package bought for real money gave: its gems, and its main item with picture, name and
/// amount. Everything was credited before it opens; its one button only closes it.
class BoughtPackageReceivedDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<BoughtPackageReceivedDialog>& c);

    static constexpr const char* STATE_ITEM = "ITEM";

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void showItems(const OrderPackageData& package);
    void onOkTrigger();
    void releaseSkins();

    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ui::IBaseControl> grpGems;
    Ref<ui::IHaveText> lblAmount;
    Ref<ui::IHaveSkin> imgBonusItem;
    Ref<ui::IHaveText> lblBonusItem;
    Ref<ui::IHaveText> lblBonusItemAmount;
    Ref<ui::IHaveInteraction> btnConfirm;
};

} // namespace duzeva::game
