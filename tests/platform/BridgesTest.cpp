/*
 * Puts fake SDKs under the platform's bridges and checks what the game sees through them. Most
 * tests place a fake in `sdks`, then make a `HostConfiguration`, and then fetch the bridge from
 * `ANEStaticContext`; that order matters, since the configuration is what sets the bridges up over
 * the SDKs. The fakes answer at once, or keep the callback so that the test chooses the moment,
 * and several write down the calls they get. Time moves only when a test steps or runs `host`,
 * which makes the countdowns exact.
 */
#include "PlatformTest.h"
#include "game/model/video/IVideoRewardResponder.h"
#include "host/overlay/Overlay.h"
#include "platform/bridges/DesktopRewardedVideo.h"
#include "platform/bridges/DesktopVideos.h"
#include "platform/bridges/HostAppsFlyer.h"
#include "platform/bridges/HostHtmlView.h"
#include "platform/bridges/Tools.h"
#include "platform/startup/HostConfiguration.h"

namespace duzeva::platform {

namespace {

using namespace testing;
using game::ANEStaticContext;
using Bridges = PlatformTest;

// No SDK is put in `sdks` here, so this shows the defaults: sign-ins report themselves as
// unsupported, while the alert still works through the host's overlay.
TEST_F(Bridges, ADesktopHasARealAlertAndFallsBackForTheRest) {
    make<HostConfiguration>();
    EXPECT_FALSE(ANEStaticContext::facebook()->isSupported());
    EXPECT_FALSE(ANEStaticContext::apple()->isSupported());

    bool confirmed = false;
    EXPECT_TRUE(
        ANEStaticContext::alert()->showAlert("Error", "Derailed", "OK", unowned([&] { confirmed = true; }), "", {}));
    EXPECT_THAT(host.overlay.alert().buttons(), SizeIs(1));
    host.overlay.alert().press(0);
    EXPECT_TRUE(confirmed);

    // The answer is read only after the loop has run for 50 ms, so a caller must not count on
    // having it when the request returns.
    std::string status;
    device->requestAdvertisingIdentifier(
        unowned([&](const core::AdvertisingIdentifierResult& result) { status = result.status; }));
    host.run(50);
    EXPECT_EQ(status, "NotSupported");

    // Without a web view the factory still creates a view, whose `loadURL` hands the address to
    // the system instead of drawing the page.
    const auto factory = make<HostHtmlFactory>();
    EXPECT_FALSE(factory->isSupported());
    factory->create({})->loadURL("https://duzeva.example/news", game::HtmlTarget::NEWS_MESSAGES);
    EXPECT_THAT(host.system.openedUrls, ElementsAre("https://duzeva.example/news"));
}

struct SocialNetwork final : ISocialNetworkSdk {
    bool isInitialized() const override { return true; }
    void initialize(const Options&, const Callback<>&) override {}
    void activateApp() override {}
    // Answers before it returns, with whatever the test last put in `answer`, so no frames have to
    // run between a login and its check.
    void logIn(const std::vector<std::string>& permissions, bool, const Callback<Result>& onResult) override {
        asked.push_back(permissions);
        onResult(answer);
    }
    bool isLoggedIn() const override { return loggedIn; }
    std::optional<AccessToken> currentAccessToken() const override { return std::nullopt; }
    std::string profileUserId() const override { return {}; }
    void logOut() override {}
    void shareLink(const Link& link, const Callback<Result>&) override { shared.push_back(link.url); }

