#pragma once

#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::core {
class IMessageResponder;
class QuillConnection;
} // namespace duzeva::core

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class IGUIService;
class IPlayerModel;
class ITimeService;
class IUserInfo;

/// Asks the server to delete the player's account, with a reason, and while that deletion is pending, counts down
/// its days and lets the player keep the account. Each confirmed answer starts the game again, whose start shows this
/// screen again while the deletion is pending.
class DeleteAccountController final : public BaseViewController {
public:
    static constexpr const char* STATE_INTRO = "default";
    static constexpr const char* STATE_TELL_US_WHY = "TELL_US_WHY";
    static constexpr const char* STATE_WE_ARE_SORRY = "WE_ARE_SORRY";
    static constexpr const char* STATE_GAME_WILL_BE_DELETED = "GAME_WILL_BE_DELETED";
    /// The reasons are the view's "btnChoice1" to "btnChoice9", those that it has.
    static constexpr int MAX_REASONS = 9;

    static void describe(ClassBuilder<DeleteAccountController>& c);

    /// Neither back key leads out: a pending deletion is left only through the keep button.
    bool cancelable() const override { return false; }

    void created() override;
    void init() override;
    void deinit() override;

    std::string currentState() const;
    int reason() const { return _reason; }

    Ref<ui::IHaveText> lblDays;
    Ref<ui::IHaveInteraction> btnPrivacy;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::IHaveInteraction> btnContinue;
    Ref<ui::IHaveInteraction> btnDeleteMyAccount;
    Ref<ui::IHaveInteraction> btnKeepMyAccount;

private:
    void GoBack();
    void GoNext();
    void UpdateTimer();
    void onBtnDeleteMyAccountTriggered();
    void onBtnKeepMyAccountTriggered();
    void onConnectionResend(core::IMessageResponder* responder);
    void onConnectionResponse(core::IMessageResponder* responder);
    void navigateTo(const std::string& key);
    void cleanUp();
    void stopTimer();
    Ref<core::QuillConnection> connectTo(const std::string& url) const;
    void restartApplication();

    Ref<IPlayerModel> playerModel;
    Ref<IUserInfo> userInfo;
    Ref<IGUIService> guiService;
    Ref<ITimeService> timeService;

    Ref<core::QuillConnection> _accountDeletionConnection;
    Ref<core::QuillConnection> _accountRestorationConnection;
    Ref<ActionResponder> _progressModal;
    int _updateTimerIntervalId = 0;
    int _reason = 0;
};

} // namespace duzeva::game
