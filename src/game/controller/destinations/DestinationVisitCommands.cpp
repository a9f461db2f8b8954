/*
 * Handles a visit to a destination's station and the reopening of a countdown destination after a
 * video. A visit switches at once when the station has its real id; for a placeholder it requests
 * the layout, parses it, fills the station in place and then switches. A reset waits for the video
 * to succeed, then updates the local destination manager and adds a task for the server. In both
 * commands the later work runs in a callback, which reads the destination id from the injected
 * event again.
 */
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "core/tasks/ITask.h"
#include "game/controller/destinations/DestinationCommands.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationVO.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/services/content/MVResourceBuilder.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// The station id of a destination whose layout has not been loaded yet.
constexpr const char* FAKE_STATION_ID = "FAKE";

// Tells the server that a countdown was reset. It carries the id of the countdown definition,
// which is not the id of the destination that the event names.
class ResetCountdownDestinationTask final : public core::ITask {
public:
    explicit ResetCountdownDestinationTask(std::string countdownDestinationDefId)
        : _countdownDestinationDefId(std::move(countdownDestinationDefId)) {}

    std::string module() const override { return ModuleName::DESTINATION; }
    std::string action() const override { return "reset_destination_countdown"; }
    Value params() const override { return Value::map({{"destination_countdown_id", _countdownDestinationDefId}}); }

private:
    std::string _countdownDestinationDefId;
};

/// Shows a destination's station, loading its layout the first time.
class VisitDestinationCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<VisitDestinationCommand>& c) {
        c.path("duzeva.game.controller.destination.VisitDestinationCommand")
            .inject(&VisitDestinationCommand::_event)
            .inject(&VisitDestinationCommand::_contentResourceService)
            .inject(&VisitDestinationCommand::_definitionsDatabase)
            .inject(&VisitDestinationCommand::_context)
            .inject(&VisitDestinationCommand::_stationModel);
    }

    void execute() override {
        const auto station = _stationModel->getDestinationStation(_event->destinationId);
        // Any id other than the placeholder means that the layout is in place, so nothing is
        // fetched and nothing has to be held.
        if (station->stationId() != FAKE_STATION_ID) {
            _stationModel->changeCurrentStation(station->uniqueId());
            return;
        }
        // Held before the handle may call back at once, for a layout that an earlier visit loaded.
        _context->detain(this);
        // Kept in a member so that a reference to the handle outlives execute while the layout
        // loads.
        _handle = _contentResourceService->getDestinationData(_event->destinationId);
        // Paired with the release at the end of onDestinationDataComplete.
        _handle->detain(this);
        _handle->addOnCompletePromise(bound(this, &VisitDestinationCommand::onDestinationDataComplete));
    }

private:
    // Runs for a loaded layout and for a failed one, so both outcomes must reach the two releases
    // at the end.
    void onDestinationDataComplete(core::ResourceHandle* handle) {
        if (handle->isReady()) {
            // The handle holds the file as it came; the layout is the object that it spells.
            const auto parsed = StationParser::parseDestinationStation(
                _event->destinationId, MVResourceBuilder::getObject(handle->resource()), _definitionsDatabase);
            // The station that the model already has is filled with the parsed data instead of
            // being replaced, and only then made current, so the switch does not show an empty
            // placeholder.
            const auto station = _stationModel->getDestinationStation(_event->destinationId);
            station->updateFrom(parsed);
            _stationModel->changeCurrentStation(station->uniqueId());
        } else {
            // A failed fetch is only logged: the current station stays, and the placeholder keeps
            // its id, so a later visit asks for the layout again.
            core::Logger::getLogger(classOf<VisitDestinationCommand>())
                ->error("Failed to fetch destination template data for {0}", {_event->destinationId}, handle->error());
        }
        // Both holds taken in execute are given back here, after success and failure alike. The
        // context's hold goes last because it is the one that keeps this command; no member should
        // be used after it.
        handle->release(this);
        _context->release(this);
    }

    Ref<DestinationEvent> _event;
    Ref<IContentResourceService> _contentResourceService;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<core::IApplicationContext> _context;
    Ref<IStationModel> _stationModel;
    Ref<core::ResourceHandle> _handle;
};

/// Opens a countdown destination again for the price of a rewarded video.
class RequestDestinationResetCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<RequestDestinationResetCommand>& c) {
        c.path("duzeva.game.controller.destination.RequestDestinationResetCommand")
            .inject(&RequestDestinationResetCommand::_event)
            .inject(&RequestDestinationResetCommand::_videoRewardService)
            .inject(&RequestDestinationResetCommand::_destinationManager)
            .inject(&RequestDestinationResetCommand::_connectionService)
            .inject(&RequestDestinationResetCommand::_definitions);
    }

    void execute() override {
        const auto responder = make<VideoRewardResponder>(VideoRewardType::TIMED_DESTINATION_RESET);
        // The handler is attached before play starts, so a result that comes at once is not
        // missed.
        responder->completed().addOnce(bound(this, &RequestDestinationResetCommand::onVideoAdPlayed));
        _videoRewardService->play(responder);
    }

private:
    void onVideoAdPlayed(IVideoRewardResponder* responder) {
        // Without a successful video nothing is reset, neither locally nor on the server.
        if (!responder->success()) {
            core::Logger::getLogger(classOf<RequestDestinationResetCommand>())
                ->warn("Request reset destination - video play failed. error: {0} {1}",
                       {responder->errorCode(), responder->errorMessage()});
            return;
        }
        // The event names the destination, but a reset works on its countdown, so the definition
        // is needed to get from one to the other. An unknown destination ends the command quietly.
        const auto destination = _definitions->get<DestinationDefinition>(_event->destinationId);
        if (!destination) {
            return;
        }
        const std::string& countdownId = destination->countdownDestinationDefId();
        // The local reset does not wait for the server. It and the task must be given the same
        // countdown id, or the two sides would reopen different countdowns.
        _destinationManager->resetTimedDestination(countdownId);
        _connectionService->addTask(make<ResetCountdownDestinationTask>(countdownId));
    }

    Ref<DestinationEvent> _event;
    Ref<IVideoRewardService> _videoRewardService;
    Ref<IDestinationManager> _destinationManager;
    Ref<IConnectionService> _connectionService;
    Ref<IDefinitionsDatabase> _definitions;
};

} // namespace

// Kept apart from registerDestinations, which calls it, because the two commands are visible only
// inside this unit.
void registerDestinationVisits(core::IApplicationContext& context) {
    context.mapCommand<DestinationEvent, VisitDestinationCommand>(DestinationEvent::VISIT_DESTINATION);
    context.mapCommand<DestinationEvent, RequestDestinationResetCommand>(DestinationEvent::REQUESTED_RESET);
}

} // namespace duzeva::game
