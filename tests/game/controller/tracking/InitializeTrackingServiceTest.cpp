/*
 * Runs the command that starts tracking and checks what is sent to the server: the attribution
 * first, then each push token the notification service receives. A hand-driven service stands in
 * the static context, so the tests decide when a token arrives. Requests go out through the game's
 * recorded HTTP, where they wait until a test answers them, and stopping the game must end the
 * reporting.
 */
#include "game/controller/tracking/InitializeTrackingServiceCommand.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/INotifications.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// A push service whose token the test hands out.
class HandNotifications final : public INotifications {
public:
    void init() override {}
    bool pushNotificationsEnabled() const override { return true; }
    std::optional<std::string> getFCMToken() const override { return token; }
    std::optional<std::string> getNotificationData() const override { return std::nullopt; }
    void addOnFCMRegistrationId(Callback<const std::string&> callback) override { _listeners.add(callback); }

    void receive(const std::string& newToken) {
        // The token is stored before the listeners are called, so a listener that asks the service
        // for its token gets the new one.
        token = newToken;
        _listeners.dispatch(newToken);
    }

    std::optional<std::string> token;

private:
    core::Signal1<const std::string&> _listeners;
};

class TrackingStart : public testing::Test {
protected:
    // The context is static and outlasts a single test. It has to be set before the command runs,
    // and it is reset in the destructor so that the next test doesn't meet this service.
    TrackingStart() { ANEStaticContext::setNotifications(notifications); }
    ~TrackingStart() override { ANEStaticContext::reset(); }

    /// Answers every request as an acceptance, and counts those that sent the push token.
    int answerAllAndCountTokens() {
        // The waiting count is read again after each answer, because an answer may let a further
        // request go out.
        while (game.http.waitingCount() > 0) {
            game.answer();
        }
        int tokens = 0;
        // Counts from the first request of the game, so the result adds up over calls: 1 after the
        // first token and 2 after the second.
        for (std::size_t index = 0; index < game.sentCount(); ++index) {
            tokens += game.field("a", index) == "api.push-notification-token" ? 1 : 0;
        }
        return tokens;
    }

    Ref<HandNotifications> notifications = make<HandNotifications>();
    TestGame game;
};

TEST_F(TrackingStart, ReportsTheAttributionAndEveryNewPushTokenOnItsOwnConnection) {
    game.start();
    // The number sent so far is also the index of the next request, which must be the attribution.
    const std::size_t before = game.sentCount();
    game.context->executeCommandPayload<InitializeTrackingServiceCommand>();
    EXPECT_EQ(game.field("a", before), "api.apps-flyer-id-obtained");

    notifications->receive("first");
    EXPECT_EQ(answerAllAndCountTokens(), 1);
    notifications->receive("second");
    EXPECT_EQ(answerAllAndCountTokens(), 2);
}

TEST_F(TrackingStart, AGameThatHasEndedSendsNoLaterTokenAndResendsNothing) {
    game.start();
    game.context->executeCommandPayload<InitializeTrackingServiceCommand>();
    notifications->receive("first");
    // Nothing has been answered yet, and the final count of 0 shows that even the first token had
    // not gone out by now. Stopping must drop it along with the later one.
    game.stop();
    const std::size_t sent = game.sentCount();

    notifications->receive("second");
    // A minute gives a delayed or repeated send the time to show itself.
    game.advance(60'000);
    EXPECT_EQ(game.sentCount(), sent);
    EXPECT_EQ(answerAllAndCountTokens(), 0);
}

} // namespace
} // namespace duzeva::game
