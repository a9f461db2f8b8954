#include "game/view/hud/SemaphoreController.h"

#include "core/log/Logger.h"
#include "game/core/LoggerKeys.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/SemaphoreModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/view/hud/SemaphoreLightController.h"
#include "ui/base/IBaseControl.h"
#include "ui/control/NestedView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

using Light = SemaphoreLightController;

std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

/// The texts of a tooltip, a blank line between each two.
std::string paragraphs(std::initializer_list<std::string> parts) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) {
            joined += "\n\n";
        }
        joined += part;
    }
    return joined;
}

const Ref<core::ILogger>& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("SemaphoreController", LoggerKeys::VIEWS_LOG);
    return instance;
}

} // namespace

void SemaphoreController::describe(ClassBuilder<SemaphoreController>& c) {
    c.base<BaseViewController>()
        .inject(&SemaphoreController::trainsModel)
        .inject(&SemaphoreController::stationModel)
        .component(&SemaphoreController::grpLights, "grpLights")
        .component(&SemaphoreController::cfcLocalTrains, "cfcLocalTrains")
        .component(&SemaphoreController::cfcNpcTrains, "cfcNpcTrains")
        .component(&SemaphoreController::cfcItTrains, "cfcItTrains");
}

SemaphoreController::SemaphoreController(ui::View* hostView) : _hostView(hostView) {}

void SemaphoreController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    grpLights->setVisible(true);
    _localSemaphore = addLight(cfcLocalTrains, &SemaphoreController::onLocalSemaphoreClicked);
    _npcSemaphore = addLight(cfcNpcTrains, &SemaphoreController::onNpcSemaphoreClicked);
    _itSemaphore = addLight(cfcItTrains, &SemaphoreController::onItSemaphoreClicked);
    for (const char* type : {TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, TrainsModelEvent::TRAIN_STATE_CHANGED,
                             TrainsModelEvent::TRAIN_TYPE_CHANGED}) {
        addContextListener(type, bound(this, &SemaphoreController::onTrainStateChanged));
    }
    addContextListener(TrainsModelEvent::IT_TRAIN_OVERVIEW_SEEN,
                       bound(this, &SemaphoreController::onItTrainOverviewSeen));
    addContextListener(TrainsModelEvent::FRIEND_ITS_UPDATED, bound(this, &SemaphoreController::onFriendITsUpdated));
}

Ref<SemaphoreLightController> SemaphoreController::addLight(ui::NestedView* host,
                                                            void (SemaphoreController::*onClick)()) {
    const auto light = addSubController(make<SemaphoreLightController>(host));
    light->onTrigger().add(bound(this, onClick));
    return light;
}

void SemaphoreController::init() {
    BaseViewController::init();
    trainsModel->recalculateSemaphoreModel();
    updateLocalTrainSemaphore();
    updateNpcTrainSemaphore();
    updateItTrainSemaphore();
}

void SemaphoreController::setVisible(bool value) {
    if (_localSemaphore) {
        grpLights->setVisible(value);
    }
}

void SemaphoreController::changeCurrentStation(const std::string& stationUid) {
    if (!stationUid.empty()) {
        dispatch(make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, stationUid));
    }
}

void SemaphoreController::onTrainStateChanged(core::DispatcherEvent* event) {
    const auto& trainUid = cast<TrainsModelEvent>(event)->trainUid;
    const auto train = trainsModel->getTrain(trainUid);
    if (!train) {
        logger()->warn("Train not exist! trainUid: {0}", {trainUid});
        return;
    }
    trainsModel->recalculateSemaphoreModel();
    updateSemaphoreByTrain(train);
}

void SemaphoreController::onItTrainOverviewSeen(core::DispatcherEvent* event) {
    trainsModel->recalculateSemaphoreModel();
    updateItTrainSemaphore();
}

void SemaphoreController::onFriendITsUpdated(core::DispatcherEvent* event) {
    trainsModel->recalculateSemaphoreModel();
    updateItTrainSemaphore();
}

