#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the contracts screen and the dialogs that go with contracts, notifications and gifts.
void registerContractViews(ControllerTables& tables);

} // namespace duzeva::game
