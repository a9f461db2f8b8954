/*
 * Lets the requests of a connected game fail over and over and checks when the player is held by a
 * wait dialog and when the game gives up. Each failure leads to a resend event, which the fixture
 * maps to the command under test. The dialog is watched through a small interface service that
 * keeps only its caption.
 */
#include "game/controller/connection/ConnectionResendCommand.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ProgressModalDialogData.h"
#include "support/game/core/ConnectedGame.h"

namespace duzeva::game {

namespace {

/// Knows only which wait dialog is open.
class WaitDialogs final : public IGUIService {
public:
    Ref<ActionResponder> showProgressModalDialog(Ref<IViewData> data) override {
        // The caption is appended, not assigned, so a second dialog opened over the first would
        // read "HUD93HUD93" and fail the comparison. Any action on the responder counts as
        // closing.
        caption += cast<ProgressModalDialogData>(data)->customLoca;
        const auto responder = make<ActionResponder>(nullptr, data);
        responder->onAction().add(bound(this, [this] { caption.clear(); }));
        return responder;
    }

    void showViewScreen(const std::string&, Ref<IViewData>) override {}
    void closeScreens() override {}
    bool hasScreen(const std::string&) const override { return true; }
    void showPopupWindow(const std::string&, Ref<IViewData>) override {}
    Ref<ActionResponder> showNewDialog(const std::string&, Ref<IViewData>) override { return nullptr; }
    bool isStationShown() const override { return true; }
    bool inITOverview() const override { return false; }
    void setInITOverview(bool) override {}

    std::string caption;
};

class LongOutage : public testing::Test, public ConnectedGame {
protected:
    LongOutage() {
        context->mapService<IGUIService>(dialogs);
        context->mapCommand<ConnectionServiceEvent, ConnectionResendCommand>(ConnectionServiceEvent::RESEND);
    }

    // After each failure a frame of 10 seconds passes, long enough for the request to go out again
    // and be failed by the next round.
    void failAttempts(int count) {
        for (int i = 0; i < count; ++i) {
            fail();
            frames.step(1, 10000);
        }
    }

    Ref<WaitDialogs> dialogs = make<WaitDialogs>();
};

TEST_F(LongOutage, BlocksTheGameFromTheSixtiethFailureUntilAnAnswerParses) {
    failAttempts(59);
    EXPECT_EQ(dialogs->caption, "");
    failAttempts(1);
    // An answer that does not parse is no sign of a working connection: the dialog stays and the
    // request is sent once more.
    answer("<html>");
    frames.step(1, 10000);
    EXPECT_EQ(dialogs->caption, "HUD93");
    answer();
    EXPECT_EQ(dialogs->caption, "");
}

TEST_F(LongOutage, GivesUpAtTheHundredAndTwentiethFailure) {
    failAttempts(119);
    // The exception comes out of the failing call itself, so the 120th failure is made inside the
    // lambda and not by the helper.
    EXPECT_THAT([&] { fail(); }, testing::ThrowsMessage<Exception>("User disconnected! Resend count exceeded: 120"));
}

} // namespace

} // namespace duzeva::game
