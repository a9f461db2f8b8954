/*
 * Fills an activation event in one call, so that it is complete before anyone dispatches it.
 */
#include "game/model/station/ExtensionEvents.h"

namespace duzeva::game {

Ref<StationExtensionEvent> StationExtensionEvent::createActivateEvent(std::string ownerId,
                                                                      Ref<ExtensionData> extensionData,
                                                                      std::optional<StationExtensionContext> context) {
    auto event = make<StationExtensionEvent>(ACTIVATE);
    event->ownerId = std::move(ownerId);
    event->extensionData = std::move(extensionData);
    // The source is optional and is passed on as it came, so a listener must expect it to be
    // empty.
    event->stationExtensionContext = context;
    return event;
}

} // namespace duzeva::game
