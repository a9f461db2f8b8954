/*
 * Drives the queues, handles, listeners and caches of the resource manager with loaders that load
 * nothing. A get makes or finds a handle, a frame starts waiting loaders, and each start adds the
 * resource id to one shared text; the test then ends the attempt itself with resolve or reject.
 * The letters in that text therefore show both the order and the number of starts. The last
 * release by an owner disposes of a handle a frame later and ends its load if that is still going
 * on.
 */
#include "core/resources/ResourceManager.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceCache.h"
#include "core/resources/ResourceGroup.h"
#include "core/resources/ResourceLoader.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using namespace testing;

/// Notes its attempts, which the test ends.
class ManualLoader final : public ResourceLoader {
public:
    ManualLoader(std::string& starts, bool canBeRejected, int attempts = DEFAULT_RETRY_COUNT)
        : ResourceLoader({}, attempts, canBeRejected), _starts(starts) {}

    using ResourceLoader::reject;
    using ResourceLoader::rejectUntilLater;
    using ResourceLoader::resolve;

private:
    // Leaves the attempt open: it occupies its place in the queue until the test resolves or
    // rejects it.
    void execute() override { _starts += _resourceId; }
    void destroy() override {}

    std::string& _starts;
};

class ManualManager final : public ResourceManager {
public:
    std::string starts;
    int attempts = ResourceLoader::DEFAULT_RETRY_COUNT;

private:
    Ref<ResourceLoader> getFileResourceLoader(const std::string&) override { return make<ManualLoader>(starts, true); }

    Ref<ResourceLoader> instantiateLoaderByType(const std::string&, const std::string&, bool canBeRejected) override {
        return make<ManualLoader>(starts, canBeRejected, attempts);
    }

    Ref<ResourceHandle> instantiateHandleByType(const std::string& type, ResourceLoader* loader,
                                                const ResourceHandle::Listener& onDispose) override {
        return make<ResourceHandle>(type, loader, onDispose);
    }
};

class Resources : public Test {
protected:
    // Asking again for an id whose handle still lives gives the same handle, so tests use this to
    // find a running load as well as to start one. The true lets the load fail for good.
    Ref<ResourceHandle> get(const std::string& id, const std::string& queue = {}, const std::string& cache = {}) {
        return manager->getResource("T", {}, id, queue, true, cache);
    }

    static Ref<ManualLoader> loaderOf(ResourceHandle* handle) {
        return cast<ManualLoader>(handle->internal_getResourceLoader());
    }

    // The step before each rejection starts the attempt that is then ended. After the last one the
    // load has failed for good or, if it may not fail, goes into its long pause.
    void failAttempts(ResourceHandle* handle) {
        for (int i = 0; i < ResourceLoader::DEFAULT_RETRY_COUNT; ++i) {
            frames.step();
            loaderOf(handle)->reject("derailed");
        }
    }

    Frames frames;
    RecordedLog log;
    Ref<ManualManager> manager = make<ManualManager>();
    Ref<Object> owner = make<Object>();
};

TEST_F(Resources, TheNewestStartFirstAndARetryBeforeThoseThatWait) {
    for (const char* id : {"A", "B", "C", "D", "E"}) {
        get(id);
    }
    // Nothing starts within the call. The frame picks up what has gathered, newest first, and the
    // three places go to E, D and C.
    EXPECT_EQ(manager->starts, "");
    frames.step();
    EXPECT_EQ(manager->starts, "EDC");

    // D fails and is started again ahead of the waiting B and A. Once E is done, its place goes to
    // B, the newer of the two.
    loaderOf(get("D"))->reject("derailed");
    frames.step();
    loaderOf(get("E"))->resolve(1);
    frames.step();
    EXPECT_EQ(manager->starts, "EDCDB");

    const auto waiting = get("A");
    // A destroyed manager lets the running load finish but starts nothing more, so A is disposed
    // without having started.
    manager->destroy();
    loaderOf(get("C"))->resolve(1);
    EXPECT_TRUE(get("C")->isReady());
    frames.step(2);
    EXPECT_EQ(manager->starts, "EDCDB");
    EXPECT_TRUE(waiting->isDisposed());
}

TEST_F(Resources, AnUnknownQueueHasNoLimitAndComponentFilesStartAtOnce) {
    for (const char* id : {"A", "B", "C", "D"}) {
        get(id, "unknown");
    }
    const auto component = manager->internal_getFileResource("F", {});
    EXPECT_EQ(manager->internal_getFileResource("F", {}), component);
    frames.step();
    // F comes first although it was asked for last: it did not wait for the frame.
    EXPECT_EQ(manager->starts, "FDCBA");
}

TEST_F(Resources, AResourceGoesOneFrameAfterItsLastOwner) {
    const auto handle = get("A");
    // Detaining is counted, even for the same owner. The count goes from 2 to 1 and a frame
    // passes; then to 0 and back to 1 within a frame, which saves the handle; then to 0, and the
    // next frame disposes of it.
    handle->detain(owner);
    handle->detain(owner);
    EXPECT_NE(manager->getResource("U", {}, "A"), handle);
    frames.step();
    loaderOf(handle)->resolve("cargo");

    handle->release(owner);
    frames.step();
    handle->release(owner);
    handle->detain(owner);
    frames.step();
    handle->release(owner);
    EXPECT_EQ(get("A")->resource(), "cargo");
    frames.step();
    EXPECT_TRUE(handle->resource().isNull());
    EXPECT_NE(get("A"), handle);
}

