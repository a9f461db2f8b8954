/*
 * Answers what a train row or the train detail screen asks about one train, by combining the
 * train's own state with the server clock, the contractors and the friends. The time left is
 * worked out afresh on each call, while the capacity and the recipients are kept after the first
 * request. A later change to the train therefore shows in the time, but not in those two.
 */
#include "game/view/trains/TrainSlotDTO.h"

#include "game/core/connection/ITimeService.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainUtil.h"

#include <cmath>

namespace duzeva::game {

TrainSlotDTO::TrainSlotDTO(Ref<TrainModel> train, Ref<ITimeService> timeService,
                           Ref<IContractorsModel> contractorsModel, Ref<FriendModel> friendModel)
    : _train(std::move(train)),
      _timeService(std::move(timeService)),
      _contractorsModel(std::move(contractorsModel)),
      _friendModel(std::move(friendModel)) {}

bool TrainSlotDTO::isSet() const {
    return TrainUtil::isSet(_train);
}

double TrainSlotDTO::currentServerTime() const {
    return _timeService->currentServerTime();
}

std::string TrainSlotDTO::getTimeLeft() const {
    const double now = currentServerTime();
    const std::string& state = _train->state();
    double remaining = 0;
    // Each group of states reads its own arrival time, and a state in neither group leaves
    // `remaining` at 0, which ends as an empty text.
    if (state == TrainState::IT_ON_THE_ROAD || state == TrainState::IT_ON_THE_ROAD_CANCELLABLE ||
        state == TrainState::LOCAL_CANCELLED || state == TrainState::LOCAL_TO_STATION) {
        remaining = _train->arrival() - now;
    } else if (state == TrainState::LOCAL_TO_DESTINATION) {
        remaining = _train->arrivalToDestination() - now;
    }
    // Rounded up, so that a started second still counts: 1500 ms left gives 2, 1 ms gives 1, and 0
    // or an arrival already past gives nothing to show.
    const double seconds = std::ceil(remaining / 1000);
    // A time that is not a number counts as none left.
    if (!(seconds >= 1)) {
        return {};
    }
    // The limit comes before the cast because converting a double beyond the range of int is
    // undefined.
    return TimeFormatUtil::formatTime(static_cast<int>(std::min<double>(seconds, INT32_MAX)));
}

Ref<MaterialsAndXpLoad> TrainSlotDTO::maxTrainCapacity() {
    const std::string& type = _train->trainType();
    if (type != TrainType::IT && type != TrainType::DEPOT) {
        return nullptr;
    }
    // A null result is not remembered, so the calculation would then run again on the next call.
    if (!_maxTrainCapacity) {
        _maxTrainCapacity = ITTrainProfitCalculator::calculateTrainCapacityOptimizedDefault(_train);
    }
    return _maxTrainCapacity;
}

const std::optional<std::vector<Ref<IFriendData>>>& TrainSlotDTO::recipients() {
    // Static because the method returns a reference, which must outlive the call.
    static const std::optional<std::vector<Ref<IFriendData>>> none;
    if (_train->trainType() != TrainType::IT) {
        return none;
    }
    // The optional tells "not worked out yet" from "nobody found": an empty list still counts as
    // worked out and is not built again.
    if (!_recipients) {
        _recipients = calculateRecipients();
    }
    return _recipients;
}

std::vector<Ref<IFriendData>> TrainSlotDTO::calculateRecipients() const {
    std::vector<Ref<IFriendData>> found;
    for (const std::string& id : _train->contractorIds()) {
        // An id that the model does not know is skipped, so the result can be shorter than the
        // train's id lists.
        if (const auto contractor = _contractorsModel->getContractor(id)) {
            found.emplace_back(contractor);
        }
    }
    for (const std::string& id : _train->friendIds()) {
        if (const auto friendData = _friendModel->getFriend(id)) {
            found.emplace_back(friendData);
        }
    }
    return found;
}

} // namespace duzeva::game
