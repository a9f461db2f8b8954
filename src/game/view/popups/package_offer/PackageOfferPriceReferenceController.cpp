/*
 * Fills the wagons panel of a package offer and sends the request to buy them. created() connects
 * the fields to the controls of the map it was given and builds the attribute controllers, so it
 * has to run before init(). init() reads the player's current offer, finds what the offer's shop
 * price sells and keeps it as _dataItemDTO, which the buy handler needs; null there means that
 * nothing is on sale. calculateProfit() then shows what the offer's locomotive would earn with
 * these wagons.
 */
#include "game/view/popups/package_offer/PackageOfferPriceReferenceController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/CargoType.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/popups/package_offer/IPackageOfferControllerDelegate.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/ShopAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void PackageOfferPriceReferenceController::describe(ClassBuilder<PackageOfferPriceReferenceController>& c) {
    c.base<BaseViewController>()
        .inject(&PackageOfferPriceReferenceController::playerModel)
        .inject(&PackageOfferPriceReferenceController::definitions)
        .inject(&PackageOfferPriceReferenceController::storage)
        .component(&PackageOfferPriceReferenceController::btnBuyWagons, "btnBuyWagons")
        .component(&PackageOfferPriceReferenceController::lgAttributes, "lgAttributes")
        .component(&PackageOfferPriceReferenceController::imgItem, "imgItem")
        .component(&PackageOfferPriceReferenceController::lblCaption, "lblCaption")
        .component(&PackageOfferPriceReferenceController::imgItemAmount, "imgItemAmount")
        .component(&PackageOfferPriceReferenceController::lblItemAmount, "lblItemAmount")
        .component(&PackageOfferPriceReferenceController::imgMaterial, "imgMaterial")
        .component(&PackageOfferPriceReferenceController::lblValue, "lblValue");
}

// The map is kept by address and not copied, so it has to outlive this constructor at least until
// created() has read it.
PackageOfferPriceReferenceController::PackageOfferPriceReferenceController(IPackageOfferControllerDelegate* controller,
                                                                           const ui::ComponentsMap& componentsMap)
    : _componentsMap(const_cast<ui::ComponentsMap*>(&componentsMap)), _controller(controller) {}

void PackageOfferPriceReferenceController::created() {
    BaseViewController::created();
    // Has to come first: the lines below already use lgAttributes and btnBuyWagons, which this
    // call sets.
    ui::ViewFactory::mapComponents(this, *_componentsMap);
    _itemAttributesController = make<ShopAttributesController>(
        _uiFactory, make<AttributeRendererFactory>(make<ZentileUIFactory>(_uiFactory, lgAttributes)));
    btnBuyWagons->onTriggered().add(bound(this, &PackageOfferPriceReferenceController::onBuyWagonsTrigger));
    _attController = make<BulkAttributesController>(*_componentsMap);
}

void PackageOfferPriceReferenceController::init() {
    BaseViewController::init();
    // Cleared before the early returns, so that the button cannot order the item of an earlier
    // offer when the present one sells no wagons.
    _dataItemDTO = nullptr;
    const Ref<PackagesOffer> offer = playerModel->packagesOffer();
    if (!offer || !offer->hasPriceReference) {
        return;
    }
    // Reading the optional id without a test of its own relies on hasPriceReference being true
    // only when the id is set.
    const Ref<PriceDefinition> price = definitions->get<PriceDefinition>(*offer->priceReferenceId);
    const Ref<Definition> sold =
        price ? definitions->getDefinition(price->objectDefinitionType(), price->objectDefinitionId()) : nullptr;
    if (!sold) {
        // Without a price that sells something, there is nothing to buy here.
        btnBuyWagons->setVisible(false);
        lblValue->setVisible(false);
        imgMaterial->setVisible(false);
        return;
    }
    // For a bulk, the storage is asked about the item inside it, because that is what the player
    // holds. The DTO below is still made from the bulk itself, as that is what the price sells. A
    // bulk without an item, or something that is no bulk, is looked up as it is.
    Ref<Definition> contained = sold;
    if (const auto bulk = as<BulkDefinition>(sold); bulk && bulk->getBulkItem()) {
        contained = bulk->getBulkItem();
    }
    StorageItems held;
    if (const auto record = storage->getStorageItem(ObjectType::PLAYER, contained->objectTypeId(), contained->id())) {
        held.push_back(record);
    }
    // A player who holds none is passed as a null pointer and not as an empty list.
    _dataItemDTO = ItemDTOFactoty::createDTO(sold, ObjectType::PLAYER, held.empty() ? nullptr : &held, price);
    lblCaption->setText(_dataItemDTO->localizedName());
    // A count of 0 hides both the badge and its number, so the text set below is then simply not
    // seen.
    const bool showsCount = !_dataItemDTO->hideStorageCount() && _dataItemDTO->amountTotal() > 0;
    imgItemAmount->setVisible(showsCount);
    lblItemAmount->setVisible(showsCount);
    lblItemAmount->setText(std::to_string(_dataItemDTO->amountTotal()));
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinThumb(imgItem, _dataItemDTO->definition());
    }
    // A price without gems shows the placeholder, and the button can still be tapped, since the
    // order goes by price id and not by this text.
    btnBuyWagons->setText(price->hasPriceFor(MaterialId::GEM)
                              ? core::NumberFormatUtil::toInteger(price->getMaterialAmount(MaterialId::GEM))
                              : NO_GEMS_PRICE);
    // Undoes the hiding by an earlier init() that found nothing to sell; calculateProfit() does
    // the same for the value and its icon.
    btnBuyWagons->setVisible(true);
    _itemAttributesController->update(_dataItemDTO);
    _attController->update(_dataItemDTO);
    calculateProfit(*offer);
}

