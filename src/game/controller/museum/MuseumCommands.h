#pragma once

#include "core/context/ICommand.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IGUIService;
class ITrackingService;
class MuseumModel;
class ResultRoutes;

/// Leaves the museum from any of its screens: the new marks go, the leaving is tracked, and every screen closes.
class CloseMuseumCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<CloseMuseumCommand>& c);

    void execute() override;

private:
    Ref<MuseumModel> museumModel;
    Ref<IGUIService> guiService;
    Ref<ITrackingService> trackingService;
};

/// Grants a museum level's reward when the player claims it, and closes the museum when the player leaves it. The
/// close is the last mapping.
void registerMuseum(core::IApplicationContext& context);

/// Routes the locomotives that the server adds to the museum.
void registerMuseumResults(ResultRoutes& routes);

} // namespace duzeva::game
