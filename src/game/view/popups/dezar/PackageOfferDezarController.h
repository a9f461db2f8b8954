#pragma once

#include "game/view/popups/OfferPopupController.h"
#include "game/view/popups/dezar/IDezarRendererDelegate.h"

#include <cstddef>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class CountdownController;

/// A multi-package offer: its packages in two lists, the primary ones (of category "main") and the others, each in
/// the offer's order with its store price and buy button, under the offer's texts and a countdown to its end. A buy
/// asks for the purchase and closes the popup.
class DezarOfferPopup : public OfferPopupController, public IDezarRendererDelegate {
public:
    static constexpr const char* MAIN_CATEGORY = "main";

    static void describe(ClassBuilder<DezarOfferPopup>& c);

    void created() override;
    void destroy() override;

    void onBuyPackageTriggered(OrderPackageData* orderPackageData,
                               const std::string& packageReferenceIdentifier) override;
    IDefinitionsDatabase* definitionsDatabase() const override { return definitions.get(); }

    /// Fills both lists again from the offer.
    void showItems();

    Ref<ui::IHaveText> lblTitle;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listPrimaryPackages;
    Ref<ui::ListControl> listPackages;
    Ref<IDefinitionsDatabase> definitions;

protected:
    void fill() override;
    void onPricesFetched() override { showItems(); }
    void showTimeLeft(int seconds) override;

    /// The class of the rows.
    virtual const Class& rendererClass() const = 0;
    /// The texts and pictures of the offer.
    virtual void fillTexts(const PackagesOffer& offer) = 0;

private:
    /// Sets each list as wide as the packages that it shows, and the two side by side in the middle of their room.
    void layOutLists(std::size_t primaryCount, std::size_t otherCount);

    Ref<CountdownController> _countdownController;
    /// The room that the view gives the two lists: the left edge of the first and the right edge of the second.
    double _listsLeft = 0;
    double _listsRight = 0;
};

/// The offer of gem packages: popup "PACKAGE_OFFER_DEZAR", view "billsDeal".
class PackageOfferDezarController final : public DezarOfferPopup {
public:
    static void describe(ClassBuilder<PackageOfferDezarController>& c);

    void deinit() override;
    void destroy() override;

    Ref<ui::IHaveText> lblDescription;
    Ref<ui::IHaveSkin> imgHeader;

protected:
    const Class& rendererClass() const override;
    void fillTexts(const PackagesOffer& offer) override;
};

/// The offer of packages of one material each: popup "PACKAGE_OFFER_DEZAR_MATERIAL", view "dezarMaterial", whose
/// only text is the offer's description, in its title.
class PackageOfferDezarMaterialController final : public DezarOfferPopup {
public:
    static void describe(ClassBuilder<PackageOfferDezarMaterialController>& c);

protected:
    const Class& rendererClass() const override;
    void fillTexts(const PackagesOffer& offer) override;
};

} // namespace duzeva::game
