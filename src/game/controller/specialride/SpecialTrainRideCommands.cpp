/*
 * Carries a special train ride from its start to its reward, with one command for each ride event.
 * Start, progress and cancel just queue a task for the server. The end takes two steps: the
 * rewards command requests the rewards, opens a dialog and dispatches the finish event with the
 * player's choice, and the finish command then reports the end, credits the reward and asks for
 * the ride to be closed. The rewards command lives across two waits, for the server and for the
 * dialog, and is released after the finish event.
 */
#include "game/controller/specialride/SpecialTrainRideCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "game/model/video/VideoRewardType.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

using core::ReflectUtil::getIntField;
using core::ReflectUtil::getTextField;
using States = SpecialTrainRideDialogStates;

namespace {

// The same text as the ACTION of the message: the answer lists the rewards under the name of the
// query.
constexpr const char* REWARDS_LIST_KEY = "get_rewards";
constexpr const char* XP_TYPE = "xp";
constexpr const char* WHISTLE_TYPE = "whistle";

/// The entries of a collection that the server sent as an object or as a list.
std::vector<Value> entriesOf(const Value& collection) {
    // A list already has the form that the callers loop over.
    if (collection.isList()) {
        return collection.items();
    }
    // For an object only the values count, and the keys are dropped. A value that is neither list
    // nor object gives an empty vector, so the caller's loop does nothing.
    std::vector<Value> entries;
    if (collection.isMap()) {
        for (const auto& [key, value] : collection.entries()) {
            entries.push_back(value);
        }
    }
    return entries;
}

} // namespace

std::string SpecialTrainRideStartTask::module() const {
    return ModuleName::SPECIAL_TRAIN_RIDE;
}

Value SpecialTrainRideStartTask::params() const {
    return Value::map({{"journey_id", _journeyId}, {"train_id", _trainId}});
}

std::string SpecialTrainRideProgressTask::module() const {
    return ModuleName::SPECIAL_TRAIN_RIDE;
}

Value SpecialTrainRideProgressTask::params() const {
    return Value::map({{"station_id", _stationId}, {"percentage", _percentage}});
}

std::string SpecialTrainRideCancelTask::module() const {
    return ModuleName::SPECIAL_TRAIN_RIDE;
}

std::string SpecialTrainRideFinishTask::module() const {
    return ModuleName::SPECIAL_TRAIN_RIDE;
}

Value SpecialTrainRideFinishTask::params() const {
    // The parameter is sent just for a video's reward. For the plain one the map stays empty, and
    // the missing key is what tells the two apart.
    if (_isFromVideoReward) {
        return Value::map({{"video_reward", VideoRewardType::SPECIAL_TRAIN_RIDE_REWARD}});
    }
    return Value::map();
}

Value SpecialTrainRideGetRewardsMessage::variables() const {
    // Joins the module and the action with a slash, because the message's own action is only the
    // general data address.
    return Value::map({{"data", std::string(ModuleName::SPECIAL_TRAIN_RIDE) + "/" + ACTION}});
}

void SpecialTrainRideStartCommand::describe(ClassBuilder<SpecialTrainRideStartCommand>& c) {
    c.inject(&SpecialTrainRideStartCommand::event).inject(&SpecialTrainRideStartCommand::connectionService);
}

void SpecialTrainRideStartCommand::execute() {
    // The event decides whether the server hears of the start; without the flag this command does
    // nothing.
    if (event->notifyServer) {
        connectionService->addTask(make<SpecialTrainRideStartTask>(event->journeyId, event->trainId));
    }
}

void SpecialTrainRideProgressCommand::describe(ClassBuilder<SpecialTrainRideProgressCommand>& c) {
    c.inject(&SpecialTrainRideProgressCommand::event).inject(&SpecialTrainRideProgressCommand::connectionService);
}

void SpecialTrainRideProgressCommand::execute() {
    connectionService->addTask(make<SpecialTrainRideProgressTask>(event->percentage, event->stationId));
}

