/*
 * Applies server answers about the player to the client's models, or opens a popup for them, with
 * one small command per kind of answer. `registerPlayerResults` ties each command to a module name
 * and a key. When such an answer comes, the command finds the payload in its injected
 * `ResponseData` and hands it, whole or field by field, to the injected model or GUI service. The
 * commands keep no state of their own between answers. The two daily reward commands work together
 * through a flag on the player model: one sets it when it shows the reward, the other clears it
 * for a new day.
 */
#include "game/controller/player/PlayerResults.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/Config.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/train/TrainModel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

/// Puts the server's count of the player's experience in place of the client's.
class ResponseXpChangeCommand final : public core::ICommand {
public:
    // `execute` uses both fields without testing them, so a field added to the class has to be
    // listed here before `execute` can rely on it. The same holds for the other commands.
    static void describe(ClassBuilder<ResponseXpChangeCommand>& c) {
        c.path("duzeva.game.controller.response.xp.ResponseXpChangeCommand")
            .inject(&ResponseXpChangeCommand::_playerModel)
            .inject(&ResponseXpChangeCommand::_response);
    }

    void execute() override {
        const Value& data = _response->data();
        if (data.isNull()) {
            return;
        }
        // Without the count there is nothing to put in place; zero would wipe the player's experience.
        if (!ReflectUtil::hasField(data, "xp")) {
            ReflectUtil::getFloatField(data, "xp");
            return;
        }
        // The value is handed over as the new count and not as a gain: an answer with "xp" 250
        // passes 250, whatever the client had counted before.
        _playerModel->resetCurrentXP(ReflectUtil::getFloatField(data, "xp"));
    }

private:
    Ref<IPlayerModel> _playerModel;
    Ref<ResponseData> _response;
};

/// Replaces the storages that the server names.
class ResponseUpdateStorageCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseUpdateStorageCommand>& c) {
        c.inject(&ResponseUpdateStorageCommand::_response).inject(&ResponseUpdateStorageCommand::_storageModel);
    }

    void execute() override {
        // An answer without a payload leaves the storages as they are, since there is nothing to
        // replace them with.
        if (!_response->data().isNull()) {
            _storageModel->updateStorageData(_response->data());
        }
    }

private:
    Ref<ResponseData> _response;
    Ref<IStorageModel> _storageModel;
};

/// Replaces the records of the stations that the server names; their rails, and the trains on them, stay.
class ResponseUpdateStationCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseUpdateStationCommand>& c) {
        c.inject(&ResponseUpdateStationCommand::_response)
            .inject(&ResponseUpdateStationCommand::_stationModel)
            .inject(&ResponseUpdateStationCommand::_definitionsDatabase);
    }

    void execute() override {
        if (_response->data().isNull()) {
            return;
        }
        // The payload names stations in the server's form. The parser turns it into station
        // records with the help of the definitions, and the model is given the parsed result, not
        // the raw data.
        _stationModel->processStations(
            StationParser::parseInitialDataStations(_response->data(), _definitionsDatabase));
    }

private:
    Ref<ResponseData> _response;
    Ref<IStationModel> _stationModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
};

/// Brings the passengers and their income in line with the server's sums.
class ResponseUpdatePeopleIncomeCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseUpdatePeopleIncomeCommand>& c) {
        c.inject(&ResponseUpdatePeopleIncomeCommand::_response)
            .inject(&ResponseUpdatePeopleIncomeCommand::_materialsModel);
    }

    void execute() override {
        const Value& data = _response->data();
        // The three figures go over in one call, so the amount, the limit and the hourly speed
        // that the model receives come from the same answer.
        _materialsModel->updatePeopleIncome(ReflectUtil::getFloatField(data, "people_amount"),
                                            ReflectUtil::getFloatField(data, "people_max_limit"),
                                            ReflectUtil::getFloatField(data, "speed_per_hour"));
    }

private:
    Ref<ResponseData> _response;
    Ref<IMaterialsModel> _materialsModel;
};

/// Takes in the owners' extensions.
class ResponseExtensionsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseExtensionsCommand>& c) {
        c.inject(&ResponseExtensionsCommand::_response).inject(&ResponseExtensionsCommand::_extensionsModel);
    }

    // The payload is passed on untouched, even when it is null, so the model's `update` decides
    // what an empty answer means.
    void execute() override { _extensionsModel->update(_response->data()); }

private:
    Ref<ResponseData> _response;
    Ref<IExtensionsModel> _extensionsModel;
};

/// Shows today's daily reward, once until the server says that a new day has begun.
class DailyRewardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<DailyRewardCommand>& c) {
        c.inject(&DailyRewardCommand::_response)
            .inject(&DailyRewardCommand::_guiService)
            .inject(&DailyRewardCommand::_playerModel);
    }

    void execute() override {
        // A repeated answer on the same day ends here, before its payload is read.
        // `DailyRewardResponseCommand` has to clear the flag before another reward can show.
        if (_playerModel->isDailyRewardReceived()) {
            return;
        }
        // The flag is set before the popup is asked for, so a second answer handled while the
        // popup opens already finds it set.
        _playerModel->setDailyRewardReceived(true);
        const Value& data = _response->data();
        const int counter = ReflectUtil::getIntField(data, "counter");
        const std::string timestamp = ReflectUtil::getTextField(data, "timestamp");
        const Value schema = ReflectUtil::getObjectField(data, "schema");
        std::vector<Value> rewards;
        // The schema is an object, not a list: its field names only lead to the entries, and the
        // id is taken from inside each entry. A field "a" holding id "12" and amount 5 gives one
        // reward with id "12" and amount 5. A schema without fields gives an empty list, and the
        // popup is still shown.
        for (const std::string& field : ReflectUtil::getFields(schema)) {
            const Value reward = ReflectUtil::getObjectField(schema, field);
            const double amount = ReflectUtil::getIntField(reward, "amount");
            const std::string id = ReflectUtil::getTextField(reward, "id");
            rewards.push_back(rewardEntry(id, amount));
        }
        const auto dailyReward = make<DailyRewardDTO>(counter, std::move(rewards));
        // The timestamp is not among the constructor's arguments, so it has to be set before the
        // popup receives the object.
        dailyReward->timestamp = timestamp;
        _guiService->showPopupWindow(PopupId::DAILY_REWARD, dailyReward);
    }

