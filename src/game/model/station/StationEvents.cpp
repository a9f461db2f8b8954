/*
 * Fills a station event from a buildable, which must not be null, since its type id and id are
 * read straight away.
 */
#include "game/model/station/StationEvents.h"

#include "game/model/station/BuildableVO.h"

namespace duzeva::game {

Ref<StationModelEvent> StationModelEvent::create(std::string_view type, std::string stationUid,
                                                 BuildableVO* buildable) {
    const auto event = make<StationModelEvent>(type, std::move(stationUid), buildable->objectTypeId(), buildable->id());
    event->buildable = buildable;
    return event;
}

} // namespace duzeva::game