    Result answer;
    bool loggedIn = false;
    std::vector<std::vector<std::string>> asked;
    std::vector<std::string> shared;
};

TEST_F(Bridges, TheSocialNetworkTellsErrorsFromCancellationsAndNeverThrows) {
    const auto sdk = make<SocialNetwork>();
    sdks.socialNetwork = sdk;
    make<HostConfiguration>();
    const auto bridge = ANEStaticContext::facebook();

    std::vector<bool> canceled;
    // The flag decides before the error text does: a default result counts as cancelled, "Offline"
    // alone is an error, and "Closed" with the flag set is a cancellation again. That gives true,
    // false, true.
    for (const auto& answer : {SocialNetwork::Result{}, {.error = "Offline"}, {.error = "Closed", .cancelled = true}}) {
        sdk->answer = answer;
        bridge->logInWithReadPermissions(
            {}, unowned([&](const game::IANEFacebookResponse& response) { canceled.push_back(response.canceled); }));
    }
    EXPECT_THAT(canceled, ElementsAre(true, false, true));
    // The null permissions passed above reach the SDK as an empty list.
    EXPECT_THAT(sdk->asked, Each(IsEmpty()));

    bridge->logInWithReadPermissions(Value::list({"public_profile", "email"}),
                                     unowned([](const game::IANEFacebookResponse&) {}));
    EXPECT_THAT(sdk->asked.back(), ElementsAre("public_profile", "email"));

    // A link that can't be shared is logged and dropped without an exception, so the second call
    // still goes through and is the only one the SDK sees.
    bridge->share("https://a/bad", "", "", "", "");
    bridge->share("https://a/good", "", "", "https://a/b.png", "");
    EXPECT_THAT(sdk->shared, ElementsAre("https://a/good"));
    EXPECT_THAT(log.takeMessages(), ElementsAre(HasSubstr("Can't share link")));

    std::string status;
    bridge->appInvite(unowned([&](bool, bool, const std::string& text) { status = text; }));
    EXPECT_EQ(status, "Not supported!");
}

// A null value reads as an empty list. Items turn into text, so 2.5 becomes "2.5" and true becomes
// "true". For a list of null and "b", the native array keeps two entries, the first without a
// value, while the enumerable has just "b"; positions therefore match the source only in the
// native array.
TEST(Tools, UntypedListsBecomeTheirItemsTextFormsAndNullsAreKeptOnlyInTheNativeArray) {
    EXPECT_THAT(Tools::enumerableFromArray(Value::list()), IsEmpty());
    EXPECT_THAT(Tools::enumerableFromArray(Value()), IsEmpty());
    EXPECT_THAT(Tools::enumerableFromArray(Value::list({1, "a", true, 2.5})), ElementsAre("1", "a", "true", "2.5"));
    EXPECT_THAT(Tools::nativeArrayFromArray(Value::list({Value(), "b"})), ElementsAre(std::nullopt, "b"));
    EXPECT_THAT(Tools::enumerableFromArray(Value::list({Value(), "b"})), ElementsAre("b"));
}

struct AppleSignIn final : IAppleSignInSdk {
    // Keeps the callback instead of calling it, which leaves the sign-in open until the test calls
    // `answer`.
    void logIn(const Callback<CallbackArgs>& onResult) override { answer = onResult; }

    Callback<CallbackArgs> answer;
};

TEST_F(Bridges, OneAppleSignInRunsAtATimeAndEvenAnEmptyErrorFailsIt) {
    const auto sdk = make<AppleSignIn>();
    sdks.appleSignIn = sdk;
    make<HostConfiguration>();
    std::vector<bool> outcomes;
    const auto logIn = [&] {
        ANEStaticContext::apple()->logIn(
            unowned([&](const game::IANEAppleResponse& response) { outcomes.push_back(response.success); }));
    };
    // The first sign-in is still open, so the second throws. The answer closes the first, after
    // which a new one is accepted. Having an error is what fails a sign-in, whatever its text, so
    // the outcomes are false and then true.
    logIn();
    EXPECT_THROW(logIn(), Exception);
    sdk->answer({.error = ""});
    logIn();
    sdk->answer({});
    EXPECT_THAT(outcomes, ElementsAre(false, true));
}

// Does nothing of its own: the test plays the SDK's part by calling the static `onConversionData`
// methods of the bridge.
struct Attribution final : IAttributionSdk {
    void waitForTrackingAuthorization(int) override {}
    void setCustomerUserId(const std::string&) override {}
    void initialize(const std::string&, const std::optional<std::string>&, IAttributionListener*) override {}
    void start() override {}
    std::optional<std::string> attributionId() const override { return "id"; }
};

TEST_F(Bridges, ConversionDataIsKeptUntilAFailure) {
    const auto bridge = make<HostAppsFlyer>(make<Attribution>());
    std::vector<std::string> heard;
    const HostAppsFlyer::DataCallback listen =
        unowned([&](const std::optional<std::string>& data) { heard.push_back(data.value_or("none")); });
    // The first listener waits for the data, and the second gets the kept "organic" at once. The
    // first failure finds nobody waiting and drops the data, so the third listener has to wait and
    // hears "none" from the second failure. Were the data kept, the third entry would be "organic"
    // too.
    bridge->getConversionData(listen);
    HostAppsFlyer::onConversionDataSuccess("organic");
    bridge->getConversionData(listen);
    HostAppsFlyer::onConversionDataFail("lost");
    bridge->getConversionData(listen);
    HostAppsFlyer::onConversionDataFail("lost");
    EXPECT_THAT(heard, ElementsAre("organic", "organic", "none"));
}

struct Notifications final : INotificationsSdk {
    bool initialize() override { return true; }
    void registerChannel(const Channel&) override {}
    bool areNotificationsEnabled() const override { return true; }
    void askForPermission() override {}
    void cancelAllScheduled() override { ++clearings; }
    void cancelAllDisplayed() override {}
    void cancelDisplayed(int) override {}
    std::optional<NotificationInfo> openedFrom() const override { return std::nullopt; }
    // Holds the token back, so that a listener can be added before it arrives as well as after.
    void requestPushToken(const Callback<std::string>& onToken) override { deliverToken = onToken; }