private:
    /// Whistles and experience are kinds of their own; every other id is a material.
    static Value rewardEntry(const std::string& id, double amount) {
        // An id "12" that is neither of the two constants gets the type `MATERIAL`, while the id
        // for experience is its own type. The id is also written to "materialId" in both cases, so
        // a reader must look at "objectTypeId" to tell them apart.
        const bool isOwnKind = id == ObjectType::WHISTLE || id == ObjectType::XP;
        const std::string objectTypeId = isOwnKind ? id : std::string(ObjectType::MATERIAL);
        return Value::map({{"id", id}, {"objectTypeId", objectTypeId}, {"materialId", id}, {"amount", amount}});
    }

    Ref<ResponseData> _response;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
};

/// A new day: the next daily reward may be shown.
class DailyRewardResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<DailyRewardResponseCommand>& c) {
        c.inject(&DailyRewardResponseCommand::_response).inject(&DailyRewardResponseCommand::_playerModel);
    }

    void execute() override {
        // Only the exact text "OK" starts a new day. A missing field compares unequal, so the flag
        // then keeps its value.
        if (ReflectUtil::getStringField(_response->data(), "daily_reward", false) == "OK") {
            // This shows nothing by itself; it only reopens the check at the start of
            // `DailyRewardCommand`.
            _playerModel->setDailyRewardReceived(false);
        }
    }

private:
    Ref<ResponseData> _response;
    Ref<IPlayerModel> _playerModel;
};

/// Asks for a rating, but not while one of the player's trains waits at the station on screen.
class ResponseRateBoxRequestCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseRateBoxRequestCommand>& c) {
        c.path("duzeva.game.controller.response.ratebox.ResponseRateBoxRequestCommand")
            .inject(&ResponseRateBoxRequestCommand::_stationModel)
            .inject(&ResponseRateBoxRequestCommand::_response)
            .inject(&ResponseRateBoxRequestCommand::_guiService)
            .inject(&ResponseRateBoxRequestCommand::_playerModel);
    }

    void execute() override {
        const Value& data = _response->data();
        if (data.isNull()) {
            return;
        }
        // The state is optional: without it there is nothing to configure the popup with, so the
        // payload is logged and no rating is asked for.
        const auto state = ReflectUtil::getStringField(data, "state", false);
        if (!state) {
            core::Logger::getLogger(getClass())->warn("RateBox status is not set.", {toJson(data)});
            return;
        }
        // The tests run from left to right and stop at the first that fails, so the walk over the
        // station's trains happens only when the two cheaper tests have passed.
        if (!Config::IS_BROWSER() && !_playerModel->isMarkedForRemoval() && isStationEmpty()) {
            _guiService->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>(*state));
        }
    }

private:
    // Empty means here that no `LOCAL` train is on the rails. Trains of other types do not count:
    // with two of another type the answer is true, and one `LOCAL` train among them makes it
    // false. A station that is missing or has no rails counts as empty too, so it does not hold
    // the popup back.
    bool isStationEmpty() const {
        const auto station = _stationModel->getStation(_stationModel->currentStationUid());
        if (!station || !station->railsModel()) {
            return true;
        }
        for (const auto& train : station->railsModel()->getTrains()) {
            if (train->trainType() == TrainType::LOCAL) {
                return false;
            }
        }
        return true;
    }

    Ref<IStationModel> _stationModel;
    Ref<ResponseData> _response;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
};

} // namespace

// A route is the pair of module and key. Both daily reward commands share a module and differ only
// in the key, "daily_reward" to show the reward and "update" for the new day, so swapping the keys
// would swap their roles.
void registerPlayerResults(ResultRoutes& routes) {
    routes.add<DailyRewardCommand>(ModuleName::DAILY_REWARD, "daily_reward")
        .add<DailyRewardResponseCommand>(ModuleName::DAILY_REWARD, "update")
        .add<ResponseExtensionsCommand>(ModuleName::EXTENSION, ObjectType::EXTENSION2)
        .add<ResponseRateBoxRequestCommand>(ModuleName::NOTIFICATION, "rate_box_request")
        .add<ResponseUpdateStationCommand>(ModuleName::STATION, ObjectType::STATION)
        .add<ResponseUpdateStorageCommand>(ModuleName::STORAGE, ObjectType::STORAGE)
        .add<ResponseXpChangeCommand>(ModuleName::XP, "xp_changed")
        .add<ResponseUpdatePeopleIncomeCommand>(ModuleName::PEOPLE_INCOME, "people_income");
}

} // namespace duzeva::game
