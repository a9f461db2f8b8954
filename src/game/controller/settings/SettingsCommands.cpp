/*
 * Runs the requests of the settings: opening the screen, switching the volumes, loading the list
 * of languages, and the three actions that restart the game, which are a new language, a refresh
 * of friends and a logout. A command that waits for a dialog, a resource or the server detains
 * itself in the context, and each way out of its callbacks has to release it. Language and friends
 * share one path: a dialog, a request behind a progress modal, and a restart if isAccepted agrees.
 * Logout sends no request here and restarts right after the dialog.
 */
#include "game/controller/settings/SettingsCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/net/IResponseMessage.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/ICoreModel.h"
#include "game/core/ModuleName.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/ILoginContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/resources/ICoreResourceService.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/SettingsEvents.h"
#include "game/model/sound/ISoundService.h"
#include "game/services/content/MVResourceBuilder.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

constexpr const char* LANGUAGES = "languages";
/// Below this sum of the two volumes, the videos play without sound.
constexpr double AUDIBLE_VOLUMES = 0.2;

std::string localized(const char* key) {
    return StaticContext::getLocalization()->getString(key);
}

// Only dispatches the event; the restart itself is the work of whoever listens for it.
void restartApplication(core::IApplicationContext& context) {
    context.dispatch(make<ExternalAppServiceEvent>(ExternalAppServiceEvent::RESTART_APPLICATION));
}

/// The server took the request. A refused one still closes the connection and stops the game.
bool isAccepted(RequestMessageResponder* responder) {
    // The response may be missing, so the null test has to stand before isOk.
    const auto response = responder->response();
    return responder->success() && response && response->isOk();
}

/// One language a line, as its code and its label between semicolons.
GameSettingsService::Languages parseLanguages(const std::string& text) {
    GameSettingsService::Languages languages;
    for (const std::string& line : text::split(text, "\n")) {
        // A line "en;English" gives two fields and is kept. An empty line, or one with a third
        // field such as "en;English;x", is skipped, so a line break at the end of the text adds no
        // language.
        if (const auto fields = text::split(line, ";"); fields.size() == 2) {
            languages.push_back(make<GameLanguageVO>(fields[0], fields[1]));
        }
    }
    return languages;
}

} // namespace

Value SetLocaleMessage::variables() const {
    return Value::map({{"data", "player/set_locale"}, {"locale", _code}});
}

std::string SetLocaleMessage::toString() const {
    return "[SetLocaleMessage action:" + action() + " code: " + _code + " ]";
}

// The request has no arguments of its own; "data" alone tells the server what to do, as the module
// and the action joined by a slash.
Value SynchronizeFriendsMessage::variables() const {
    return Value::map({{"data", std::string(ModuleName::FRIEND) + "/refresh"}});
}

std::string SynchronizeFriendsMessage::toString() const {
    return "[SynchronizeFriendsMEssage action:" + action() + " ]";
}

void OpenSettingsCommand::describe(ClassBuilder<OpenSettingsCommand>& c) {
    c.inject(&OpenSettingsCommand::_guiService);
}

void OpenSettingsCommand::execute() {
    _guiService->showViewScreen(ScreenName::SETTINGS_VIEW);
}

void MusicAndSoundChangeCommand::describe(ClassBuilder<MusicAndSoundChangeCommand>& c) {
    c.inject(&MusicAndSoundChangeCommand::_event)
        .inject(&MusicAndSoundChangeCommand::_soundService)
        .inject(&MusicAndSoundChangeCommand::_videoRewardsInterface)
        .inject(&MusicAndSoundChangeCommand::_gameSettings);
}