TEST_F(Resources, AHandleThatNobodyOwnedLastsUntilTheFrameAfterItCompletes) {
    // Only a weak reference is kept, so it is the unfinished load that carries the handle through
    // the five frames.
    const Weak<ResourceHandle> handle = get("A");
    frames.step(5);
    const Weak<ManualLoader> loader = loaderOf(handle);
    loader->resolve(1);
    EXPECT_TRUE(handle->isReady());
    frames.step();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(loader.get(), nullptr);
}

TEST_F(Resources, ReleasingCancelsALoadAndFreesItsSlot) {
    manager->addResourceQueue("single", 1);
    get("A", "single");
    const auto waiting = get("B", "single");
    const auto running = get("C", "single");
    frames.step();
    // C runs and B waits. Releasing C cancels it and frees the only place; releasing B takes it
    // out of the queue, so the place falls to A.
    for (const auto& handle : {running, waiting}) {
        handle->detain(owner);
        handle->release(owner);
    }
    frames.step(2);
    EXPECT_EQ(manager->starts, "CA");
    EXPECT_THAT(log.takeMessages(), IsEmpty());
    EXPECT_THROW(manager->addResourceQueue("none", 0), Exception);
}

TEST_F(Resources, ALoadReleasedBeforeItsNextAttemptIsNotStartedAgain) {
    // A component file starts at once, a request to an unknown queue on the next frame; a failed attempt of either
    // waits for the next frame, by which time the view that asked for it may have gone.
    const auto file = manager->internal_getFileResource("F", {});
    const auto request = get("A", "unknown");
    frames.step();
    // Rejecting first matters: the release then meets a loader that is neither running nor
    // finished but due to start again on the next frame.
    for (const auto& handle : {file, request}) {
        loaderOf(handle)->reject("derailed");
        handle->detain(owner);
        handle->release(owner);
    }
    frames.step(2);
    EXPECT_EQ(manager->starts, "FA");
    EXPECT_TRUE(file->isDisposed() && request->isDisposed());
    EXPECT_THAT(log.takeMessages(), IsEmpty());
}

TEST_F(Resources, ListenersMayRemoveAndAddListeners) {
    const auto handle = get("A");
    std::string calls;
    const ResourceHandle::Listener removed = unowned([&] { calls += "x"; });
    ResourceHandle::Listener first;
    first = unowned([&] {
        calls += "1";
        handle->onCompleteRemove(first);
        handle->onCompleteRemove(removed);
        handle->addOnCompletePromise(unowned([&] { calls += "+"; }));
    });
    handle->addOnCompletePromise(first);
    handle->addOnCompletePromise(unowned([&] { calls += "2"; }));
    handle->addOnCompletePromise(removed);
    frames.step();
    loaderOf(handle)->resolve(1);
    loaderOf(handle)->reject("late");
    // The handle is already complete when the new listener is added, so + is written at once,
    // before 2. The removed listener is not called, and the late rejection changes nothing.
    EXPECT_EQ(calls, "1+2");
    EXPECT_TRUE(handle->isReady());
}