void SemaphoreController::updateSemaphoreByTrain(TrainModel* trainModel) {
    const std::string& type = trainModel->trainType();
    if (type == TrainType::LOCAL || type == TrainType::DEPOT) {
        updateLocalTrainSemaphore();
    } else if (type == TrainType::NPC) {
        updateNpcTrainSemaphore();
    } else if (type == TrainType::IT || type == TrainType::FRIEND_IT || type == TrainType::CONTRACTOR_IT) {
        updateItTrainSemaphore();
    }
}

void SemaphoreController::updateLocalTrainSemaphore() {
    const auto flags = trainsModel->semaphoreModel();
    const std::string station = text("S10");
    if (flags->hasLocalArrivingTrain()) {
        _localSemaphore->setColor(Light::GREEN_ICON, Light::SINGLE);
        _localSemaphore->setTooltip(text("S01", {station}));
    } else if (flags->hasLocalPendingTrain()) {
        _localSemaphore->setColor(Light::ORANGE_ICON, Light::SINGLE);
        _localSemaphore->setTooltip(text("S02", {station}));
    } else if (flags->hasLocalTrain()) {
        _localSemaphore->setColor(Light::GREEN_ICON, Light::DOUBLE);
        _localSemaphore->setTooltip(text("S20", {station}));
    } else {
        _localSemaphore->setColor("", Light::BLANK);
        _localSemaphore->setTooltip("");
    }
}

void SemaphoreController::updateNpcTrainSemaphore() {
    const auto flags = trainsModel->semaphoreModel();
    if (flags->hasNpcArrivingTrain()) {
        _npcSemaphore->setColor(Light::BLUE_ICON, Light::SINGLE);
        _npcSemaphore->setTooltip(text("S04"));
    } else if (flags->hasNpcLoadedTrain()) {
        _npcSemaphore->setColor(Light::BLUE_ICON, Light::DOUBLE);
        _npcSemaphore->setTooltip(paragraphs({text("S05"), text("S06"), text("S09")}));
    } else {
        _npcSemaphore->setColor("", Light::BLANK);
        _npcSemaphore->setTooltip("");
    }
}

void SemaphoreController::updateItTrainSemaphore() {
    const auto flags = trainsModel->semaphoreModel();
    const int count = trainsModel->trainItFriendsCount();
    const std::string friends = count >= 1 ? text("S23", {std::to_string(count)}) : std::string();
    const auto withFriends = [&friends](std::string tooltip) {
        return friends.empty() ? tooltip : paragraphs({tooltip, friends});
    };
    std::string tooltip;
    if (flags->hasItArrivingTrain()) {
        _itSemaphore->setColor(Light::YELLOW_ICON, Light::SINGLE);
        tooltip = withFriends(text("S15"));
    } else if (flags->hasItLoadedTrain()) {
        _itSemaphore->setColor(Light::YELLOW_ICON, Light::DOUBLE);
        tooltip = withFriends(paragraphs({text("S13"), text("S14")}));
    } else if (count >= 1) {
        _itSemaphore->setColor(Light::YELLOW_ICON, Light::DOUBLE);
        tooltip = paragraphs({text("S18"), text("S19"), friends});
    } else if (flags->hasItIdleTrain() && !trainsModel->hasSeenItOverview()) {
        _itSemaphore->setColor(Light::WHITE_ICON, Light::DOUBLE);
        tooltip = paragraphs({text("S18"), text("S19")});
    } else {
        _itSemaphore->setColor("", Light::BLANK);
    }
    _itSemaphore->setNumber(count, trainsModel->trainItFriendsCountLabel());
    _itSemaphore->setTooltip(tooltip);
}

void SemaphoreController::onLocalSemaphoreClicked() {
    changeCurrentStation(stationModel->getPlayerMainStationUid());
}

void SemaphoreController::onNpcSemaphoreClicked() {
    changeCurrentStation(stationModel->getPlayerNPCStationUid());
}

void SemaphoreController::onItSemaphoreClicked() {
    // The white light stands for the player's own trains back home: their list is where to go.
    if (_itSemaphore->color() == Light::WHITE_ICON) {
        dispatch(
            make<TrainManagementEvent>(TrainManagementEvent::OPEN, TrainManagementViewState::INTERNATIONAL_TRAINS));
        return;
    }
    changeCurrentStation(stationModel->getPlayerITStationUid());
}

} // namespace duzeva::game
