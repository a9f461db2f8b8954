/*
 * Drives the frame loop and the services around it by hand, one step at a time, with scripted
 * answers and clocks in place of a network and real time. Most loop tests record what happens in a
 * log of strings and compare its order. Since a probe also logs its own destruction, a test that
 * uses one must have the loop let go of it while the log still exists. The remaining tests check
 * input snapshots, which installed service is in force, and facts about the system.
 */
#include "host/desktop/LinuxSystem.h"
#include "host/testing/ManualClock.h"
#include "host/testing/TestHost.h"

#include <gmock/gmock.h>

namespace duzeva::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Writes its hooks into a shared log.
class Probe final : public Component {
public:
    // Keeps a reference to the log, not a copy, so the log must outlive the probe, whose
    // destructor still writes to it.
    Probe(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    ~Probe() override { _log.push_back(_name + " freed"); }

    void start() override { _log.push_back(_name + " start"); }
    void postRender() override { _log.push_back(_name + " draw"); }

    void update() override {
        _log.push_back(_name + " update");
        if (onUpdate) {
            onUpdate();
        }
    }

    // Run inside update, after its log entry; may be left empty.
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& _log;
    std::string _name;
};

TEST(Frames, AComponentThatIsRemovedHearsNoMoreAndIsFreedAfterTheFrame) {
    TestHost host;
    std::vector<std::string> log;
    Ref<Probe> first = make<Probe>(log, "a");
    Ref<Probe> second = make<Probe>(log, "b");
    // The exchange gives up the test's own reference, so the loop is left to decide when the probe
    // is freed. "b" has started by then, but gets neither update nor draw.
    first->onUpdate = [&] { host.loop.remove(std::exchange(second, nullptr)); };
    host.loop.add(first);
    host.loop.add(second);

    host.step();
    EXPECT_THAT(log, ElementsAre("a start", "b start", "a update", "a draw", "b freed"));

    // The host is declared before the log and so outlives it. A probe still in the loop at the end
    // would write to a destroyed log; removing it and stepping once frees it in time.
    host.loop.remove(std::exchange(first, nullptr));
    host.step();
}

// Work put off until a player could use the game waits for a frame drawn after the load, which the desktop may leave
// for the frame after the one in which the load ends.
TEST(Frames, AFrameCountsAsDrawnSinceTheLoadOnlyWhenItIsDrawnWithTheLoadOver) {
    TestHost host;
    std::vector<std::string> log;
    Ref<Probe> probe = make<Probe>(log, "a");
    host.loop.add(probe);
    host.loop.setLoading(true);
    host.step();
    EXPECT_FALSE(host.loop.hasDrawnSinceLoading()) << "drawn while loading";

    probe->onUpdate = [&] { host.loop.setLoading(false); };
    host.loop.setDrawing(false);
    host.step();
    EXPECT_FALSE(host.loop.hasDrawnSinceLoading()) << "the load ended in a frame left undrawn";
    // Otherwise the hook would end the load again in each later frame.
    probe->onUpdate = nullptr;
    host.step();
    EXPECT_FALSE(host.loop.hasDrawnSinceLoading()) << "another frame left undrawn";
    host.loop.setDrawing(true);
    host.step();
    EXPECT_TRUE(host.loop.hasDrawnSinceLoading());

    // A load that starts again starts the count again; one that ends in a drawn frame is over with that frame.
    host.loop.setLoading(true);
    EXPECT_FALSE(host.loop.hasDrawnSinceLoading());
    // Updates run before the draw, so the load is already over when this same frame is drawn.
    probe->onUpdate = [&] { host.loop.setLoading(false); };
    host.step();
    EXPECT_TRUE(host.loop.hasDrawnSinceLoading());
    // Freed after the next frame, while its log is there.
    host.loop.remove(std::exchange(probe, nullptr));
    host.step();
}

TEST(Frames, AnExceptionGoesToTheHandlerAndLosesNoOtherCompletion) {
    TestHost host;
    std::vector<std::string> log;
    host.loop.setUncaughtErrorHandler([&](const std::string& message, const std::string& origin) {
        log.push_back(message + ": " + origin);
        // Even a handler that throws must not keep the second request's answer from being
        // delivered.
        throw Exception("the handler too");
    });
    host.http.server = [](const HttpRequest&) { return ScriptedHttp::response("answer"); };
    host.http.send({}, [](const HttpResponse&) { throw RangeException("boom"); }, {});
    host.http.send({}, [&](const HttpResponse& response) { log.push_back(response.text()); }, {});

    host.step();
    host.step(20);
    EXPECT_THAT(log, ElementsAre(HasSubstr("boom: duzeva::RangeException"), "answer"));
    EXPECT_EQ(host.loop.frameDurationMs(), 20);
}

/// Moves on by a tenth of a second whenever it is read, as the real clock does while the loop sleeps.
class SteppingClock : public Clock {
public:
    double timestampMs() const override { return ManualClock::DEFAULT_TIMESTAMP_MS + _elapsedMs; }
    // Each read adds 100 ms and returns the new value, so a limit of 3000 ms passes within about
    // 30 reads.
    double elapsedMs() const override { return _elapsedMs += STEP_MS; }
    double utcOffsetMs(double) const override { return 0; }

private:
    static constexpr double STEP_MS = 100;
    // Mutable because the reading method is const and still moves the time on.
    mutable double _elapsedMs = 0;
};

TEST(Frames, AtTheEndTheAnswersStillOutAreDeliveredUntilTheLimit) {
    TestHost host;
    // Installed after the host, so this is the clock that clock() finds.
    Installed<SteppingClock> clock;
    std::vector<std::string> log;
    host.http.server = [](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.url == "slow") {
            // No value leaves the request open, which is what the wait below has to give up on.
            return std::nullopt;
        }
        return ScriptedHttp::response("answer");
    };
    const auto note = [&](const std::string& name) {
        // The name is copied, since the callback runs after this call has returned; the log is
        // shared by reference.
        return [&log, name](const HttpResponse&) { log.push_back(name); };
    };
    host.http.send({.url = "quick"}, note("quick"), note("quick failed"));
    host.loop.awaitOpenRequests(3000);
    EXPECT_THAT(log, ElementsAre("quick"));
    const double nothingOut = clock.elapsedMs();
    host.loop.awaitOpenRequests(3000);
    // This read counts too: under 1000 ms means at most nine reads, eight of them inside the wait.
    EXPECT_LT(clock.elapsedMs() - nothingOut, 1000) << "with nothing out, nothing is awaited";

