#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class ControllersFactory;

/// The three tables from which the root UI makes its screens, popups and dialogs.
///
/// Each feature maps its controllers in one function, which `registerControllers` calls:
///
///     void registerShop(ControllerTables& tables) {
///         tables.screens->mapClass<ShopScreenControllerZentile>(ScreenName::SHOP);
///         tables.dialogs->mapClass<BuyMoreDialog>(DialogId::BUY_MORE);
///     }
struct ControllerTables {
    ControllerTables();

    Ref<ControllersFactory> screens;
    Ref<ControllersFactory> popups;
    Ref<ControllersFactory> dialogs;
};

/// Fills the tables with the controllers of every feature, in a plain list of calls.
void registerControllers(ControllerTables& tables);

} // namespace duzeva::game
