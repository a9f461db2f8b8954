/*
 * Ties two server keys to small commands that pass the news on to a model. The value under
 * "trigger" fills TimedRewardModel, and the mere presence of "request" allows special rides again.
 * The commands sit in an unnamed namespace, so the rest of the game reaches them only through the
 * routes that the two register functions add.
 */
#include "game/controller/rewards/RewardResults.h"

#include "core/context/ICommand.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

class TriggerTimedRewardResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TriggerTimedRewardResponseCommand>& c) {
        c.path("duzeva.game.controller.response.timed_reward.TriggerTimedRewardResponseCommand")
            .inject(&TriggerTimedRewardResponseCommand::_response)
            .inject(&TriggerTimedRewardResponseCommand::_timedRewardModel);
    }

    // The value is handed over as received, without a look at its shape or at the success flag, so
    // initWith decides what counts as a reward.
    void execute() override { _timedRewardModel->initWith(_response->data()); }

private:
    Ref<ResponseData> _response;
    Ref<TimedRewardModel> _timedRewardModel;
};

// Injects no ResponseData: neither the value under the key nor the success flag plays a part, only
// that the key was sent.
class ResponseSpecialTrainRideRequestCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseSpecialTrainRideRequestCommand>& c) {
        c.path("duzeva.game.controller.response.specialtrainride.ResponseSpecialTrainRideRequestCommand")
            .inject(&ResponseSpecialTrainRideRequestCommand::_specialTrainRideModel);
    }

    void execute() override { _specialTrainRideModel->allowSpecialTrainRide(); }

private:
    Ref<ISpecialTrainRideModel> _specialTrainRideModel;
};

} // namespace

// No data class is named, so the route builds a plain ResponseData, the class by which the command
// injects its _response.
void registerTimedRewardResults(ResultRoutes& routes) {
    routes.add<TriggerTimedRewardResponseCommand>(ModuleName::TIMED_REWARD, "trigger");
}

void registerSpecialTrainRideResults(ResultRoutes& routes) {
    routes.add<ResponseSpecialTrainRideRequestCommand>(ModuleName::SPECIAL_TRAIN_RIDE, "request");
}

} // namespace duzeva::game
