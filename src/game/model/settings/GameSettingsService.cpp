/*
 * Holds the player's options, keeping them on the device and passing changes on to the server. The
 * constructor loads what the device has stored, and `init` fills the gaps from the server's data.
 * Setters go through `change`, which stores a new value at once and marks its key;
 * `saveChangesToServer` later sends the marked ones. Push notifications stand apart: they are not
 * stored on the device, and a change is queued for the server straight away. The static getters
 * read the latest instance.
 */
#include "game/model/settings/GameSettingsService.h"

#include "core/context/IApplicationContext.h"
#include "core/platform/PersistentStorage.h"
#include "core/tasks/ITask.h"
#include "core/util/ReflectUtil.h"
#include "game/core/Config.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/settings/SettingsEvents.h"
#include "runtime/Number.h"
#include "runtime/Sort.h"
#include "runtime/Text.h"

namespace duzeva::game {
namespace {

// Another name would open another store: options saved on the device would no longer be found, and
// the next game would count as the first.
constexpr const char* STORAGE_NAME = "QVL";
/// Unset until the first game on this device.
constexpr const char* IS_NEW = "isNew";

/// Updates the server's copy of one option.
class SaveSettingTask final : public core::ITask {
public:
    SaveSettingTask(std::string property, std::string value)
        : _property(std::move(property)), _value(std::move(value)) {}

