/*
 * Turns the server's level-up answer into game state. LevelUpResponseResult reads the answer's
 * fields once, in its constructor, and ResponseLevelUpCommand, which the route ties to it, works
 * from those fields: it sets the level, hands each reward to the model that keeps that kind of
 * thing and, unless the level-up is silent, shows the popup and marks contractors. The popup is
 * given the same result object, so it has the very rewards that the command went through.
 */
#include "game/controller/levelup/LevelUpResponseResult.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

std::string LevelUpReward::toString() const {
    return fmt::format("[LevelUpReward typeId:{} definitionId:{} amount:{}]", typeId, definitionId, amount);
}

LevelUpResponseResult::LevelUpResponseResult(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)) {
    // The constructor's parameter of the same name has been moved from by now, so the fields are
    // read through the accessor; this-> is what picks it over the parameter.
    const Value& levelUp = this->data();
    level = ReflectUtil::getIntField(levelUp, "level");
    xpToReachNextLevel = ReflectUtil::getFloatField(levelUp, "xp_to_reach_next_level");
    isSilent = ReflectUtil::getBoolField(levelUp, "silent", false);
    timestamp = ReflectUtil::getFloatField(levelUp, "timestamp");
    // Each entry becomes one reward, in the order of the answer and with no filter on its type; a
    // type that has no model to go to is dealt with in grant.
    for (const Value& reward : ReflectUtil::getArrayField(levelUp, "rewards").items()) {
        _rewards.push_back(make<LevelUpReward>(ReflectUtil::getTextField(reward, "object_def_type"),
                                               ReflectUtil::getTextField(reward, "object_def_id"),
                                               ReflectUtil::getIntField(reward, "amount")));
    }
}

namespace {

/// Raises the player to the level that the server has decided on, grants its rewards and announces it.
class ResponseLevelUpCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseLevelUpCommand>& c) {
        c.path("duzeva.game.controller.response.levelup.ResponseLevelUpCommand")
            .inject(&ResponseLevelUpCommand::_response)
            .inject(&ResponseLevelUpCommand::_guiService)
            .inject(&ResponseLevelUpCommand::_materialsModel)
            .inject(&ResponseLevelUpCommand::_playerModel)
            .inject(&ResponseLevelUpCommand::_storageModel)
            .inject(&ResponseLevelUpCommand::_extensionsModel)
            .inject(&ResponseLevelUpCommand::_contractorsModel);
    }

    void execute() override {
        _playerModel->setLevel(_response->level, _response->xpToReachNextLevel);
        // Rewards are handed out before the silent test, so a silent level-up still gives them.
        // What it leaves out is the popup and the marking of contractors.
        for (const auto& reward : _response->getRewards()) {
            grant(*reward);
        }
        if (_response->isSilent) {
            return;
        }
        _guiService->showPopupWindow(PopupId::LEVEL_UP, _response);
        markUnlockedContractors();
    }

private:
    void markUnlockedContractors() {
        std::vector<std::string> unlocked;
        for (const auto& contractor : _contractorsModel->getContractors()) {
            // Only contractors whose starting level equals the new one are marked: at level 7 one
            // that starts at 7 is, one that starts at 5 is not. A contractor without a definition
            // is passed over.
            if (contractor->definition() && contractor->definition()->fromLevel() == _response->level) {
                contractor->isJustUnlocked = true;
                unlocked.push_back(contractor->contractorId());
            }
        }
        // The flags are all set first, and one change is then dispatched with the whole list of
        // ids. When nothing was unlocked, no change is sent.
        if (!unlocked.empty()) {
            _contractorsModel->dispatchContractorsChanged(unlocked);
        }
    }

    // The type decides which model takes the reward. Storage is given the type along with the
    // definition id, since five kinds share it. Whistles are a plain count, so their definition id
    // is not used, and an extension goes in by its converted id, without the amount.
    void grant(const LevelUpReward& reward) {
        const std::string& type = reward.typeId;
        if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG ||
            type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
            _storageModel->addItem(ObjectType::PLAYER, type, reward.definitionId, reward.amount);
        } else if (type == ObjectType::EXTENSION) {
            _extensionsModel->addExtension(ObjectType::PLAYER, ExtensionsModel::oldIdToNew(reward.definitionId),
                                           StationExtensionContext::REWARD);
        } else if (type == ObjectType::MATERIAL) {
            _materialsModel->addMaterial(ObjectType::PLAYER, reward.definitionId, reward.amount);
        } else if (type == ObjectType::WHISTLE) {
            _playerModel->incrementWhistles(reward.amount);
        } else {
            // Experience comes with the level itself.
            core::Logger::getLogger(getClass())->warn("Unknown reward object type! " + reward.toString());
        }
    }

    Ref<LevelUpResponseResult> _response;
    Ref<IGUIService> _guiService;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IStorageModel> _storageModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IContractorsModel> _contractorsModel;
};

} // namespace

void registerLevelUpResults(ResultRoutes& routes) {
    routes.add<ResponseLevelUpCommand, LevelUpResponseResult>(ModuleName::PLAYER, LevelUpResponseResult::DATA_KEY);
}

} // namespace duzeva::game
