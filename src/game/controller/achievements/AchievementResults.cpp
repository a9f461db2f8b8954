/*
 * Parses three kinds of achievement news from server results and hands them to the achievements
 * model. For each kind a response class reads the raw data in its constructor, and a small
 * command, which gets that response by injection, passes the parsed values on in one call.
 * registerAchievementResults ties each result key to its pair of response and command.
 */
#include "game/controller/achievements/AchievementResults.h"

#include "core/context/ICommand.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

using core::ReflectUtil::getBoolField;
using core::ReflectUtil::getFloatField;
using core::ReflectUtil::getIntField;
using core::ReflectUtil::getTextField;

// The fields are read through this->data(), because the parameter of the same name hides the
// accessor and has already been moved into the base class. Reading the bare parameter here would
// look at a moved-from value.
AchievementUpdateResponseData::AchievementUpdateResponseData(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)) {
    _update.groupId = getTextField(this->data(), "group_id");
    _update.level = getIntField(this->data(), "level");
    _update.progress = getFloatField(this->data(), "progress");
    _update.finishedGroup = getBoolField(this->data(), "finished_group");
}

// The base class is initialised before the members, so this->data() already holds the result when
// the group and level are read from it.
AchievementFinishResponseData::AchievementFinishResponseData(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)),
      _groupId(getTextField(this->data(), "group_id")),
      _level(getIntField(this->data(), "level")) {}

AchievementUnlockedResponseData::AchievementUnlockedResponseData(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)) {
    // The ids come as the values of an object, not as a list. The field names serve just to reach
    // the values and are then dropped: {"0": "a", "1": "b"} gives "a" and "b", in the order in
    // which getFields returns the names.
    const Value ids = core::ReflectUtil::getObjectField(this->data(), "ids");
    for (const std::string& name : core::ReflectUtil::getFields(ids)) {
        _definitionIds.push_back(getTextField(ids, name));
    }
}

namespace {

class ResponseAchievementUpdateCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseAchievementUpdateCommand>& c) {
        c.path("duzeva.game.controller.response.achievements.ResponseAchievementUpdateCommand")
            .inject(&ResponseAchievementUpdateCommand::response)
            .inject(&ResponseAchievementUpdateCommand::achievementsModel);
    }

    void execute() override { achievementsModel->updateAchievementProgress(response->update()); }

    // Injected by type, so this must be the response class that registerAchievementResults names
    // beside this command.
    Ref<AchievementUpdateResponseData> response;
    Ref<IAchievementsModel> achievementsModel;
};

class ResponseAchievementsFinishCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseAchievementsFinishCommand>& c) {
        c.path("duzeva.game.controller.response.achievements.ResponseAchievementsFinishCommand")
            .inject(&ResponseAchievementsFinishCommand::response)
            .inject(&ResponseAchievementsFinishCommand::achievementsModel);
    }

    void execute() override { achievementsModel->finishAchievement(response->groupId(), response->level()); }

    Ref<AchievementFinishResponseData> response;
    Ref<IAchievementsModel> achievementsModel;
};

class ResponseAchievementUnlockedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseAchievementUnlockedCommand>& c) {
        c.path("duzeva.game.controller.response.achievements.ResponseAchievementUnlockedCommand")
            .inject(&ResponseAchievementUnlockedCommand::response)
            .inject(&ResponseAchievementUnlockedCommand::achievementsModel);
    }

    void execute() override { achievementsModel->addUnlockedAchievements(response->definitionIds()); }

    Ref<AchievementUnlockedResponseData> response;
    Ref<IAchievementsModel> achievementsModel;
};

} // namespace

// Each call names the command first and the response class that it injects second. The two must
// stay matched: the command's response field has exactly the type given here.
void registerAchievementResults(ResultRoutes& routes) {
    routes
        .add<ResponseAchievementUpdateCommand, AchievementUpdateResponseData>(
            ModuleName::PLAYER, AchievementResponseResult::ACHIEVEMENT_UPDATE)
        .add<ResponseAchievementsFinishCommand, AchievementFinishResponseData>(
            ModuleName::PLAYER, AchievementResponseResult::ACHIEVEMENT_FINISH)
        .add<ResponseAchievementUnlockedCommand, AchievementUnlockedResponseData>(
            ModuleName::PLAYER, AchievementResponseResult::ACHIEVEMENT_UNLOCKED);
}

} // namespace duzeva::game