Ref<TrainDescriptor>
PackageOfferPriceReferenceController::createTrainDescriptorFromOffer(const PackagesOffer& offer,
                                                                     IDefinitionsDatabase* definitions) {
    // Each step passes null on to the next, so a missing package, product, price or bulk, or a
    // definition of another class, ends in the one test below and gives no train.
    const Ref<PackageReference> first = offer.getPackageReference(0);
    const Ref<Product> main = first ? first->orderPackageData()->productMain() : nullptr;
    const auto locomotive =
        main ? as<LocomotiveDefinition>(definitions->getDefinition(main->objectTypeId(), main->objectDefId()))
             : nullptr;
    const auto price = offer.priceReferenceId ? definitions->get<PriceDefinition>(*offer.priceReferenceId) : nullptr;
    const auto bulk =
        price
            ? as<BulkDefinition>(definitions->getDefinition(price->objectDefinitionType(), price->objectDefinitionId()))
            : nullptr;
    const auto wagon = bulk ? as<WagonDefinition>(bulk->getBulkItem()) : nullptr;
    // The power becomes the number of wagons, so it is checked before the conversion to an
    // unsigned size, where a negative value would turn into a huge count.
    if (!locomotive || !wagon || locomotive->power() < 1) {
        return nullptr;
    }
    // One wagon for each point of power, all of the same definition: a locomotive of power 5 gets
    // a train of five equal wagons.
    return TrainDescriptor::initByLocoAndWagons(
        locomotive, std::vector<Ref<WagonDefinition>>(static_cast<std::size_t>(locomotive->power()), wagon));
}

void PackageOfferPriceReferenceController::calculateProfit(const PackagesOffer& offer) {
    const Ref<TrainDescriptor> train = createTrainDescriptorFromOffer(offer, definitions);
    // Visibility is set both ways, so a value hidden for one offer comes back for the next that
    // can form a train.
    lblValue->setVisible(train != nullptr);
    imgMaterial->setVisible(train != nullptr);
    if (!train) {
        return;
    }
    // A passenger train earns gold; any other earns what its wagons carry.
    const bool people = CargoType::getTrainCargoType(train) == CargoType::PEOPLE;
    // All wagons are the same and there is at least one, so the first speaks for the whole train.
    const std::string materialId =
        people ? std::string(MaterialId::GOLD) : std::string(train->getWagonDefinition(0)->materialId());
    // The two kinds of train use different calculations, but each result is read for the material
    // chosen above, so the number and the icon belong together.
    const double amount =
        people ? ITTrainProfitCalculator::calculateTrainCapacityOptimized(train, 1)->getMaterialAmount(materialId)
               : ITTrainProfitCalculator::calculateTrainCapacity(train, 1)->getMaterialAmount(materialId);
    lblValue->setText(core::NumberFormatUtil::toInteger(amount));
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(imgMaterial, _uiFactory, materialId, true);
    }
}

void PackageOfferPriceReferenceController::onBuyWagonsTrigger() {
    // Nothing is on sale until init() has found an item.
    if (!_dataItemDTO) {
        return;
    }
    const auto event = make<ShopEvent>(ShopEvent::REQUESTED_BUY_ITEM, _dataItemDTO->priceId(), ObjectType::PLAYER, 1);
    // Set before dispatch(), so that listeners find it on the event they receive.
    event->buildableToStorage = true;
    dispatch(event);
}

// Called by both deinit() and destroy(), so it can run twice for one panel and every step has to
// bear that. The attributes controller is tested because it exists only after created().
void PackageOfferPriceReferenceController::release() {
    releaseSkinOf(imgItem.get());
    releaseSkinOf(imgMaterial.get());
    if (_itemAttributesController) {
        _itemAttributesController->clear();
    }
}

void PackageOfferPriceReferenceController::deinit() {
    release();
    BaseViewController::deinit();
}

void PackageOfferPriceReferenceController::destroy() {
    release();
    BaseViewController::destroy();
}

} // namespace duzeva::game