    int clearings = 0;
    Callback<std::string> deliverToken;
};

TEST_F(Bridges, NotificationsAreClearedOnEachReturnAndTheTokenReachesEarlyAndLateListeners) {
    const auto sdk = make<Notifications>();
    sdks.notifications = sdk;
    make<HostConfiguration>();
    // Starting and then coming back from one pause makes two clearings in all.
    host.step();
    host.loop.setPaused(true);
    host.loop.setPaused(false);
    EXPECT_EQ(sdk->clearings, 2);

    // The first listener is there before the token and is called on its delivery; the second comes
    // later and is called for the token already known. Each is called once, which makes two.
    int calls = 0;
    ANEStaticContext::notifications()->addOnFCMRegistrationId(unowned([&] { ++calls; }));
    sdk->deliverToken("token");
    ANEStaticContext::notifications()->addOnFCMRegistrationId(unowned([&] { ++calls; }));
    EXPECT_EQ(calls, 2);
}

struct TrackingPrompt final : ITrackingPromptSdk {
    TrackingAuthorizationStatus status() const override { return current; }

    void request(const Callback<TrackingAuthorizationStatus>& onAnswer) override {
        // The status changes before the answer goes out, so code that reads `status` from within
        // the callback already finds the new one.
        current = TrackingAuthorizationStatus::Authorized;
        onAnswer(current);
    }

    TrackingAuthorizationStatus current = TrackingAuthorizationStatus::NotDetermined;
};

// The prompt starts out undetermined. Once it has been answered, `canRequest` turns false, so the
// game has no reason to ask again.
TEST_F(Bridges, ConsentToTrackingIsAskedForOnce) {
    sdks.trackingPrompt = make<TrackingPrompt>();
    make<HostConfiguration>();
    bool allowed = false;
    ANEStaticContext::trackingManager()->request(unowned([&](bool answer) { allowed = answer; }));
    EXPECT_TRUE(allowed);
    EXPECT_FALSE(ANEStaticContext::trackingManager()->canRequest());
}

// Reports a video as available within `start` and as opened within `show`. Closing, rewards and
// failures are left for the test to dispatch on the signals, in the order it wants to try.
struct Videos final : IRewardedVideoSdk {
    void trackNetworkState(bool) override {}
    void setUserId(const std::string&) override {}
    void start(const std::string&) override { onAvailabilityChanged.dispatch(true); }
    void setPaused(bool) override {}
    void show(const std::string&) override { onOpened.dispatch(); }
};

// Writes the calls it gets into one string, each followed by a space, so that a single comparison
// checks both which calls came and their order. For an error it keeps the code and leaves out the
// message.
struct Responder final : game::IVideoRewardResponder {
    const std::string& type() const override { return text; }
    ResponderSignal& opened() override { return signal; }
    ResponderSignal& completed() override { return signal; }
    ResponderSignal& clicked() override { return signal; }
    bool success() const override { return false; }
    void setSuccess(bool) override { calls += "success "; }
    const std::string& errorMessage() const override { return text; }
    const std::string& errorCode() const override { return text; }
    void dispatchOpened() override { calls += "opened "; }
    void dispatchCompleted() override { calls += "completed "; }
    void dispatchDebugCompleted() override {}
    void dispatchCompletedWithError(const std::string& code, const std::string&) override { calls += code + " "; }
    void dispatchClicked() override {}
    void dispose() override { calls += "disposed "; }

