#pragma once

#include "game/view/popups/OfferPopupController.h"

namespace duzeva::ui {
class Button;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// A flash offer: one package of gems at a reduced price for a short time, with its gems, the store's price on the
/// buy button, the higher price and the discount, and a countdown to its end. It sells the offer's first package.
class PackageFlashOfferController final : public OfferPopupController {
public:
    /// Shown for a price or a discount that cannot be worked out.
    static constexpr const char* NO_VALUE = "--";
    static constexpr const char* NO_DISCOUNT = "--%";

    static void describe(ClassBuilder<PackageFlashOfferController>& c);

    void created() override;
    void deinit() override;

    /// Fills the gems and the prices from the offer's first package.
    void updatePrices();

    /// The discount in whole percent that the coefficient of the higher price gives, halves rounded up; nothing for
    /// a price that is not above 0 or a coefficient below 1.
    static std::optional<int> discountPercent(double price, double priceKoef);

    Ref<ui::IHaveText> lblGems;
    Ref<ui::IHaveText> lblHigherPrice;
    Ref<ui::IHaveText> lblDiscount;
    Ref<ui::IHaveText> lblCountdown;
    Ref<ui::Button> btnBuy;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveSkin> imgSeller;
    Ref<ui::IHaveSkin> imgRibbon;
    Ref<ui::IHaveSkin> imgGems;
    Ref<ui::IHaveSkin> imgGemsBackground;

protected:
    void fill() override;
    void onPricesFetched() override { updatePrices(); }
    void showTimeLeft(int seconds) override;

private:
    void onBuyButtonTriggered();

    /// The entry on sale, kept by the last price update.
    Ref<PackageReference> _packageReference;
};

} // namespace duzeva::game