void SpecialTrainRideCancelCommand::describe(ClassBuilder<SpecialTrainRideCancelCommand>& c) {
    c.inject(&SpecialTrainRideCancelCommand::event).inject(&SpecialTrainRideCancelCommand::connectionService);
}

void SpecialTrainRideCancelCommand::execute() {
    connectionService->addTask(make<SpecialTrainRideCancelTask>());
}

void SpecialTrainRideGetRewardsCommand::describe(ClassBuilder<SpecialTrainRideGetRewardsCommand>& c) {
    c.inject(&SpecialTrainRideGetRewardsCommand::connectionService)
        .inject(&SpecialTrainRideGetRewardsCommand::guiService)
        .inject(&SpecialTrainRideGetRewardsCommand::context)
        .inject(&SpecialTrainRideGetRewardsCommand::videoRewardService);
}

std::string SpecialTrainRideGetRewardsCommand::calculateDialogState(bool hasReward, IVideoRewardService& service) {
    // Without a reward there is nothing for a video to improve, so the video service is not even
    // asked.
    if (!hasReward) {
        return States::STATE_NO_BONUS;
    }
    return VideoOfferState::of(service.getAvailability(VideoRewardType::SPECIAL_TRAIN_RIDE_REWARD));
}

// Sorts the entries by their type into one load. A material entry with amount 3, an xp entry with
// 20 and a whistle entry with 1 become a load of 3 of that material, 20 experience and 1 whistle.
// Entries of another type are ignored.
Ref<MaterialsAndXpLoad> SpecialTrainRideGetRewardsCommand::parseRewards(const Value& collection) {
    const auto materials = make<MaterialsCollection>();
    double xp = 0;
    double whistles = 0;
    for (const Value& entry : entriesOf(collection)) {
        const std::string type = getTextField(entry, "object_def_type");
        const int amount = getIntField(entry, "amount");
        if (type == ObjectType::MATERIAL) {
            materials->setMaterial(getTextField(entry, "object_def_id"), amount);
        } else if (type == XP_TYPE) {
            // Assigned, not added: if several xp entries came, the last would count. The same
            // holds for whistles below.
            xp = amount;
        } else if (type == WHISTLE_TYPE) {
            whistles = amount;
        }
    }
    return make<MaterialsAndXpLoad>(materials, xp, whistles);
}

void SpecialTrainRideGetRewardsCommand::execute() {
    // The modal covers the wait for the server; the response handler closes it.
    _progressModal = guiService->showProgressModalDialog();
    connectionService->sendRequestMessage(make<SpecialTrainRideGetRewardsMessage>())
        ->onResponse()
        .addOnce(bound(this, &SpecialTrainRideGetRewardsCommand::onSpecialTrainRideGetRewardsTaskResponse));
    // The matching release is in onSpecialTrainRideDialogResponse, which is reached both through
    // the dialog and without one.
    context->detain(this);
}

void SpecialTrainRideGetRewardsCommand::onSpecialTrainRideGetRewardsTaskResponse(RequestMessageResponder* responder) {
    // The field is cleared before the modal is closed, so the command does not keep hold of a
    // closed dialog.
    if (const auto progress = std::exchange(_progressModal, nullptr)) {
        progress->close();
    }
    // Created before the results are looked at, so a refused answer still leads to the dialog,
    // with a collection that no profit was set on.
    _profitCollection = make<SpecialTrainRideRewardsCollection>();
    // Results come only with an accepted answer.
    if (const auto results = responder->results()) {
        for (const ResultData* result : results->resultData()) {
            // One answer can hold results of several modules, and only the ride's are read.
            if (result->module != ModuleName::SPECIAL_TRAIN_RIDE) {
                continue;
            }
            const Value items = core::ReflectUtil::getArrayField(result->data, REWARDS_LIST_KEY);
            if (!items.isList()) {
                continue;
            }
            for (const Value& item : items.items()) {
                const Value reward = core::ReflectUtil::getObjectField(item, REWARD_DATA_KEY);
                // The two parts are independent: an item may have a normal reward, a video reward,
                // both or neither, and a missing part leaves its profit unset.
                if (reward.has(NORMAL_DATA_KEY)) {
                    _profitCollection->setStandardProfit(parseRewards(reward[NORMAL_DATA_KEY]));
                }
                if (reward.has(VIDEO_REWARD_DATA_KEY)) {
                    _profitCollection->setVideoRewardProfit(parseRewards(reward[VIDEO_REWARD_DATA_KEY]));
                }
            }
        }
    }
    openSpecialTrainRideDialog();
}

