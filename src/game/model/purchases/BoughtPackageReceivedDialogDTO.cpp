/*
 * Splits a bought package into its gem product and a list of everything else, and decides which
 * packages get the dialog.
 */
#include "game/model/purchases/BoughtPackageReceivedDialogDTO.h"

#include "game/core/ObjectType.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/Product.h"

namespace duzeva::game {

bool BoughtPackageReceivedDialogDTO::isShownFor(const OrderPackageData& package) {
    // A package without a gem product is shown too.
    const auto gem = package.productGem();
    return !gem || gem->objectTypeId() != ObjectType::SUBSCRIPTION;
}

BoughtPackageReceivedDialogDTO::BoughtPackageReceivedDialogDTO(Ref<OrderPackageData> package)
    : orderPackage(package), products(package->getProducts()), _gemsProduct(package->productGem()) {
    // The list is the dialog's own, so erasing from it leaves the package's products as they were.
    std::erase_if(products, [](const Ref<Product>& product) { return product->productType() == ProductType::GEM; });
}

bool BoughtPackageReceivedDialogDTO::hasGemsProduct() const {
    return _gemsProduct != nullptr;
}

int BoughtPackageReceivedDialogDTO::gemsAmount() const {
    return _gemsProduct ? _gemsProduct->amount() : 0;
}

} // namespace duzeva::game
