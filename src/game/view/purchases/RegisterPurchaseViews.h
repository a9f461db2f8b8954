#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the gem store.
void registerPurchaseViews(ControllerTables& tables);

} // namespace duzeva::game