    std::string module() const override { return ModuleName::SETTING; }
    std::string action() const override { return "save_setting"; }
    // Both kinds of option travel as text, which is why the value is a string here.
    Value params() const override { return Value::map({{"property", _property}, {"value", _value}}); }

private:
    std::string _property;
    std::string _value;
};

// An option is a volume or a flag, and each of these has one form for either.

double load(const core::IPersistentStorage& storage, const char* key, double fallback) {
    return storage.loadFloat(key, fallback);
}

bool load(const core::IPersistentStorage& storage, const char* key, bool fallback) {
    return storage.loadBool(key, fallback);
}

void store(core::IPersistentStorage& storage, const char* key, double value) {
    storage.storeFloat(key, value);
}

void store(core::IPersistentStorage& storage, const char* key, bool value) {
    storage.storeBool(key, value);
}

double readServerValue(const Value& settings, const char* key, double fallback) {
    return core::ReflectUtil::getFloatField(settings, key, false, fallback);
}

bool readServerValue(const Value& settings, const char* key, bool fallback) {
    return core::ReflectUtil::getBoolField(settings, key, false, fallback);
}

std::string toServerText(double volume) {
    return numberToPlainText(volume);
}

std::string toServerText(bool flag) {
    return flag ? "1" : "0";
}

} // namespace

bool GameSettingsService::IS_BUILDABLE_ANIMATIONS_DEFAULT() {
    return Config::IS_BROWSER();
}

bool GameSettingsService::BUILDABLE_ANIMATIONS() {
    // Off while no service exists, whereas the getter below falls back to its default.
    return _instance && _instance->buildableAnimationsOn();
}

bool GameSettingsService::TROLEY_ANIMATIONS() {
    return _instance ? _instance->troleyAnimationsOn() : IS_TROLEY_ANIMATIONS_DEFAULT;
}

void GameSettingsService::describe(ClassBuilder<GameSettingsService>& c) {
    c.inject(&GameSettingsService::_context)
        .inject(&GameSettingsService::_connection)
        .preDestroy(&GameSettingsService::destroy);
}

/// Visits the options that carry over from one game to the next.
template <class Visitor>
void GameSettingsService::forEachLastingOption(Visitor visit) {
    visit(_fxVolume);
    visit(_musicVolume);
    visit(_gemConfirmationOn);
    visit(_hintsOn);
    // Elsewhere this option is neither loaded from the device, taken from the server nor sent to
    // it, because all three steps go through this visit.
    if (Config::IS_BROWSER()) {
        visit(_buildableAnimationsOn);
    }
    visit(_troleyAnimationsOn);
    visit(_specialTrainrideOn);
}

GameSettingsService::GameSettingsService() : _persistentStorage(core::PersistentStorage::getByKey(STORAGE_NAME)) {
    // The newest instance answers the static getters.
    _instance = this;
    // The current value is passed as the fallback, so an option never stored keeps its default. No
    // event is sent, as the context is not injected yet.
    forEachLastingOption([this](auto& option) { option.value = load(*_persistentStorage, option.key, option.value); });
}

void GameSettingsService::init(const Value& initData) {
    const Value serverSettings = core::ReflectUtil::getObjectField(initData, "player_setting");
    // Read before the flag is cleared below; the visit needs to know how the game started.
    const bool isNew = _persistentStorage->loadBool(IS_NEW, true);
    if (isNew) {
        _persistentStorage->storeBool(IS_NEW, false);
    }
    forEachLastingOption([&](auto& option) {
        // In the first game the server's values win. Later the device does: with a stored volume
        // of 0.3 and 0.8 on the server, 0.3 stays. Values taken from the server are not stored, so
        // an unset option is asked for again next game.
        if (isNew || !_persistentStorage->isSet(option.key)) {
            option.value = readServerValue(serverSettings, option.key, option.value);
        }
    });
    _pushNotificationsOn = core::ReflectUtil::getBoolField(serverSettings, PUSH_NOTIFICATIONS);
}

void GameSettingsService::destroy() {
    // A newer service may have taken the place already, and must not be cleared by the older one
    // going away.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameSettingsService::setLanguages(std::optional<Languages> value) {
    _languages = std::move(value);
    if (_languages) {
        // Sorted by label for display; a stable sort keeps languages with equal labels in the
        // order given.
        stableSort(*_languages, [](const auto& a, const auto& b) { return text::compareUtf16(a->label, b->label); });
    }
    // Sent on every call, even when the list is cleared or unchanged.
    _context->dispatch(make<GameSettingsServiceEvent>(GameSettingsServiceEvent::LANGUAGE_CHANGED));
}

template <class T>
void GameSettingsService::change(Option<T>& option, T value, const char* eventType) {
    // An unchanged value causes no write, no mark and no event.
    if (option.value == value) {
        return;
    }
    option.value = value;
    // A set of keys, not of values: moving a volume from 0.2 to 0.5 and then 0.7 leaves one mark,
    // and only 0.7 is sent.
    _changedKeys.insert(option.key);
    store(*_persistentStorage, option.key, value);
    if (eventType) {
        // Follows the assignment and the write, so listeners read the new value. Setters that pass
        // no event type change their option silently.
        _context->dispatch(make<GameSettingsServiceEvent>(eventType));
    }
}

void GameSettingsService::setFxVolume(double value) {
    change(_fxVolume, value, GameSettingsServiceEvent::FX_TOGGLE);
}

void GameSettingsService::setMusicVolume(double value) {
    change(_musicVolume, value, GameSettingsServiceEvent::MUSIC_TOGGLE);
}

void GameSettingsService::setGemConfirmationOn(bool value) {
    change(_gemConfirmationOn, value, GameSettingsServiceEvent::GEMS_CONFIRMATION_TOGGLE);
}

void GameSettingsService::setHintsOn(bool value) {
    change(_hintsOn, value, GameSettingsServiceEvent::HINTS_TOGGLE);
}

void GameSettingsService::setBuildableAnimationsOn(bool value) {
    change(_buildableAnimationsOn, value);
}

void GameSettingsService::setTroleyAnimationsOn(bool value) {
    change(_troleyAnimationsOn, value);
}

void GameSettingsService::setSpecialTrainrideOn(bool value) {
    change(_specialTrainrideOn, value);
}

void GameSettingsService::setPushNotificationsOn(bool value) {
    if (_pushNotificationsOn == value) {
        return;
    }
    // Queued at once instead of being marked in `_changedKeys`, because this option is not among
    // those that `saveChangesToServer` visits.
    _connection->addTask(make<SaveSettingTask>(PUSH_NOTIFICATIONS, toServerText(value)));
    _pushNotificationsOn = value;
}

// Sends each marked option once, with its value at the time of this call. Without changes it
// queues nothing.
void GameSettingsService::saveChangesToServer() {
    forEachLastingOption([this](const auto& option) {
        if (_changedKeys.contains(option.key)) {
            _connection->addTask(make<SaveSettingTask>(option.key, toServerText(option.value)));
        }
    });
    // Cleared after the visit, which still needs the marks; the next call then sends only newer
    // changes.
    _changedKeys.clear();
}

} // namespace duzeva::game
