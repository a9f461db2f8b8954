#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the settings and the account deletion screens, and the location picker and the account choice dialogs.
void registerSettingsViews(ControllerTables& tables);

} // namespace duzeva::game