void SpecialTrainRideGetRewardsCommand::openSpecialTrainRideDialog() {
    // The state is worked out when the dialog opens, not when the request was sent, so it reflects
    // the video availability after the wait.
    const std::string state = calculateDialogState(_profitCollection->hasReward(), *videoRewardService);
    const Ref<ActionResponder> dialog = guiService->showNewDialog(
        DialogId::SPECIAL_TRAIN_RIDE, make<SpecialTrainRideViewData>(state, _profitCollection));
    if (!dialog) {
        // Without a dialog there is no answer to wait for: the ride ends with the plain reward.
        onSpecialTrainRideDialogResponse(nullptr, States::ACTION_CLOSE);
        return;
    }
    dialog->onAction().addOnce(bound(this, &SpecialTrainRideGetRewardsCommand::onSpecialTrainRideDialogResponse));
}

void SpecialTrainRideGetRewardsCommand::onSpecialTrainRideDialogResponse(ActionResponder*, const std::string& action) {
    // Only the video action selects the video reward. Whatever else the dialog reports, closing
    // included, ends the ride with the standard one.
    const bool fromVideo = action == States::ACTION_FINISH_WITH_VIDEO_REWARD;
    const Ref<MaterialsAndXpLoad> profit =
        fromVideo ? _profitCollection->videoRewardProfit() : _profitCollection->standardProfit();
    // Dispatched before the release, while the command is still held. The profit goes along as it
    // is, since the finish command checks for a missing or empty one itself.
    context->dispatch(make<SpecialTrainRideFinishEvent>(profit, fromVideo));
    context->release(this);
}

void SpecialTrainRideFinishCommand::describe(ClassBuilder<SpecialTrainRideFinishCommand>& c) {
    c.inject(&SpecialTrainRideFinishCommand::event)
        .inject(&SpecialTrainRideFinishCommand::connectionService)
        .inject(&SpecialTrainRideFinishCommand::context)
        .inject(&SpecialTrainRideFinishCommand::specialTrainRideModel);
}

void SpecialTrainRideFinishCommand::execute() {
    // The server is told of the end even when there is no reward to credit.
    connectionService->addTask(make<SpecialTrainRideFinishTask>(event->isFromVideoReward));
    // Null is tested before emptiness, so a ride without a profit skips the model.
    if (event->profit && !event->profit->isEmpty()) {
        specialTrainRideModel->updatePlayerAndMaterials(event->profit);
    }
    // Sent in every case, so that a ride without a reward asks to be closed too.
    context->dispatch(make<SpecialTrainRideUIEvent>(SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE));
}

void registerSpecialTrainRide(core::IApplicationContext& context) {
    context.mapCommand<SpecialTrainRideStartEvent, SpecialTrainRideStartCommand>(SpecialTrainRideStartEvent::START);
    context.mapCommand<SpecialTrainRideCancelEvent, SpecialTrainRideCancelCommand>(SpecialTrainRideCancelEvent::CANCEL);
    context.mapCommand<SpecialTrainRideProgressEvent, SpecialTrainRideProgressCommand>(
        SpecialTrainRideProgressEvent::PROGRESS);
    // The rewards event starts the ending; its command later dispatches the finish event that is
    // mapped below, so both mappings are needed for a ride to complete.
    context.mapCommand<SpecialTrainRideGetRewardsEvent, SpecialTrainRideGetRewardsCommand>(
        SpecialTrainRideGetRewardsEvent::GET_REWARDS);
    context.mapCommand<SpecialTrainRideFinishEvent, SpecialTrainRideFinishCommand>(SpecialTrainRideFinishEvent::FINISH);
}

} // namespace duzeva::game