    host.http.send({.url = "slow"}, note("slow"), note("slow failed"));
    const double start = clock.elapsedMs();
    host.loop.awaitOpenRequests(3000);
    EXPECT_GE(clock.elapsedMs() - start, 3000);
    // Reads the clock once more than the line above, so its result is 100 ms higher; the bound
    // leaves room for that.
    EXPECT_LT(clock.elapsedMs() - start, 4000);
    // Reaching the limit calls neither callback of the open request.
    EXPECT_THAT(log, ElementsAre("quick"));
}

TEST(InputSnapshots, EventsLastOneFrameAndStatesStay) {
    Input input;
    input.setButton(0, true);
    input.setButton(1, true);
    input.setButton(1, false);
    input.scroll({0, 1});
    input.pressKey(Key::Escape);
    input.setTouch(4, {1, 1}, TouchPhase::Began);
    input.setTouch(4, {2, 2}, TouchPhase::Moved);
    // A reference, not a copy: the next beginFrame changes what it shows, which the checks below
    // rely on.
    const InputSnapshot& now = input.beginFrame();
    // Button 1 was pressed and released between two frames, and both events must show.
    EXPECT_TRUE(now.button(0).wentDown && now.button(1).wentDown && now.button(1).wentUp && now.backKeyDown());
    EXPECT_EQ(now.scrollDelta.y, 10);
    // The move in the same frame does not hide that the touch began.
    EXPECT_EQ(now.touches.at(0).phase, TouchPhase::Began);

    input.beginFrame();
    EXPECT_TRUE(now.button(0).held);
    EXPECT_FALSE(now.button(0).wentDown || now.button(1).wentUp || now.backKeyDown());
    EXPECT_EQ(now.scrollDelta.y, 0);
    EXPECT_EQ(now.touches.at(0).phase, TouchPhase::Stationary);

    input.setTouch(4, {2, 2}, TouchPhase::Ended);
    // An ended touch is still listed for one frame, so that its end can be seen, and is gone in
    // the next.
    EXPECT_EQ(input.beginFrame().touches.size(), 1);
    EXPECT_TRUE(input.beginFrame().touches.empty());
}

TEST(HostServices, TheNewestInstallationServesWhicheverEndsFirst) {
    // Held in an optional so that it can be ended before a newer one, out of the usual order of
    // scopes.
    std::optional<Installed<ManualClock>> older(std::in_place, 1000);
    {
        const Installed<ManualClock> newer(2000);
        EXPECT_EQ(clock().timestampMs(), 2000);
    }
    EXPECT_EQ(clock().timestampMs(), 1000);
    const Installed<ManualClock> newest(3000);
    older.reset();
    EXPECT_EQ(clock().timestampMs(), 3000);
    // This test installs no http service, and asking for one throws.
    EXPECT_THROW(http(), HostError);
}

TEST(SystemFacts, OnlyWebAddressesReachTheBrowser) {
    FakeSystem system;
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:x//http://", "httpx://a", ""}) {
        EXPECT_FALSE(system.openUrl(url)) << url;
    }
    EXPECT_TRUE(system.openUrl("HTTPS://example.org/a b?c=d"));
    // The space is escaped, while the scheme's capitals and the query stay as given.
    EXPECT_THAT(system.openedUrls, ElementsAre("HTTPS://example.org/a%20b?c=d"));
}

TEST(SystemFacts, TheDeviceIdLastsAndTheLocaleNamesTheLanguage) {
    TestHost host;
    const std::string id = LinuxSystem(host.files, FormFactor::Tablet).facts().deviceId;
    EXPECT_EQ(id.size(), 32);
    // A second object over the same files finds the same id, even with another form factor.
    EXPECT_EQ(LinuxSystem(host.files, FormFactor::Phone).facts().deviceId, id);

    EXPECT_EQ(LinuxSystem::languageOfLocale("de_AT.UTF-8"), "German");
    EXPECT_EQ(LinuxSystem::languageOfLocale("C.UTF-8"), "English");
    // The whole code before the underscore counts: "fil" must not pass for "fi", Finnish.
    EXPECT_EQ(LinuxSystem::languageOfLocale("fil_PH"), "Unknown");
}

} // namespace
} // namespace duzeva::host