// Serves both toggle events and tells them apart by type. The volumes for the videos are read
// after the switch, so that part has to stay last.
void MusicAndSoundChangeCommand::execute() {
    if (_event->type == GameSettingsServiceEvent::MUSIC_TOGGLE) {
        _soundService->switchMusicVolume();
    }
    if (_event->type == GameSettingsServiceEvent::FX_TOGGLE) {
        _soundService->switchFxVolume();
    }
    // The interface may be absent, and then only the game's own volume changes. With effects at 0
    // and music at 0.5 the sum is above 0.2 and the videos keep their sound; with both at 0.05 the
    // sum is 0.1 and they play silently.
    if (_videoRewardsInterface) {
        _videoRewardsInterface->toggleSounds(_gameSettings->fxVolume() + _gameSettings->musicVolume() >
                                             AUDIBLE_VOLUMES);
    }
}

void LanguagesLoadCommand::describe(ClassBuilder<LanguagesLoadCommand>& c) {
    c.inject(&LanguagesLoadCommand::_coreResources)
        .inject(&LanguagesLoadCommand::_gameSettingsService)
        .inject(&LanguagesLoadCommand::_coreModel)
        .inject(&LanguagesLoadCommand::_context);
}

void LanguagesLoadCommand::execute() {
    // Detained before the callback is attached, so that the release in onLanguagesComplete follows
    // the detain even if the resource is ready and the callback runs at once.
    _context->detain(this);
    _coreResources->getResourceHandle(LANGUAGES, core::ResourceDataType::TEXT)
        ->addOnCompletePromise(bound(this, &LanguagesLoadCommand::onLanguagesComplete));
}

void LanguagesLoadCommand::onLanguagesComplete(core::ResourceHandle* handle) {
    if (!handle->isReady()) {
        // An empty optional marks a failed load, which differs from an empty list, the result of a
        // text without a single usable line.
        _gameSettingsService->setLanguages(std::nullopt);
        _coreModel->reportError(ErrorType::WARNING, handle->error());
    } else {
        // Reading or parsing the text may throw. Catching it here turns the failure into a warning
        // and lets control reach the release at the end, which a ready and a failed resource
        // share.
        try {
            _gameSettingsService->setLanguages(parseLanguages(MVResourceBuilder::getText(handle->resource())));
        } catch (const std::exception& failure) {
            _coreModel->reportError(ErrorType::WARNING, core::AbstractError::fromException(failure));
        }
    }
    _context->release(this);
}

void LanguageSettingCommand::describe(ClassBuilder<LanguageSettingCommand>& c) {
    c.path("duzeva.game.controller.settings.LanguageSettingCommand")
        .inject(&LanguageSettingCommand::_event)
        .inject(&LanguageSettingCommand::_connection)
        .inject(&LanguageSettingCommand::_guiService)
        .inject(&LanguageSettingCommand::_context);
}

void LanguageSettingCommand::execute() {
    _guiService->showNewDialog(DialogId::ALERT, AlertData::createPrompt(localized("SB51"), localized("SB50")))
        ->onAction()
        .addOnce(bound(this, &LanguageSettingCommand::onDialogResponse));
    // The dialog is answered after this call has returned, so the command stays detained until
    // onDialogResponse or onServerResponse lets it go.
    _context->detain(this);
}

void LanguageSettingCommand::onDialogResponse(ActionResponder* responder, const std::string& action) {
    // Any answer but yes ends the command here. It must be released on this path, as no request
    // goes out and onServerResponse will not run.
    if (action != ActionResponder::ACTION_YES) {
        _context->release(this);
        return;
    }
    _connection->sendRequestMessage(make<SetLocaleMessage>(_event->code))
        ->onResponse()
        .addOnce(bound(this, &LanguageSettingCommand::onServerResponse));
    // Kept in a field so that onServerResponse can close it. The command stays detained meanwhile,
    // as the request is still open.
    _progressModal = _guiService->showProgressModalDialog();
}

void LanguageSettingCommand::onServerResponse(RequestMessageResponder* responder) {
    _context->release(this);
    // The exchange empties the field before the modal is closed, so it is closed at most once, and
    // a modal that was not opened is skipped.
    if (const auto progress = std::exchange(_progressModal, nullptr)) {
        progress->close();
    }
    // Without an accepted request there is only this log entry and no restart from here.
    if (!isAccepted(responder)) {
        core::Logger::getLogger(getClass())->error("onServerResponse to code {0}", {_event->code});
        return;
    }
    // Nothing in this command switches the texts by itself; the accepted locale takes effect
    // through the restart.
    restartApplication(*_context);
}

