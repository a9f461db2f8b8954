#pragma once

#include "game/model/settings/IGameSettingsService.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Value.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
class IPersistentStorage;
} // namespace duzeva::core

namespace duzeva::game {

class IConnectionService;

/// A language that the player can choose.
class GameLanguageVO final : public virtual Object {
public:
    GameLanguageVO(std::string code, std::string label) : code(std::move(code)), label(std::move(label)) {}

    std::string code;
    std::string label;
};

/// The player's own options. They are kept on the device, and the server's copy fills in those that the device lacks.
class GameSettingsService final : public IGameSettingsService {
public:
    using Languages = std::vector<Ref<GameLanguageVO>>;

    // The keys of the options, both on the device and on the server
    static constexpr const char* PUSH_NOTIFICATIONS = "push_notifications";
    static constexpr const char* FX_VOLUME = "fxVol";
    static constexpr const char* MUSIC_VOLUME = "musicVol";
    static constexpr const char* IS_GEMS_CONFIRMATION = "isGemsConfirmation";
    static constexpr const char* IS_HINTS = "isHints";
    static constexpr const char* IS_BUILDABLE_ANIMATIONS = "isBA";
    static constexpr const char* IS_TROLEY_ANIMATIONS = "isTA";
    static constexpr const char* SPECIAL_TRAINRIDE_ON = "isST";

    static constexpr double FX_VOLUME_DEFAULT = 1;
    static constexpr double MUSIC_VOLUME_DEFAULT = 1;
    static constexpr bool IS_GEMS_CONFIRMATION_DEFAULT = true;
    static constexpr bool IS_HINTS_DEFAULT = true;
    static constexpr bool IS_TROLEY_ANIMATIONS_DEFAULT = true;
    static constexpr bool SPECIAL_TRAINRIDE_ON_DEFAULT = true;
    static bool IS_BUILDABLE_ANIMATIONS_DEFAULT();

    /// The animation options of the running game, for code that is not injected. Between games, buildables stand still
    /// and trolley poles move.
    static bool BUILDABLE_ANIMATIONS();
    static bool TROLEY_ANIMATIONS();

    static void describe(ClassBuilder<GameSettingsService>& c);

    GameSettingsService();

    /// Takes the options that the device lacks from the whole initial data.
    void init(const Value& initData);
    void destroy();

    /// Sorted by label. None until the list has loaded, and when it failed to.
    const std::optional<Languages>& languages() const { return _languages; }
    void setLanguages(std::optional<Languages> value);

    double fxVolume() const override { return _fxVolume.value; }
    double musicVolume() const override { return _musicVolume.value; }
    bool gemConfirmationOn() const { return _gemConfirmationOn.value; }
    bool hintsOn() const { return _hintsOn.value; }
    bool buildableAnimationsOn() const { return _buildableAnimationsOn.value; }
    bool troleyAnimationsOn() const { return _troleyAnimationsOn.value; }
    bool specialTrainrideOn() const { return _specialTrainrideOn.value; }

    // A change is stored on the device at once, and waits for `saveChangesToServer`.
    void setFxVolume(double value);
    void setMusicVolume(double value);
    void setGemConfirmationOn(bool value);
    void setHintsOn(bool value);
    void setBuildableAnimationsOn(bool value);
    void setTroleyAnimationsOn(bool value);
    void setSpecialTrainrideOn(bool value);

    /// Only the server keeps this option, so it hears of a change at once.
    bool pushNotificationsOn() const { return _pushNotificationsOn; }
    void setPushNotificationsOn(bool value);

    /// Queues a task for each option that has changed since the last call.
    void saveChangesToServer();

private:
    template <class T>
    struct Option {
        const char* key;
        T value;
    };

    template <class Visitor>
    void forEachLastingOption(Visitor visit);
    template <class T>
    void change(Option<T>& option, T value, const char* eventType = nullptr);

    static inline Weak<GameSettingsService> _instance;

    Ref<core::IApplicationContext> _context;
    Ref<IConnectionService> _connection;
    Ref<core::IPersistentStorage> _persistentStorage;

    std::optional<Languages> _languages;
    Option<double> _fxVolume{FX_VOLUME, FX_VOLUME_DEFAULT};
    Option<double> _musicVolume{MUSIC_VOLUME, MUSIC_VOLUME_DEFAULT};
    Option<bool> _gemConfirmationOn{IS_GEMS_CONFIRMATION, IS_GEMS_CONFIRMATION_DEFAULT};
    Option<bool> _hintsOn{IS_HINTS, IS_HINTS_DEFAULT};
    Option<bool> _buildableAnimationsOn{IS_BUILDABLE_ANIMATIONS, IS_BUILDABLE_ANIMATIONS_DEFAULT()};
    Option<bool> _troleyAnimationsOn{IS_TROLEY_ANIMATIONS, IS_TROLEY_ANIMATIONS_DEFAULT};
    Option<bool> _specialTrainrideOn{SPECIAL_TRAINRIDE_ON, SPECIAL_TRAINRIDE_ON_DEFAULT};
    bool _pushNotificationsOn = false;
    std::set<std::string> _changedKeys;
};

} // namespace duzeva::game