    std::string text;
    ResponderSignal signal;
    std::string calls;
};

TEST_F(Bridges, AVideoCompletesAtTheLaterOfItsRewardAndItsClosing) {
    const auto sdk = make<Videos>();
    sdks.platform = RuntimePlatform::IPhone;
    sdks.rewardedVideo = sdk;
    make<HostConfiguration>();
    const auto videos = ANEStaticContext::videoRewards();
    videos->initialize(unowned([] {}), "7", true, true);
    // Plays one video, sends the given SDK events in order, and returns the responder with what it
    // has heard up to then.
    const auto play = [&](std::initializer_list<core::Signal0*> events) {
        const auto responder = make<Responder>();
        videos->play(responder);
        for (core::Signal0* event : events) {
            event->dispatch();
        }
        return responder;
    };
    // A reward may come before or after the closing. The video completes when both have come, so
    // the two orders end alike.
    EXPECT_EQ(play({&sdk->onClosed, &sdk->onRewarded})->calls, "opened success completed ");
    EXPECT_EQ(play({&sdk->onRewarded, &sdk->onClosed})->calls, "opened success completed ");

    // After a closing without a reward, the bridge can't yet tell whether the reward is late, so
    // the responder hears nothing more than "opened". The next `play` settles it by disposing of
    // the old responder, and the failure that follows goes to the new one alone.
    const auto abandoned = play({&sdk->onClosed});
    const auto failed = play({});
    sdk->onShowFailed.dispatch(508, "No fill");
    EXPECT_EQ(abandoned->calls, "opened disposed ");
    EXPECT_EQ(failed->calls, "opened 508 ");
}

TEST_F(Bridges, ABridgeEndsWithTheClientThoughTheServiceUnderItLivesOn) {
    const auto sdk = make<Videos>();
    sdks.rewardedVideo = sdk;
    make<HostConfiguration>();
    // A weak reference, since a strong one in the test would itself keep the bridge alive and
    // defeat the check below.
    const Weak<game::IVideoRewardsInterface> videos = ANEStaticContext::videoRewards();
    videos.lock()->initialize(unowned([] {}), "7", true, true);
    ANEStaticContext::reset();
    collectGarbage();
    EXPECT_FALSE(videos.lock()) << "The service's callbacks kept the bridge, which holds the service, alive";
    // The service outlives the bridge and may still dispatch; this must not reach the bridge that
    // is gone.
    sdk->onAvailabilityChanged.dispatch(false);
}

// Runs the real desktop countdown in place of a fake SDK. It is installed before the configuration
// is made, so that the bridge is built over it.
class DesktopVideo : public Bridges {
protected:
    DesktopVideo() {
        installDesktopVideos(DesktopVideos::Countdown);
        make<HostConfiguration>();
        videos = ANEStaticContext::videoRewards();
        videos->initialize(unowned([this](bool started) { initialized = started; }), "7", true, true);
    }

    // Takes the countdown out again, so that it does not carry over into the tests that follow.
    ~DesktopVideo() override { installDesktopVideos(DesktopVideos::None); }

    Ref<Responder> play() {
        const auto responder = make<Responder>();
        videos->play(responder);
        return responder;
    }

    host::Alert& alert() { return host.overlay.alert(); }

