#pragma once

#include "core/context/ICommand.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class DestinationEvent;
class IGUIService;

/// Opens the destinations screen, on which the player chooses where an empty local train goes.
class OpenDestinationsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenDestinationsCommand>& c);
    void execute() override;

private:
    Ref<DestinationEvent> _event;
    Ref<IGUIService> _guiService;
};

/// Maps the commands of the destinations.
void registerDestinations(core::IApplicationContext& context);

/// Maps visiting a destination's station, and opening a countdown destination again after a video.
void registerDestinationVisits(core::IApplicationContext& context);

} // namespace duzeva::game
