#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the gem store and the popups of the package offers.
void registerPurchaseViews(ControllerTables& tables);

} // namespace duzeva::game
