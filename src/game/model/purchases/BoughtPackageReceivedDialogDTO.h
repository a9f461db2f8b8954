#pragma once

#include "game/model/gui/IViewData.h"

#include <vector>

namespace duzeva::game {

class OrderPackageData;
class Product;

/// What a package bought for real money gave: its gems, and everything else.
class BoughtPackageReceivedDialogDTO final : public IViewData {
public:
    explicit BoughtPackageReceivedDialogDTO(Ref<OrderPackageData> package);

    /// Whether the dialog shows for that package: a subscription bought with gems shows itself instead.
    static bool isShownFor(const OrderPackageData& package);

    bool hasGemsProduct() const;
    int gemsAmount() const;

    Ref<OrderPackageData> orderPackage;
    /// All but the gems, in the package's order.
    std::vector<Ref<Product>> products;

private:
    Ref<Product> _gemsProduct;
};

} // namespace duzeva::game