void SynchronizeFriendsCommand::describe(ClassBuilder<SynchronizeFriendsCommand>& c) {
    c.inject(&SynchronizeFriendsCommand::_connection)
        .inject(&SynchronizeFriendsCommand::_context)
        .inject(&SynchronizeFriendsCommand::_guiService);
}

void SynchronizeFriendsCommand::execute() {
    // An info dialog and not a prompt, so the answer to wait for is OK and not yes.
    _guiService->showNewDialog(DialogId::ALERT, AlertData::createInfo(localized("HUD65"), localized("HUD66")))
        ->onAction()
        .addOnce(bound(this, &SynchronizeFriendsCommand::onDialogResponse));
    _context->detain(this);
}

void SynchronizeFriendsCommand::onDialogResponse(ActionResponder* responder, const std::string& action) {
    // Closing the dialog with any action other than OK cancels the refresh, and the command is
    // released because no request will follow.
    if (action != ActionResponder::ACTION_OK) {
        _context->release(this);
        return;
    }
    _connection->sendRequestMessage(make<SynchronizeFriendsMessage>())
        ->onResponse()
        .addOnce(bound(this, &SynchronizeFriendsCommand::onServerResponse));
    _progressModal = _guiService->showProgressModalDialog();
}

// Follows the language command's steps, but a refused refresh leaves no log entry here; it only
// closes the modal.
void SynchronizeFriendsCommand::onServerResponse(RequestMessageResponder* responder) {
    _context->release(this);
    if (const auto progress = std::exchange(_progressModal, nullptr)) {
        progress->close();
    }
    if (isAccepted(responder)) {
        restartApplication(*_context);
    }
}

void DoLogoutCommand::describe(ClassBuilder<DoLogoutCommand>& c) {
    c.inject(&DoLogoutCommand::_guiService).inject(&DoLogoutCommand::_context);
}

void DoLogoutCommand::execute() {
    _guiService->showNewDialog(DialogId::ALERT, AlertData::createPrompt(localized("SB38"), localized("SB37")))
        ->onAction()
        .addOnce(bound(this, &DoLogoutCommand::onLogoutResponse));
    _context->detain(this);
}

void DoLogoutCommand::onLogoutResponse(ActionResponder* responder, const std::string& action) {
    // Released at the top for both answers, as nothing after the dialog waits for a callback.
    _context->release(this);
    if (action != ActionResponder::ACTION_YES) {
        return;
    }
    // The login context may be absent; the restart follows either way. Logging out comes first, so
    // it is done before the restart is dispatched.
    if (const auto login = StaticContext::getLoginContext()) {
        login->logout();
    }
    restartApplication(*_context);
}

void registerSettings(core::IApplicationContext& context) {
    context.mapCommand<MainUIMediatorEvent, OpenSettingsCommand>(MainUIMediatorEvent::REQUESTED_OPEN_SETTINGS);
    context.mapCommand<LogoutEvent, DoLogoutCommand>(LogoutEvent::DO_LOGOUT);
    context.mapCommand<LanguageSettingEvent, LanguageSettingCommand>(LanguageSettingEvent::LANGUAGE_CHANGE);
    context.mapCommand<LanguagesLoadEvent, LanguagesLoadCommand>(LanguagesLoadEvent::REQUEST_LANGUAGES);
    context.mapCommand<SynchronizeFriendsEvent, SynchronizeFriendsCommand>(SynchronizeFriendsEvent::SYNCHRONIZE);
    // Both toggles need a mapping of their own to the same command, because a command is mapped to
    // one event type at a time.
    context.mapCommand<GameSettingsServiceEvent, MusicAndSoundChangeCommand>(GameSettingsServiceEvent::MUSIC_TOGGLE);
    context.mapCommand<GameSettingsServiceEvent, MusicAndSoundChangeCommand>(GameSettingsServiceEvent::FX_TOGGLE);
}

} // namespace duzeva::game
