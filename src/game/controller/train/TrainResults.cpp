#include "core/context/IApplicationContext.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/controller/train/TrainCommands.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainParser.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainsModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// The server asks whether friends' trains are wanted; they are, when none is left.
class ResponseAskTrainITCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseAskTrainITCommand>& c) {
        c.inject(&ResponseAskTrainITCommand::_trainsModel).inject(&ResponseAskTrainITCommand::_connection);
    }

    void execute() override {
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
            .inject(&ResponseTrainsCommand::_definitionsDatabase);
    }

    void execute() override {
        const auto trains = TrainParser::parseInitialDataTrains(_response->data(), _definitionsDatabase);
        _trainsModel->processTrains(trains);
    }

private:
    Ref<ResponseData> _response;
    Ref<ITrainsModel> _trainsModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
};

} // namespace

void registerTrainResults(ResultRoutes& routes) {
    routes.add<ResponseTrainsCommand>(ModuleName::FRIEND, "train_it")
        .add<ResponseGetITBatchCommand>(ModuleName::TRAIN, "get_it_batch")
        .add<ResponseAskTrainITCommand>(ModuleName::TRAIN_IT, "ask")
        .add<ResponseTrainsCommand>(ModuleName::TRAIN_NPC, "train_npc");
}

} // namespace duzeva::game
