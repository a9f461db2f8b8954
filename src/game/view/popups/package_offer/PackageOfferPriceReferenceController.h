#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/view/IView.h"

namespace duzeva::ui {
class Button;
class IBaseControl;
class ICanHaveChildren;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class BaseItemDTO;
class BulkAttributesController;
class IDefinitionsDatabase;
class IPackageOfferControllerDelegate;
class IPlayerModel;
class IStorageModel;
class PackagesOffer;
class ShopAttributesController;
class TrainDescriptor;

/// The package offer's panel of the shop price that goes with its locomotive: a pack of wagons, with its name,
/// picture, how many of its wagon the player owns, its attributes and savings, a buy button priced in gems that buys
/// it through the shop, and what a full train of the offered locomotive and that wagon carries.
class PackageOfferPriceReferenceController final : public BaseViewController {
public:
    static constexpr const char* NO_GEMS_PRICE = "-";

    static void describe(ClassBuilder<PackageOfferPriceReferenceController>& c);

    PackageOfferPriceReferenceController(IPackageOfferControllerDelegate* controller,
                                         const ui::ComponentsMap& componentsMap);

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// A train of the offer's locomotive with as many of the related price's wagon as the locomotive's power; null
    /// when the offer's products are not a locomotive of power 1 or more and a pack of wagons.
    static Ref<TrainDescriptor> createTrainDescriptorFromOffer(const PackagesOffer& offer,
                                                               IDefinitionsDatabase* definitions);

    Ref<ui::Button> btnBuyWagons;
    Ref<ui::ICanHaveChildren> lgAttributes;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IBaseControl> imgItemAmount;
    Ref<ui::IHaveText> lblItemAmount;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblValue;

private:
    void onBuyWagonsTrigger();
    void calculateProfit(const PackagesOffer& offer);
    void release();

    Ref<IPlayerModel> playerModel;
    Ref<IDefinitionsDatabase> definitions;
    Ref<IStorageModel> storage;
    Ref<ui::ComponentsMap> _componentsMap;
    Weak<IPackageOfferControllerDelegate> _controller;
    Ref<BaseItemDTO> _dataItemDTO;
    Ref<ShopAttributesController> _itemAttributesController;
    Ref<BulkAttributesController> _attController;
};

} // namespace duzeva::game
