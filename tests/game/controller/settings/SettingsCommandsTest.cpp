/*
 * Plays the language and logout settings through their confirming dialog. An event opens the
 * dialog, the test answers it through its responder, and a yes to the language sends a request to
 * the server. The restart event follows just when the server accepts that request.
 */
#include "game/core/ExternalAppServiceEvent.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/settings/SettingsEvents.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Settings : public testing::Test {
protected:
    Settings() {
        game.start();
        game.record({ExternalAppServiceEvent::RESTART_APPLICATION});
    }

    /// Gives the dialog that is shown that answer.
    void answerDialog(const std::string& action) {
        // A failed assertion leaves this helper but not the calling test. It keeps back() from
        // being used on an empty list.
        ASSERT_FALSE(game.gui()->dialogs.empty());
        const auto& responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, action);
    }

    TestGame game;
};

TEST_F(Settings, ALanguageRestartsTheGameOnlyWhenTheServerTakesIt) {
    struct Case {
        const char* answer;
        bool restarts;
    };
    for (const Case& expected : {Case{core::Network::ACCEPTED, true},
                                 Case{R"({"ok": false, "error": {"code": 9, "message": "No."}})", false}}) {
        SCOPED_TRACE(expected.answer);
        // The loop runs twice, so the game is started and its events recorded anew for each case.
        game.start();
        game.record({ExternalAppServiceEvent::RESTART_APPLICATION});
        game.dispatch(make<LanguageSettingEvent>(LanguageSettingEvent::LANGUAGE_CHANGE, "de"));
        EXPECT_EQ(game.gui()->dialogs.back().id, DialogId::ALERT);
        answerDialog(ActionResponder::ACTION_YES);
        EXPECT_EQ(game.field("locale"), "de");
        // The progress dialog is already open before the server has answered.
        EXPECT_EQ(game.gui()->progressDialogs.size(), 1);

        game.answer(expected.answer);
        // An accepted language gives one restart event; an error with code 9 gives none.
        EXPECT_EQ(game.takeEvents().size(), expected.restarts ? 1 : 0);
    }
}

TEST_F(Settings, AnyAnswerButYesSendsNothing) {
    for (const char* action : {ActionResponder::ACTION_NO, ActionResponder::ACTION_CLOSE}) {
        // The count is taken before both dialogs, so requests sent earlier do not matter;
        // afterwards it must be unchanged.
        const std::size_t sent = game.sentCount();
        game.dispatch(make<LanguageSettingEvent>(LanguageSettingEvent::LANGUAGE_CHANGE, "de"));
        answerDialog(action);
        game.dispatch(make<LogoutEvent>(LogoutEvent::DO_LOGOUT));
        answerDialog(action);
        EXPECT_EQ(game.sentCount(), sent);
        EXPECT_THAT(game.takeEvents(), IsEmpty());
    }
}

} // namespace
} // namespace duzeva::game
