#pragma once

#include "core/platform/IPersistentStorage.h"
#include "game/core/connection/ConnectionService.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/station/IFrameSource.h"
#include "game/model/station/IStationController.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace duzeva::game {

// What stands at the edges of a `TestGame`: the server, the screen, the speakers, the analytics, the store and the
// device's settings.

/// Keeps the tasks and never sends them. Requests go out on the real connection, for the test to answer.
class RecordingConnection final : public IConnectionService {
public:
    struct QueuedTask {
        Ref<core::ITask> task;
        bool isForced;
    };

    static void describe(ClassBuilder<RecordingConnection>& c) { c.inject(&RecordingConnection::_real); }

    Ref<core::IMessageResponder> doConnect(const std::string& clientType, core::IConnection* connection,
                                           IConnectionServiceConfig* config) override;
    bool getHasConnection() const override { return _real->getHasConnection(); }
    Ref<RequestMessageResponder> sendRequestMessage(core::IRequestMessage* message) override;
    void addTask(core::ITask* task, bool force) override;
    void forceSendAllTasks() override { ++flushCount; }
    /// The recorded tasks count as answered at once.
    void sendAllTasksThen(const Callback<>& done) override {
        ++flushCount;
        done();
    }
    void setEnabled(bool value) override { _real->setEnabled(value); }

    std::vector<QueuedTask> tasks;
    std::vector<Ref<core::IRequestMessage>> requests;
    int flushCount = 0;

private:
    Ref<ConnectionService> _real;
};

/// A server clock that runs with the frames, from wherever the test sets it.
class DrivenServerTime final : public ITimeService {
public:
    double currentServerTime() const override;
    void set(double milliseconds);

private:
    double _offset = 0;
};

/// Gives the rails a frame whenever the timers get one.
class DrivenFrames final : public IFrameSource {
public:
    DrivenFrames();

    zentile::GCallback1<double>& onUpdate() override { return _onUpdate; }

private:
    zentile::GCallback1<double> _onUpdate;
};

/// Lists the effects that are played, and the trains' sounds as "arrival" and "departure".
class RecordingSound final : public ISoundService {
public:
    void playFx(const std::string& fxType) override { played.push_back(fxType); }
    void prepareTrainSounds(const std::string&) override {}
    void playArrivalSound(TrainModel*, const std::string&) override { played.emplace_back("arrival"); }
    void playDepartureSound(TrainModel*, const std::string&) override { played.emplace_back("departure"); }

    void initialize(IContentResourceService*, IGameSettingsService*, ITimeService*, IStationModel*) override {}
    void setSoundsEnabled(bool) override {}
    void switchFxVolume() override {}
    void switchMusicVolume() override {}
    void playTheme(const std::string&, const std::string&, const std::string&) override {}
    void playTrainride(TrainModel*) override {}
    void stopTrainride() override {}

    std::vector<std::string> played;
};

/// Lists what the game has asked to show. A test answers a dialog through its responder.
class RecordingGUI final : public IGUIService {
public:
    struct Opening {
        std::string id;
        Ref<IViewData> data;
        /// Only a dialog has one.
        Ref<ActionResponder> responder;
    };

    void showViewScreen(const std::string& screenName, Ref<IViewData> data) override;
    void closeScreens() override { screens.clear(); }
    bool hasScreen(const std::string& screenName) const override { return !missingScreens.contains(screenName); }
    void showPopupWindow(const std::string& popupId, Ref<IViewData> data) override;
    Ref<ActionResponder> showNewDialog(const std::string& dialogId, Ref<IViewData> data) override;
    Ref<ActionResponder> showProgressModalDialog(Ref<IViewData> data) override;
    bool isStationShown() const override { return screens.empty(); }
    bool inITOverview() const override { return _inITOverview; }
    void setInITOverview(bool value) override { _inITOverview = value; }

    std::vector<Opening> screens;
    /// Screens that this client is taken not to have.
    std::set<std::string> missingScreens;
    std::vector<Opening> popups;
    std::vector<Opening> dialogs;
    std::vector<Ref<ActionResponder>> progressDialogs;
    /// Those of `progressDialogs` that have answered, which closes them. While the last is open, it is handed out
    /// again.
    std::set<const ActionResponder*> closedProgressDialogs;

private:
    bool _inITOverview = false;
};

/// Lists the actions given to `trackEvent`, with their properties.
class RecordingTracking final : public ITrackingService {
public:
    void trackEvent(const std::string& action, const Value& properties) override {
        events.emplace_back(action, properties);
    }

    void initialize(const std::string&, const std::string&, bool) override {}
    void onPackageOfferShowed(const std::string&) override {}
    void onPackageOfferPurchaseRequest(const std::string&, const std::string&) override {}
    void onFriendInvited(bool, bool, const std::string&) override {}
    void trackPreloaderStart() override {}
    void trackPreloaderStep(const std::string&, bool) override {}
    void trackPreloaderDone() override {}

    std::vector<std::pair<std::string, Value>> events;
};

/// Counts the scenes that the game asks for, and draws none.
class RecordingStationController final : public IStationController {
public:
    void initialize() override { ++initializeCount; }
    void stationChange() override { ++stationChangeCount; }
    Ref<TrainPlaneSpecialTrainRide> getTrainRideSpecialPlane() const override { return nullptr; }
    Ref<EditModeController> getEditModeController() const override { return nullptr; }
    void setStationVisible(bool value) override { isVisible = value; }
    void setStationBehindOverlay(bool value) override { isBehindOverlay = value; }
    void setStationEnabled(bool value) override { isEnabled = value; }

    int initializeCount = 0;
    int stationChangeCount = 0;
    bool isVisible = true;
    bool isBehindOverlay = false;
    bool isEnabled = true;
};

/// Keeps the packages that are registered, and sells none.
class ClosedStore final : public IPurchaseService {
public:
    void addPackage(OrderPackageData* package) override;
    Ref<OrderPackageData> getPackage(const std::string& packageId) const override;

    void initialize() override {}
    bool isFetched() const override { return false; }
    void fetchProductsInfo() override {}
    bool makePurchase(const std::string&, const std::string&) override { return false; }
    bool waitingToDelivery(OrderPackageData*) const override { return false; }
    void markDelivered(OrderPackageData*) override {}
    void restoreAllPreviewPurchases() override {}

private:
    std::map<std::string, Ref<OrderPackageData>> _packages;
};

/// A store of settings in memory.
class MemorySettings final : public core::IPersistentStorage {
public:
    bool isSet(const std::string& key) const override { return values.contains(key); }
    void storeString(const std::string& key, const std::string& value) override { values[key] = value; }
    void storeFloat(const std::string& key, double value) override { values[key] = value; }
    void storeBool(const std::string& key, bool value) override { values[key] = value; }

    std::string loadString(const std::string& key, const std::string& defaultValue) const override {
        return isSet(key) ? values.at(key).asText() : defaultValue;
    }
    double loadFloat(const std::string& key, double defaultValue) const override {
        return isSet(key) ? values.at(key).asDouble() : defaultValue;
    }
    bool loadBool(const std::string& key, bool defaultValue) const override {
        return isSet(key) ? values.at(key).asBool() : defaultValue;
    }

    std::map<std::string, Value> values;
};

} // namespace duzeva::game
