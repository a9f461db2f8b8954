/*
 * Loads a destination's layout when needed and spreads its buildables over one StationBuilder per
 * plane. A load starts with clear, then takes the station from the model; a station with the
 * not-loaded id waits for onDestinationLoaded, while the others go straight to draw. Both ways end
 * in draw, which hangs the plane holders under one node and then sends the ready signal. A failed
 * load ends in clear, and the signal stays silent.
 */
#include "game/view/station/buildables/DestinationBuilder.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationVO.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/view/station/buildables/StationBuilder.h"
#include "ui/base/UIFramework.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

// The node is made once and outlives clear, so whoever shows it need not attach it again for the
// next destination. Only dispose drops it.
DestinationBuilder::DestinationBuilder(IDefinitionsDatabase* definitions, IStationModel* stationModel,
                                       IContentResourceService* contentResources, ui::UIFramework* uiFramework)
    : _logger(core::Logger::getLogger(classOf<DestinationBuilder>())),
      _definitions(definitions),
      _stationModel(stationModel),
      _contentResources(contentResources),
      _holder(make<zentile::GNode>()),
      _uiFramework(uiFramework) {}

Ref<StationVO> DestinationBuilder::loadDestination(const std::string& destinationId) {
    clear();
    _destinationId = destinationId;
    _station = _stationModel->getDestinationStation(destinationId);
    // A listener of the ready signal may call clear, which empties the member; this reference
    // still gives the caller the station. When the layout has to load, the returned station is
    // filled later in place.
    const Ref<StationVO> station = _station;
    if (station->stationId() == NOT_LOADED_STATION_ID) {
        _destinationHandle = _contentResources->getDestinationData(destinationId);
        // The hold is taken in this builder's name and given back in clear, so the handle stays
        // held while the destination is shown.
        _destinationHandle->detain(this);
        _destinationHandle->addOnCompletePromise(bound(this, &DestinationBuilder::onDestinationLoaded));
    } else {
        draw();
    }
    return station;
}

void DestinationBuilder::onDestinationLoaded(core::ResourceHandle* handle) {
    // Drops a completion that no longer matters: if B is requested while A loads, the member holds
    // B's handle and A's result is ignored.
    if (handle != _destinationHandle || !_station) {
        return;
    }
    if (handle->isReady() && !handle->resource().isNull()) {
        try {
            const Value data = MVResourceBuilder::getObject(handle->resource());
            const auto parsed = StationParser::parseDestinationStation(_destinationId, data, _definitions);
            _station->updateFrom(parsed);
            // Drawing sits inside the try as well, so an exception halfway through the planes is
            // logged and the planes built so far are cleared.
            draw();
            return;
        } catch (const std::exception& error) {
            _logger->warn("Destination not loaded! for destinationId: {0}", {_destinationId},
                          std::string(error.what()));
            clear();
            return;
        }
    }
    clear();
    _logger->warn("Destination not loaded! for destinationId: {0}", {_destinationId});
}

// The list is indexed by plane and may have gaps: a first request for plane 3 grows it to four
// entries and leaves 0 to 2 null. A negative index gives null. Creating a builder reads the
// station's day part, so a station must be set.
Ref<StationBuilder> DestinationBuilder::getStationBuilder(int planeIndex) {
    if (planeIndex < 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(planeIndex);
    if (_stationBuilder.size() <= index) {
        _stationBuilder.resize(index + 1);
    }
    if (!_stationBuilder[index]) {
        _stationBuilder[index] = make<StationBuilder>(_contentResources, _station->dayPartId(), planeIndex);
    }
    return _stationBuilder[index];
}

void DestinationBuilder::draw() {
    const Ref<StationVO> station = _station;
    // With the flag on, plane 0 is skipped and planes from 1 up are drawn.
    const int minimum = _ignorePeron ? 1 : 0;
    const auto add = [this, minimum](BuildableVO* buildable) {
        if (buildable->planeIndex() >= minimum) {
            getStationBuilder(buildable->planeIndex())->addBuildable(buildable);
        }
    };
    // Decorations follow the same threshold as the rest: a destination's first line is drawn whole.
    for (const auto& building : station->getAllBuildings()) {
        add(building);
    }
    for (const auto& decoration : station->getAllDecorations()) {
        add(decoration);
    }
    for (const auto& flag : station->getAllFlags()) {
        add(flag);
    }
    for (const auto& blocker : station->getAllBlockers()) {
        add(blocker);
    }
    while (const auto child = _holder->firstChild()) {
        _holder->removeChild(child);
    }
    for (const auto& builder : _stationBuilder) {
        if (!builder) {
            continue;
        }
        // Packing is switched on only after every buildable has been added, so it covers the whole
        // plane.
        builder->handleSpriteSheetRedraws(true);
        builder->getHolder()->setY(0);
        _holder->addChild(builder->getHolder());
    }
    // Sent last, so listeners find the node already filled.
    _onStationReady.dispatch(station);
}

void DestinationBuilder::clear() {
    while (_holder && _holder->firstChild()) {
        _holder->removeChild(_holder->firstChild());
    }
    if (_destinationHandle) {
        // The callback comes off before the hold is released, so an abandoned load cannot report
        // back here.
        _destinationHandle->onCompleteRemove(bound(this, &DestinationBuilder::onDestinationLoaded));
        std::exchange(_destinationHandle, nullptr)->release(this);
    }
    // The member is emptied before the builders are disposed, so nothing reached from their
    // disposal finds a half-disposed list.
    for (const auto& builder : std::exchange(_stationBuilder, {})) {
        if (builder) {
            builder->dispose();
        }
    }
    _station = nullptr;
}

void DestinationBuilder::dispose() {
    clear();
    if (_holder) {
        std::exchange(_holder, nullptr)->dispose();
    }
    _onStationReady.removeAll();
    unbindAll();
}

} // namespace duzeva::game