TEST_F(Resources, ALoadThatMayNotFailGoesOnEveryTenSecondsUntilItIsReleased) {
    const auto handle = manager->getResource("T", {}, "A", {}, false);
    handle->detain(owner);
    failAttempts(handle);
    // Three attempts have failed by now. The pause of ten seconds is bracketed: no start after 9.9
    // seconds, the fourth by 10.1.
    frames.advance(9900);
    EXPECT_EQ(manager->starts, "AAA");
    frames.advance(200);
    EXPECT_EQ(manager->starts, "AAAA");

    loaderOf(handle)->reject("derailed");
    EXPECT_FALSE(handle->isComplete());
    handle->release(owner);
    frames.advance(30'000);
    EXPECT_EQ(manager->starts, "AAAA");
}

// A server that could not be reached gets time to come back before the next attempt: each wait is twice the last, up
// to the configured pause. Other failures are tried again at once, and the last attempt's failure is final at once.
TEST_F(Resources, AttemptsThatFoundNoServerWaitLongerEachTimeUpToTheConfiguredPause) {
    struct Pause {
        // The pause is static, so its old value is put back when the test leaves, by whatever
        // path.
        int configured = std::exchange(ResourceLoader::RESOURCE_RETRY_DELAY_SEC, 1);
        ~Pause() { ResourceLoader::RESOURCE_RETRY_DELAY_SEC = configured; }
    } pause;
    constexpr double FRAME_MS = 10;
    manager->attempts = 7;
    const auto handle = get("A");
    handle->detain(owner);
    frames.step();
    const auto waitForNextStart = [&] {
        const std::size_t started = manager->starts.size();
        double waited = 0;
        while (manager->starts.size() == started && waited < 5000) {
            frames.step(1, FRAME_MS);
            waited += FRAME_MS;
        }
        return waited;
    };
    std::vector<double> waits;
    for (int attempt = 0; attempt < 5; ++attempt) {
        loaderOf(handle)->rejectUntilLater("unreachable");
        waits.push_back(waitForNextStart());
    }
    loaderOf(handle)->reject("not found");
    waits.push_back(waitForNextStart());
    // The pauses are about 250, 500 and 1000 ms, plus a frame until the start. Doubling again
    // would give 2000, but the configured second caps it. The ordinary rejection is retried within
    // two frames. Seven attempts leave room for these six waits, and the seventh ends the load.
    EXPECT_THAT(waits, ElementsAre(DoubleNear(260, 10), DoubleNear(510, 10), DoubleNear(1010, 10), DoubleNear(1010, 10),
                                   DoubleNear(1010, 10), Le(2 * FRAME_MS)));

    loaderOf(handle)->rejectUntilLater("unreachable");
    EXPECT_TRUE(handle->isComplete());
    EXPECT_EQ(manager->starts, "AAAAAAA");
    log.takeMessages();
}

// As when the content server was away for a while: a load that gave up is made afresh for whoever asks for it once
// another load has come through.
TEST_F(Resources, ALoadThatGaveUpIsMadeAgainForItsNextAskerOnceTheServerIsBack) {
    const auto handle = get("A", "unknown");
    handle->detain(owner);
    failAttempts(handle);
    frames.step();
    ASSERT_TRUE(handle->isComplete());
    EXPECT_FALSE(handle->isReady());
    EXPECT_EQ(get("A", "unknown"), handle) << "the server has not been heard from since";

    // Another load that succeeds is the sign that the server is back; asking for A makes a new
    // handle only after that.
    const auto other = get("B", "unknown");
    frames.step();
    loaderOf(other)->resolve(1);
    const auto again = get("A", "unknown");
    again->detain(owner);
    EXPECT_NE(again, handle);
    frames.step();
    loaderOf(again)->resolve("cargo");
    EXPECT_EQ(again->resource(), "cargo");
    EXPECT_FALSE(handle->isReady());
    handle->release(owner);
    frames.step(2);
    EXPECT_EQ(get("A", "unknown"), again) << "the old handle's end leaves the new one in place";
    log.takeMessages();
}

TEST_F(Resources, ACacheGroupKeepsTheNewestAndShrinksToItsMinimum) {
    // At least 1 and at most 2 handles are kept: C pushes out A, the oldest.
    manager->getResourcesCache()->addCacheGroup("pictures", 1, 2);
    const auto a = get("A", {}, "pictures");
    const auto b = get("B", {}, "pictures");
    const auto c = get("C", {}, "pictures");
    frames.step();
    EXPECT_TRUE(a->isDisposed());
    EXPECT_FALSE(b->isDisposed());

    c->detain(owner);
    // A quarter of 2 is less than one, so the minimum of 1 applies. B is dropped, C survives
    // through its owner, and of D and E only the newer fits.
    manager->getResourcesCache()->clearAllAndResize(0.25);
    const auto d = get("D", {}, "pictures");
    const auto e = get("E", {}, "pictures");
    frames.step();
    EXPECT_TRUE(b->isDisposed() && d->isDisposed());
    EXPECT_FALSE(c->isDisposed() || e->isDisposed());
}

TEST_F(Resources, AGroupCompletesOnceWhenEveryHandleHas) {
    const auto a = get("A");
    const auto b = get("B");
    // The duplicate must neither hold up completion nor cause a second one. In getErrors it keeps
    // a place of its own, with null for a load that succeeded.
    const auto group = make<ResourceGroup>(std::vector{a, b, a});
    int completions = 0;
    group->addOnCompletePromise(unowned([&] { ++completions; }));
    failAttempts(b);
    EXPECT_EQ(completions, 0);
    loaderOf(a)->resolve("cargo");
    frames.step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(group->isSuccess());
    EXPECT_THAT(group->getErrors(), ElementsAre(Value(), Value("derailed"), Value()));
    EXPECT_EQ(group->getResource("T", "A"), "cargo");

    group->destroy();
    EXPECT_TRUE(group->getResource("T", "A").isNull());
    frames.step();
    EXPECT_TRUE(a->isDisposed());
}

TEST(Resource, ReadsAsJsonXmlOrBytes) {
    const auto bytes = make<ByteArray>(host::Bytes{'[', '7', ']'});
    EXPECT_EQ(Resource::getAsObject(bytes).at(0), 7);
    EXPECT_TRUE(Resource::getAsObject(7).isNull());
    const Xml xml = Resource::getAsXml("<theme/>");
    EXPECT_EQ(xml.firstElement().nodeName(), "theme");
    EXPECT_TRUE(Resource::getAsXml(toValue(xml)) == xml);
    // The object and XML readers answer 7 with an empty result, whereas getAsBytes throws for a
    // value of the wrong kind.
    EXPECT_FALSE(Resource::getAsXml(7));
    EXPECT_THROW(Resource::getAsBytes("text"), CastException);
}

} // namespace

} // namespace duzeva::core
