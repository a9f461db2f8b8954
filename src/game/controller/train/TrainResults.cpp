/*
 * Takes in what the server sends about visiting trains and friends' international trains. The
 * module and action of an answer pick the command, as registered at the end, and two of the three
 * commands pass the received data on to the trains model. The third reads no data: it looks at
 * what the model holds and may queue a request for a batch.
 */
#include "core/context/IApplicationContext.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/controller/train/TrainCommands.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainParser.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainsModel.h"
#include "runtime/ClassBuilder.h"

#include <cmath>

namespace duzeva::game {
namespace {

/// The server asks whether friends' trains are wanted; they are, when none is left.
class ResponseAskTrainITCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseAskTrainITCommand>& c) {
        c.inject(&ResponseAskTrainITCommand::_trainsModel).inject(&ResponseAskTrainITCommand::_connection);
    }

    void execute() override {
        // A single train of this type is enough to skip the request; no refusal is sent to the
        // server.
        if (!_trainsModel->getTrainsByType(TrainType::FRIEND_IT).empty()) {
            return;
        }
        _connection->addTask(make<GetITBatch>(), true);
    }

private:
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connection;
};

/// Takes in batches of the friends' international trains; the last batch's count stands.
class ResponseGetITBatchCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseGetITBatchCommand>& c) {
        c.inject(&ResponseGetITBatchCommand::_trainsModel).inject(&ResponseGetITBatchCommand::_response);
    }

    void execute() override {
        const Value& batches = _response->data();
        // Anything but a list is ignored without a log entry; an empty list passes and updates
        // nothing.
        if (!batches.isList()) {
            return;
        }
        for (const Value& batch : batches.items()) {
            _trainsModel->updateTrainsItFriend(batch);
        }
    }

private:
    Ref<ITrainsModel> _trainsModel;
    Ref<ResponseData> _response;
};

/// Takes in visiting trains and the international trains that friends sent.
class ResponseTrainsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseTrainsCommand>& c) {
        c.inject(&ResponseTrainsCommand::_response)
            .inject(&ResponseTrainsCommand::_trainsModel)
            .inject(&ResponseTrainsCommand::_definitionsDatabase)
            .inject(&ResponseTrainsCommand::_friendModel)
            .inject(&ResponseTrainsCommand::_timeService);
    }

    void execute() override {
        // Parsed once, so the model and the loop over the senders work from the same list of
        // trains.
        const auto trains = TrainParser::parseInitialDataTrains(_response->data(), _definitionsDatabase);
        _trainsModel->processTrains(trains);
        // Every sender counts as heard from now, also those whose trains were known already.
        const int receivedSeconds = static_cast<int>(std::floor(_timeService->currentServerTime() / 1000));
        for (const auto& train : trains) {
            // Visiting trains come through the same command, but only FRIEND_IT trains reach the
            // sender list.
            if (train->trainType() == TrainType::FRIEND_IT) {
                _friendModel->updateSenderList(train->senderId(), receivedSeconds);
            }
        }
    }

private:
    Ref<ResponseData> _response;
    Ref<ITrainsModel> _trainsModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<FriendModel> _friendModel;
    Ref<ITimeService> _timeService;
};

} // namespace

// Two routes share ResponseTrainsCommand, since it tells the trains apart by their type and not by
// the route they came in on.
void registerTrainResults(ResultRoutes& routes) {
    routes.add<ResponseTrainsCommand>(ModuleName::FRIEND, "train_it")
        .add<ResponseGetITBatchCommand>(ModuleName::TRAIN, "get_it_batch")
        .add<ResponseAskTrainITCommand>(ModuleName::TRAIN_IT, "ask")
        .add<ResponseTrainsCommand>(ModuleName::TRAIN_NPC, "train_npc");
}

} // namespace duzeva::game
