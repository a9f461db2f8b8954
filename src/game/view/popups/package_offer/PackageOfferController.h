#pragma once

#include "game/view/popups/OfferPopupController.h"
#include "game/view/popups/package_offer/IPackageOfferControllerDelegate.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::core {
class ILogger;
}

namespace duzeva::game {

class AttributeRendererFactory;
class Definition;
class IDefinitionsDatabase;
class LocomotiveDefinition;
class PackageOfferPriceReferenceController;
class SetAndMultiSlotBadgeController;
class ShopEvent;
class Train2DModelRenderer;

/// A single-package offer whose main product is a locomotive, perhaps with a station extension and gems: the store
/// price beside the higher price and the discount, the countdown, a contractor's picture, the locomotive drawn with
/// its name, era and power and a tooltip of its attributes, and, when the offer names a shop price of wagons, the
/// wagons panel. The buy button hands the package to the purchase and closes the popup.
class PackageOfferController final : public OfferPopupController, public IPackageOfferControllerDelegate {
public:
    static constexpr const char* STATE_SECONDARY = "SECONDARY";
    static constexpr const char* STATE_WAGONS = "WAGONS";
    /// The other state of the wagons' set, which the view needs for a showing without them.
    static constexpr const char* STATE_NO_WAGONS = "NO_WAGONS";
    static constexpr const char* STATE_LIMIT_REACHED_ON = "LIMIT_REACHED_ON";
    static constexpr const char* STATE_LIMIT_REACHED_OFF = "LIMIT_REACHED_OFF";
    static constexpr const char* TOOLTIP_SET_STATE = "SET";
    static constexpr const char* TOOLTIP_TEXT_STATE = "TEXT";
    static constexpr const char* TOOLTIP_INFO_STATE = "INFO";
    static constexpr const char* ITEM_RENDERER_TOOLTIP = "itemAttInfoTooltip";
    static constexpr const char* NO_VALUE = "--";

    static void describe(ClassBuilder<PackageOfferController>& c);

    void created() override;
    void deinit() override;
    void destroy() override;

    /// The discount in whole percent, halves rounded up; nothing for a price that is not above 0 or a coefficient
    /// below 1.
    static std::optional<int> discountPercent(double price, double priceKoef);
    /// The integer part of a higher price of 1000 or more, plainly; below that, with two decimals and grouped digits.
    static std::string higherPriceText(double higherPrice);

    Ref<ui::IHaveText> lblTitle;
    Ref<ui::IHaveText> lblSubTitle;
    Ref<ui::IHaveText> lblGemsAmount;
    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IHaveSkin> imgContractor;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveText> lblCountdown;
    Ref<ui::IHaveText> lblDiscount;
    Ref<ui::ICanHaveChildren> grpLocomotive;
    Ref<ui::IHaveText> lblLocomotiveName;
    Ref<ui::IHaveText> lblLocomotivePower;
    Ref<ui::IHaveText> lblEra;
    Ref<ui::IHaveInteraction> btnInfo;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveText> lblLocomotiveNameTooltip;
    Ref<ui::ICanHaveChildren> grpAttributes;
    Ref<ui::ICanHaveChildren> grpTooltipInfo;
    Ref<ui::IHaveSkin> imgSecondaryBackground;
    Ref<ui::IHaveSkin> imgSecondary;
    Ref<ui::IHaveText> lblSecondaryName;
    Ref<ui::IHaveText> lblSecondaryNameHeader;
    Ref<ui::IBaseControl> grpHigherPrice;
    Ref<ui::IHaveText> lblHigherPrice;
    Ref<ui::IHaveText> lblPrice;
    Ref<ui::NestedView> nvWagons;
    Ref<IDefinitionsDatabase> definitionsDatabase;

protected:
    void fill() override;
    void onPricesFetched() override { updatePrices(); }
    void showTimeLeft(int seconds) override;

private:
    Ref<PackageReference> getCurrentOrderPackage() const;
    void updateComponents();
    void updatePrices();
    void showLocomotive(const LocomotiveDefinition& locomotive);
    void showSecondaryProduct(const Definition& definition);
    void onPurchased(core::DispatcherEvent* event);
    void onPackageBuyButtonTriggered();
    void onBtnInfoTriggered();

    Ref<core::ILogger> _logger;
    Ref<PackageReference> _packageReference;
    Ref<AttributeRendererFactory> _tooltipInfoAttributes;
    Ref<Train2DModelRenderer> _trainRenderer;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    Ref<PackageOfferPriceReferenceController> _wagons;
};

} // namespace duzeva::game
