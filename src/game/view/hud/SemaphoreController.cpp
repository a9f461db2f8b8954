/*
 * Turns the train flags of `trainsModel` into the colour, lamp mode, tooltip and number of three
 * lights, and turns taps on them into events. `created` builds the lights and subscribes, `init`
 * draws all three, and later train events redraw the one light concerned. Both paths call
 * `recalculateSemaphoreModel` first, because the update methods only read the flags and would
 * otherwise draw old ones. The local and NPC lights remember what they show and skip repeats,
 * while the international light is worked out anew at each update.
 */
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

#include <utility>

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
        // The separator depends on the text joined so far, not on the part: an empty first part
        // adds nothing, but an empty last one would leave a trailing blank line. Callers therefore
        // leave out an optional part that is empty, as `withFriends` does.
        if (!joined.empty()) {
            joined += "\n\n";
        }
        joined += part;
    }
    return joined;
}

const Ref<core::ILogger>& logger() {
    // Created at the first call rather than at program start, then shared by all instances.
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
    // Fills `grpLights` and the three nested views by name from the host view; they are null until
    // then, so this precedes every use below.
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
    // The local light stands for "`created` has run": it is set after `grpLights` is mapped, so
    // when it exists the group does too.
    if (_localSemaphore) {
        grpLights->setVisible(value);
    }
}

void SemaphoreController::changeCurrentStation(const std::string& stationUid) {
    // An empty uid sends no event, so a tap on a light whose station has none leaves the current
    // station as it is.
    if (!stationUid.empty()) {
        dispatch(make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, stationUid));
    }
}

void SemaphoreController::onTrainStateChanged(core::DispatcherEvent* event) {
    const auto& trainUid = cast<TrainsModelEvent>(event)->trainUid;
    const auto train = trainsModel->getTrain(trainUid);
    // The event carries only a uid. If the model no longer knows the train, its type is unknown
    // too, so no light can be chosen and all stay as they are.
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
    // Depot trains share the local light, and the three international types share one. A train of
    // another type changes no light.
    if (type == TrainType::LOCAL || type == TrainType::DEPOT) {
        updateLocalTrainSemaphore();
    } else if (type == TrainType::NPC) {
        updateNpcTrainSemaphore();
    } else if (type == TrainType::IT || type == TrainType::FRIEND_IT || type == TrainType::CONTRACTOR_IT) {
        updateItTrainSemaphore();
    }
}

void SemaphoreController::updateLocalTrainSemaphore() {
    // The first flag that is true wins, so the most urgent state hides the rest: with one train
    // arriving and another pending, the light blinks green for the arrival and turns orange only
    // once no local train is arriving.
    const auto flags = trainsModel->semaphoreModel();
    const Shown shown = flags->hasLocalArrivingTrain()  ? Shown::ARRIVING
                        : flags->hasLocalPendingTrain() ? Shown::WAITING
                        : flags->hasLocalTrain()        ? Shown::STANDING
                                                        : Shown::NOTHING;
    // Trains change in many frames, and the light far less often: its texts are made only when it changes.
    if (std::exchange(_localShown, shown) == shown) {
        return;
    }
    // This text is itself the argument put into the three tooltips below.
    const std::string station = text("S10");
    switch (shown) {
    case Shown::ARRIVING:
        _localSemaphore->setColor(Light::GREEN_ICON, Light::SINGLE);
        _localSemaphore->setTooltip(text("S01", {station}));
        break;
    case Shown::WAITING:
        _localSemaphore->setColor(Light::ORANGE_ICON, Light::SINGLE);
        _localSemaphore->setTooltip(text("S02", {station}));
        break;
    case Shown::STANDING:
        _localSemaphore->setColor(Light::GREEN_ICON, Light::DOUBLE);
        _localSemaphore->setTooltip(text("S20", {station}));
        break;
    case Shown::NOTHING:
        _localSemaphore->setColor("", Light::BLANK);
        _localSemaphore->setTooltip("");
        break;
    }
}

void SemaphoreController::updateNpcTrainSemaphore() {
    const auto flags = trainsModel->semaphoreModel();
    // A visiting train has no waiting state, so `WAITING` never results here; the switch below
    // lists it with `NOTHING` only to cover the whole enum.
    const Shown shown = flags->hasNpcArrivingTrain() ? Shown::ARRIVING
                        : flags->hasNpcLoadedTrain() ? Shown::STANDING
                                                     : Shown::NOTHING;
    // `exchange` stores the new state and returns the old one in a single step. Before the first
    // call the old one is unset and equals no state, so even `NOTHING` gets through once and
    // blanks the light.
    if (std::exchange(_npcShown, shown) == shown) {
        return;
    }
    switch (shown) {
    case Shown::ARRIVING:
        _npcSemaphore->setColor(Light::BLUE_ICON, Light::SINGLE);
        _npcSemaphore->setTooltip(text("S04"));
        break;
    case Shown::STANDING:
        _npcSemaphore->setColor(Light::BLUE_ICON, Light::DOUBLE);
        _npcSemaphore->setTooltip(paragraphs({text("S05"), text("S06"), text("S09")}));
        break;
    case Shown::WAITING:
    case Shown::NOTHING:
        _npcSemaphore->setColor("", Light::BLANK);
        _npcSemaphore->setTooltip("");
        break;
    }
}

// Unlike the other two, this light has no remembered state to compare: the friend count appears in
// the tooltip and the badge, and may change while colour and mode stay the same. Calling it often
// does not disturb the blinking, since `setColor` ignores a repeat.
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
        // Reached when no international train is arriving or loaded. With a count of 2 the lamps
        // are steady yellow, and the tooltip ends with the friends text made for "2"; `friends`
        // cannot be empty here.
        _itSemaphore->setColor(Light::YELLOW_ICON, Light::DOUBLE);
        tooltip = paragraphs({text("S18"), text("S19"), friends});
    } else if (flags->hasItIdleTrain() && !trainsModel->hasSeenItOverview()) {
        // The white reminder lasts only until the overview has been seen; `onItTrainOverviewSeen`
        // then runs this method again, and the light goes blank if nothing above applies.
        _itSemaphore->setColor(Light::WHITE_ICON, Light::DOUBLE);
        tooltip = paragraphs({text("S18"), text("S19")});
    } else {
        _itSemaphore->setColor("", Light::BLANK);
    }
    // Called on every branch, also with a count of 0, because that is what takes the badge away
    // again. On the blank branch `tooltip` is still empty, so the old text is cleared as well.
    _itSemaphore->setNumber(count, trainsModel->trainItFriendsCountLabel());
    _itSemaphore->setTooltip(tooltip);
}

void SemaphoreController::onLocalSemaphoreClicked() {
    changeCurrentStation(stationModel->getPlayerMainStationUid());
}

void SemaphoreController::onNpcSemaphoreClicked() {
    changeCurrentStation(stationModel->getPlayerNPCStationUid());
}

// Decides by the colour on the light rather than by asking the model again, so the tap matches
// what the player sees. White is set only by the idle branch of `updateItTrainSemaphore`; a change
// of icon there must be made here too.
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