    Ref<game::IVideoRewardsInterface> videos;
    bool initialized = false;
};

TEST_F(DesktopVideo, CountsFiveSecondsDownAndThenRewards) {
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(videos->isSupported());
    EXPECT_FALSE(videos->isAvailable());
    // Starting is not enough for a video to be ready: the first frame makes it so.
    host.step();
    ASSERT_TRUE(videos->isAvailable());

    const auto responder = play();
    EXPECT_TRUE(videos->isPlaying());
    EXPECT_FALSE(videos->isAvailable());
    EXPECT_EQ(alert().title(), "Advertisement");
    EXPECT_EQ(alert().message(), "Your reward comes in 5 s");
    // After 1.1 s the text shows 4 s. At 4.9 s in all there is no reward yet, and at 5.1 s the
    // video has completed and its alert is gone.
    host.run(1100);
    EXPECT_EQ(alert().message(), "Your reward comes in 4 s");
    host.run(3800);
    EXPECT_EQ(responder->calls, "opened ");
    host.run(200);
    EXPECT_EQ(responder->calls, "opened success completed ");
    EXPECT_FALSE(alert().isVisible());
    EXPECT_FALSE(videos->isPlaying());

    // The next video takes about two seconds to get ready: 1.9 s further on there is none, and 200
    // ms later there is.
    host.run(1900);
    EXPECT_FALSE(videos->isAvailable());
    host.run(200);
    EXPECT_TRUE(videos->isAvailable());
}

TEST_F(DesktopVideo, ClosingEarlyEarnsNothingAndAPauseStopsTheCount) {
    host.step();
    const auto closed = play();
    // The alert's button closes the video. No completion follows, and "disposed" comes only with
    // the next `play`.
    alert().press(0);
    EXPECT_EQ(closed->calls, "opened ");
    EXPECT_FALSE(videos->isPlaying());

    // Waits out the two seconds until another video is ready; a `play` before that would fail.
    host.run(2100);
    const auto paused = play();
    EXPECT_EQ(closed->calls, "opened disposed ");
    // Six seconds would be enough to finish the video, yet the text still shows 5 s, as an
    // inactive bridge does not count. Once active again, it needs the full five seconds.
    videos->setActive(false);
    host.run(6000);
    EXPECT_EQ(alert().message(), "Your reward comes in 5 s");
    videos->setActive(true);
    host.run(5100);
    EXPECT_EQ(paused->calls, "opened success completed ");
}

// The features draw their offers again at each change, so that no offer is enabled while the stand-in has no video.
TEST_F(DesktopVideo, TheBridgeSaysWhenAVideoStartsEndsAndIsReadyAgain) {
    std::vector<std::string> changes;
    // Reads the bridge's state at the moment of each signal, so the list also shows what a
    // listener can rely on while it is being called.
    videos->onAvailabilityChanged.add(unowned([&] {
        changes.push_back(videos->isPlaying() ? "playing" : videos->isAvailable() ? "ready" : "not ready");
    }));
    host.step();
    play();
    alert().press(0);
    host.run(1900);
    // The step gives "ready". `play` signals twice, as the ready video is taken before the playing
    // starts, which gives "not ready" and "playing". Closing gives "not ready", and 1.9 s later
    // nothing has changed.
    EXPECT_THAT(changes, ElementsAre("ready", "not ready", "playing", "not ready"));
    host.run(200);
    EXPECT_THAT(changes, ElementsAre("ready", "not ready", "playing", "not ready", "ready"));
}

TEST_F(DesktopVideo, AShowWithoutAVideoReadyFails) {
    // No frame has passed since the start, so no video is ready.
    const auto sdk = NativeSdks::current().rewardedVideo;
    std::string failure;
    sdk->onShowFailed.add(unowned([&](int code, const std::string& text) { failure = std::to_string(code) + text; }));
    // Goes to the SDK directly, past the bridge. The failure is dispatched before `show` returns,
    // as no frame runs before the check.
    sdk->show("minigame_reset");
    EXPECT_EQ(failure, "509No video is ready yet");
    EXPECT_FALSE(alert().isVisible());
}

struct Android final : IAndroidRuntime {
    std::string buildField(const std::string&) const override { return {}; }
    std::string versionField(const std::string&) const override { return {}; }
    int apiLevel() const override { return 21; }
};

// Is both the SDK and the view that it creates, so that creating, loading and destroying land in
// one string in their true order.
struct WebView final : IWebView, IWebViewSdk {
    Ref<IWebView> createView() override {
        calls += "create ";
        return this;
    }

    void setFrame(const zentile::GRectangle&) override {}
    void configure(const Options&) override {}
    void setVisible(bool) override {}
    void load(const std::string& url) override { calls += url + " "; }
    void destroy() override { calls += "destroy "; }

    std::string calls;
};

TEST_F(Bridges, AWebViewIsMadeOnceAndRecordsAPageError) {
    const auto webView = make<WebView>();
    sdks.android = make<Android>();
    sdks.webViews = webView;
    // The view is made directly, without a `HostConfiguration`, so both SDK fakes must be in place
    // by now.
    const auto view = make<HostHtmlView>(zentile::GRectangle{});
    view->loadURL("first", game::HtmlTarget::CROSS_PROMO);
    view->loadURL("second", game::HtmlTarget::CROSS_PROMO);
    webView->onPageError.dispatch(-1, "timeout");
    EXPECT_EQ(view->errorCode(), "-1");
    view->dispose();
    view->dispose();
    // The second load uses the view that the first one created, and the second `dispose` finds
    // nothing left to destroy. A page error does not end the view.
    EXPECT_EQ(webView->calls, "create first second destroy ");
}

} // namespace

} // namespace duzeva::platform
