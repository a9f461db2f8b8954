#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// The player changed a setting.
class GameSettingsServiceEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* MUSIC_TOGGLE = "GameSettingsServiceEvent.MUSIC_TOGGLE";
    static constexpr const char* FX_TOGGLE = "GameSettingsServiceEvent.FX_TOGGLE";
    static constexpr const char* GEMS_CONFIRMATION_TOGGLE = "GameSettingsServiceEvent.GEMS_CONFIRMATION_TOGGLE";
    static constexpr const char* HINTS_TOGGLE = "GameSettingsServiceEvent.HINTS_TOGGLE";
    static constexpr const char* LANGUAGE_CHANGED = "GameSettingsServiceEvent.LANGUAGE_CHANGED";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks to switch to another language.
class LanguageSettingEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* LANGUAGE_CHANGE = "LanguageSettingEvent.LANGUAGE_CHANGE";

    LanguageSettingEvent(std::string_view type, std::string code) : DispatcherEvent(type), code(std::move(code)) {}

    std::string code;
};

/// Asks the server which languages there are.
class LanguagesLoadEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUEST_LANGUAGES = "LanguagesLoadEvent.REQUEST_LANGUAGES";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks to bring the friends list in line with the social network's.
class SynchronizeFriendsEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SYNCHRONIZE = "SynchronizeFriendsEvent.SYNCHRONIZE";

    using DispatcherEvent::DispatcherEvent;
};

/// The player wants to log out.
class LogoutEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* DO_LOGOUT = "LogoutEvent.DO_LOGOUT";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
