#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

// The train commands' mappings, group by group, in the order in which `registerTrains` makes them.

void mapTrainChangeCommands(core::IApplicationContext& context);
void mapTrainClickCommands(core::IApplicationContext& context);
void mapTrainSlotCommands(core::IApplicationContext& context);
void mapLocalTrainCommands(core::IApplicationContext& context);
void mapInternationalTrainCommands(core::IApplicationContext& context);
void mapPromoTrainCommands(core::IApplicationContext& context);

} // namespace duzeva::game
