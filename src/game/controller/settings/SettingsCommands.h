#pragma once

#include "core/context/AsyncCommand.h"
#include "core/net/IRequestMessage.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::game {

class ActionResponder;
class GameSettingsService;
class GameSettingsServiceEvent;
class ICoreModel;
class ICoreResourceService;
class IConnectionService;
class IGUIService;
class ISoundService;
class IVideoRewardsInterface;
class LanguageSettingEvent;
class RequestMessageResponder;

/// Asks the server to show the player's game in another language from the next start on.
class SetLocaleMessage final : public core::IRequestMessage {
public:
    explicit SetLocaleMessage(std::string code) : _code(std::move(code)) {}

    Value variables() const override;
    std::string action() const override { return "api/data"; }
    std::string toString() const override;

private:
    std::string _code;
};

/// Asks the server to bring the player's friends in line with the social network.
class SynchronizeFriendsMessage final : public core::IRequestMessage {
public:
    Value variables() const override;
    std::string action() const override { return "api/data"; }
    std::string toString() const override;
};

/// Opens the settings.
class OpenSettingsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenSettingsCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
};

/// Plays the music or the effects at the volume that the player has just chosen.
class MusicAndSoundChangeCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<MusicAndSoundChangeCommand>& c);
    void execute() override;

private:
    Ref<GameSettingsServiceEvent> _event;
    Ref<ISoundService> _soundService;
    Ref<IVideoRewardsInterface> _videoRewardsInterface;
    Ref<GameSettingsService> _gameSettings;
};

/// Reads the list of the languages that the game offers.
class LanguagesLoadCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<LanguagesLoadCommand>& c);
    void execute() override;

private:
    void onLanguagesComplete(core::ResourceHandle* handle);

    Ref<ICoreResourceService> _coreResources;
    Ref<GameSettingsService> _gameSettingsService;
    Ref<ICoreModel> _coreModel;
    Ref<core::IApplicationContext> _context;
};

/// Asks whether to switch the language, tells the server, and starts the game again in it.
class LanguageSettingCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<LanguageSettingCommand>& c);
    void execute() override;

private:
    void onDialogResponse(ActionResponder* responder, const std::string& action);
    void onServerResponse(RequestMessageResponder* responder);

    Ref<LanguageSettingEvent> _event;
    Ref<IConnectionService> _connection;
    Ref<IGUIService> _guiService;
    Ref<core::IApplicationContext> _context;
    Ref<ActionResponder> _progressModal;
};

/// Tells the player that the friends list will be renewed, has the server renew it, and starts the game again.
class SynchronizeFriendsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SynchronizeFriendsCommand>& c);
    void execute() override;

private:
    void onDialogResponse(ActionResponder* responder, const std::string& action);
    void onServerResponse(RequestMessageResponder* responder);

    Ref<IConnectionService> _connection;
    Ref<core::IApplicationContext> _context;
    Ref<IGUIService> _guiService;
    Ref<ActionResponder> _progressModal;
};

/// Asks whether to log out, forgets the login as the login context decides, and returns to the login.
class DoLogoutCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<DoLogoutCommand>& c);
    void execute() override;

private:
    void onLogoutResponse(ActionResponder* responder, const std::string& action);

    Ref<IGUIService> _guiService;
    Ref<core::IApplicationContext> _context;
};

/// Maps the commands of the settings screen.
void registerSettings(core::IApplicationContext& context);

} // namespace duzeva::game
