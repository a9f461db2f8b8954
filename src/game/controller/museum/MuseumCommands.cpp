/*
 * Carries out what the player does in the museum and takes in the locomotives that the server adds
 * to it. A claimed level arrives as a MuseumModelEvent: its reward goes to the storage, the
 * materials or the whistle count, depending on its type, and a task then names the level to the
 * server. In the other direction, an "add_locomotive" result is turned from an id into a
 * definition and handed to the museum model. Closing is a command of its own, which works on the
 * model, the tracking and the screens in a fixed order.
 */
#include "game/controller/museum/MuseumCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

// Sends the number of the claimed level and nothing about its reward: level 3 leaves as {"level":
// 3}.
class ClaimMuseumLevelRewardTask final : public core::ITask {
public:
    explicit ClaimMuseumLevelRewardTask(int level) : _level(level) {}

    std::string module() const override { return ModuleName::MUSEUM; }
    std::string action() const override { return "claim_reward"; }
    Value params() const override { return Value::map({{"level", _level}}); }

private:
    int _level;
};

/// Grants the reward of the museum level that the player claimed, and tells the server, which grants it too.
class ClaimMuseumLevelRewardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ClaimMuseumLevelRewardCommand>& c) {
        c.path("duzeva.game.controller.response.museum.ClaimMuseumLevelRewardCommand")
            .inject(&ClaimMuseumLevelRewardCommand::_event)
            .inject(&ClaimMuseumLevelRewardCommand::_storageModel)
            .inject(&ClaimMuseumLevelRewardCommand::_materialsModel)
            .inject(&ClaimMuseumLevelRewardCommand::_playerModel)
            .inject(&ClaimMuseumLevelRewardCommand::_connectionService);
    }

    void execute() override {
        const auto level = _event->museumLevel;
        // An event without a level ends here, before anything is granted or sent.
        if (!level) {
            return;
        }
        const std::string& type = level->rewardType();
        // These five types are kept as items in the player's storage, which needs the type beside
        // the id to file them. A new storable type has to be added to this test, or it ends in the
        // warning below.
        if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG ||
            type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
            _storageModel->addItem(ObjectType::PLAYER, type, level->rewardDefId(), level->rewardAmount());
        } else if (type == ObjectType::MATERIAL) {
            _materialsModel->addMaterial(ObjectType::PLAYER, level->rewardDefId(), level->rewardAmount());
        } else if (type == ObjectType::WHISTLE) {
            // Whistles are a plain count on the player, so the reward's definition id plays no
            // part: an amount of 2 raises the count by 2.
            _playerModel->incrementWhistles(level->rewardAmount());
        } else {
            // An unknown type gives the player nothing on the client, but it does not stop the
            // method: the claim is still sent.
            core::Logger::getLogger(getClass())
                ->warn("Unknown reward object type! type:{0} id:{1}", {type, level->rewardDefId()});
        }
        // Stands after the whole chain, so that one call serves every type of reward. The client's
        // grant does not wait for an answer.
        _connectionService->addTask(make<ClaimMuseumLevelRewardTask>(level->level()));
    }

private:
    Ref<MuseumModelEvent> _event;
    Ref<IStorageModel> _storageModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IConnectionService> _connectionService;
};

/// Adds the locomotive that the server names to the player's museum.
class ResponseAddLocomotiveCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseAddLocomotiveCommand>& c) {
        c.path("duzeva.game.controller.response.museum.ResponseAddLocomotiveCommand")
            .inject(&ResponseAddLocomotiveCommand::_response)
            .inject(&ResponseAddLocomotiveCommand::_museumModel);
    }

    void execute() override {
        // The id comes back as an optional, so that a missing field can be told apart from a
        // present one.
        const auto id = core::ReflectUtil::getStringField(_response->data(), "def_id");
        Ref<LocomotiveDefinition> locomotive;
        if (!id) {
            core::Logger::getLogger(getClass())
                ->warn("locoDefId is null in add_locomotive response! response:" + toJson(_response->data()));
        } else {
            // The definitions come from the static context, not from an injected field, so this
            // command depends on that context being set up before a result arrives.
            locomotive = StaticContext::getDefinitions()->get<LocomotiveDefinition>(*id);
        }
        _museumModel->addLoco(locomotive);
    }

private:
    Ref<ResponseData> _response;
    Ref<MuseumModel> _museumModel;
};

} // namespace

void CloseMuseumCommand::describe(ClassBuilder<CloseMuseumCommand>& c) {
    c.path("duzeva.game.controller.museum.CloseMuseumCommand")
        .inject(&CloseMuseumCommand::museumModel)
        .inject(&CloseMuseumCommand::guiService)
        .inject(&CloseMuseumCommand::trackingService);
}

void CloseMuseumCommand::execute() {
    museumModel->resetNewLocosInMuseum();
    // Before any screen closes, so that the screens passed on the way out report their own openings after it.
    trackingService->trackEvent(MuseumTrackingAction::MUSEUM_CLOSE);
    guiService->closeScreens();
}

void registerMuseum(core::IApplicationContext& context) {
    // The event's type selects the command, and the event itself is injected there, which is how
    // the claimed level reaches execute().
    context.mapCommand<MuseumModelEvent, ClaimMuseumLevelRewardCommand>(MuseumModelEvent::MUSEUM_LEVEL_REWARD_CLAIMED);
    context.mapCommand<CloseMuseumEvent, CloseMuseumCommand>(CloseMuseumEvent::CLOSE);
}

void registerMuseumResults(ResultRoutes& routes) {
    // No response type is named, unlike in routes whose answers have a class of their own: the
    // command takes the plain ResponseData and reads "def_id" from it itself.
    routes.add<ResponseAddLocomotiveCommand>(ModuleName::MUSEUM, "add_locomotive");
}

} // namespace duzeva::game
