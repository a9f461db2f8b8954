/*
 * Checks what happens around a launch: the update marker, the unpacking of shipped content, the
 * login configuration, the stage's signals, memory warnings, the review link and the entry
 * component. The tests set the simulated host's files, system facts or loop, step frames so that
 * deferred work is delivered, and then read back files, log messages or recorded events. Settings
 * held in statics beyond those the fixture restores are undone by the test that made them.
 */
#include "PlatformTest.h"
#include "core/net/AbstractError.h"
#include "core/platform/HttpRequest.h"
#include "core/resources/ResourceCache.h"
#include "core/resources/ResourceHandle.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/app/login/LoginData.h"
#include "game/core/Config.h"
#include "game/core/CoreConfig.h"
#include "game/core/Deployment.h"
#include "game/core/StaticContext.h"
#include "game/model/native/DuzevaRateBox.h"
#include "game/services/content/ContentResourceService.h"
#include "platform/entry/LogicHostAdapter.h"
#include "platform/services/HostHttpRequest.h"
#include "platform/startup/CoreConfiguration.h"
#include "platform/startup/DuzevaUpdater.h"
#include "platform/startup/Extract2PacStorage.h"
#include "platform/startup/HostConfiguration.h"
#include "runtime/Json.h"

#include <zip.h>

namespace duzeva::platform {

namespace {

using namespace testing;

class Startup : public PlatformTest {
protected:
    std::string dataPath(const std::string& name) { return host.files.directories().data + "/" + name; }
    std::string readData(const std::string& name) {
        return std::string(host::viewAsText(host.files.read(dataPath(name))));
    }
};

// With no marker there is nothing to compare, so the flag stays off. The marker 0.9 differs from
// the client's version, which sets the flag and rewrites the marker; the next check finds them
// equal and clears the flag.
TEST_F(Startup, OnlyAChangedVersionMarkerSetsTheUpdateFlag) {
    DuzevaUpdater::checkUpdate();
    EXPECT_FALSE(DuzevaUpdater::isFirstStartAfterUpdate());

    host.files.write(dataPath("lastVersion"), host::viewAsBytes("0.9"));
    DuzevaUpdater::checkUpdate();
    EXPECT_TRUE(DuzevaUpdater::isFirstStartAfterUpdate());
    EXPECT_EQ(readData("lastVersion"), game::Config::CLIENT_VERSION);

    DuzevaUpdater::checkUpdate();
    EXPECT_FALSE(DuzevaUpdater::isFirstStartAfterUpdate());
}

TEST_F(Startup, PackedContentIsExtractedOnceAndStaysInsideItsFolder) {
    const std::string folder = host.folder.path();
    // Takes the place of the fixture's files until the test ends. The data directory is the same,
    // so dataPath() and readData() still apply, while the last directory is now a folder where the
    // test can put an archive.
    host::Installed<host::Files> files(host::Directories{host.files.directories().data, folder + "/cache", folder});
    int completions = 0;
    const auto extract = [&] {
        make<Extract2PacStorage>()->applicationToStorageContent(unowned([&] { ++completions; }));
        // Extraction works in the background, so its file work has to finish before the frame that
        // delivers the completion.
        files.waitUntilIdle();
        host.step();
    };
    extract();
    EXPECT_FALSE(files.exists(dataPath("content")));

    const std::string compressible(5000, 'a');
    files.createDirectory(folder + "/storage");
    zip_t* archive = zip_open((folder + "/storage/content.zip").c_str(), ZIP_CREATE, nullptr);
    // Taken from the content folder, ../x would land in the data directory itself, which is where
    // its absence is checked. The archive refers to the text without copying it until zip_close()
    // writes the file, so the text must live that long.
    for (const char* name : {"../x", "trains/mallard"}) {
        zip_file_add(archive, name, zip_source_buffer(archive, compressible.data(), compressible.size(), 0), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);

    extract();
    EXPECT_EQ(readData("content/trains/mallard"), compressible);
    EXPECT_FALSE(files.exists(dataPath("x")));
    EXPECT_THAT(log.takeMessages(), ElementsAre(HasSubstr("../x")));

    // A file deleted after extraction does not come back, because the content folder is still
    // there. Deleting the folder below makes the archive be read again.
    files.deleteFile(dataPath("content/trains/mallard"));
    extract();
    EXPECT_FALSE(files.exists(dataPath("content/trains/mallard")));

    files.deleteDirectory(dataPath("content"), true);
    files.write(folder + "/storage/content.zip", host::viewAsBytes("not an archive"));
    extract();
    EXPECT_THAT(log.takeMessages(), ElementsAre(HasSubstr("Invalid Zip Data")));
    // All four runs complete, including the one without an archive and the one with a broken
    // archive, so a caller waiting for the callback is not left hanging.
    EXPECT_EQ(completions, 4);
}

TEST_F(Startup, TheLoginAnswerFillsTheCoreConfiguration) {
    const auto login = make<game::LoginData>(parseJson(
        R"({"id": 7, "gdpr": {"accepted_at": 0}, "conf": {"cdn": "c", "initial_data": [["a", "b"], ["c"]]}})"));
    EXPECT_EQ(login->id(), "7");
    // An accepted_at of 0 counts as accepted: what matters is that the field is present, as the
    // empty gdpr object below shows.
    EXPECT_TRUE(login->gdprAccepted());
    EXPECT_FALSE(make<game::LoginData>(parseJson(R"({"gdpr": {}})"))->gdprAccepted());

    const auto config = make<game::CoreConfig>();
    CoreConfiguration::apply(config, login);
    EXPECT_EQ(config->cdnUrl(), "c");
    // The answer names no fallback, so the deployment's own address is used.
    EXPECT_EQ(config->cdnFallbackUrl(), game::Deployment::CDN_FALLBACK_URL);
    EXPECT_THAT(config->initialDataConfig(), ElementsAre(ElementsAre("a", "b"), ElementsAre("c")));
}

TEST_F(Startup, TheStageReportsEachResizeEachLandscapeSideAndTheExit) {
    std::vector<std::string> heard;
    stage->onResize.add(unowned([&](int width, int) { heard.push_back(std::to_string(width)); }));
    stage->onOrientationChanged.add(unowned([&](const std::string& side) { heard.push_back(side); }));
    stage->onExit.add(unowned([&] { heard.push_back("exit"); }));

    host.window.resize(1024, 768);
    using enum host::DeviceOrientation;
    // The device's LandscapeRight is heard as LEFT. Four frames give two reports: an unchanged
    // orientation is not repeated, and FaceUp names no side, but turning back from it is reported
    // again.
    for (const auto orientation : {LandscapeRight, LandscapeRight, FaceUp, LandscapeRight}) {
        host.system.reported.orientation = orientation;
        host.step();
    }
    EXPECT_FALSE(stage->closeApplication());
    host.loop.quit();
    EXPECT_THAT(heard, ElementsAre("1024", "LEFT", "LEFT", "exit"));
}

TEST_F(Startup, MemoryWarningsAreLoggedAtMostEveryFiveMinutes) {
    // The result is not kept, yet the warnings below are still handled.
    make<HostConfiguration>();
    core::AppTimer::getTimer();
    // The warnings come at 0.5, 10, 200 and 320 seconds. The third is 190 seconds after the logged
    // second one and stays silent; the fourth is 310 seconds after it and is logged. The count
    // includes the silent ones.
    for (const double waitMs : {500, 9'500, 190'000, 120'000}) {
        host.step(waitMs);
        host.loop.reportLowMemory();
    }
    EXPECT_THAT(log.takeMessages(),
                ElementsAre(HasSubstr("count: 2, elapsed time: 10s"), HasSubstr("count: 4, elapsed time: 320s")));
}

TEST_F(Startup, AMemoryWarningLetsGoOfCachedContent) {
    make<HostConfiguration>();
    const auto content = make<game::ContentResourceService>();
    game::StaticContext::setContentResourceService(content);
    host.step();
    // The service has no cache until it has a storage.
    host.loop.reportLowMemory();

    core::HttpRequest::init([] { return make<HostHttpRequest>(); });
    content->coreConfig = make<game::CoreConfig>();
    content->createStorage(make<core::LocalStorage>(core::FileSystem::instance()->cacheDirectory(), "content"), "");
    const auto picture = content->getTexture("mallard");
    content->resourceCache()->addCacheGroup("pictures", 1, 4);
    content->resourceCache()->addToCache("pictures", picture);
    // An ordinary frame leaves the picture alone, so its disposal below is due to the warning. The
    // test's own reference keeps the object alive to be asked.
    host.step();
    EXPECT_FALSE(picture->isDisposed());
    host.loop.reportLowMemory();
    host.run(50);
    EXPECT_TRUE(picture->isDisposed());

    // The fixture's destructor does not clear the content service or the request factory, so they
    // are cleared here to keep them from later tests.
    content->destroy();
    game::StaticContext::setContentResourceService(nullptr);
    core::HttpRequest::reset();
}

TEST_F(Startup, TheReviewLinkSuitsTheSystemsMajorVersion) {
    // Version 14 and version 7 get different links, and a system that is no iPhone gets a third
    // form.
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone OS 14.2", "onlyLatestVersion"}, {"iPhone OS 7.1", "/app/id"}, {"Linux", "Reviews?type=Purple"}};
    for (const auto& [system, part] : cases) {
        host.system.reported.operatingSystem = system;
        EXPECT_THAT(game::DuzevaRateBox::getAppleStoreURL(), AllOf(HasSubstr(part), Not(HasSubstr("APP_ID"))));
    }
}

// Records the host's events in the order they arrive. Its start() fails on purpose, so that the
// error has to come back through OnUncaughtException.
struct Root final : host::Component, ILogicRootComponent {
    void start() override { throw Exception("Derailed"); }
    void OnEscapeKeyDown() override { heard.push_back("back"); }
    void OnApplicationStateChanged(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
    void OnUncaughtException(const std::string& message, const std::string&) override { heard.push_back(message); }
    void OnConversionDataSuccess(const std::string& data) override { heard.push_back(data); }
    void OnConversionDataFail(const std::string&) override {}
    void DidFinishValidateReceipt(const std::string&) override {}
    void DidFinishValidateReceiptWithError(const std::string&) override {}
    void OnAppOpenAttribution(const std::string&) override {}
    void OnAppOpenAttributionFailure(const std::string&) override {}
    void OnInviteLinkGenerated(const std::string&) override {}
    void OnOpenStoreLinkGenerated(const std::string&) override {}

    std::vector<std::string> heard;
};

TEST_F(Startup, TheEntryComponentMakesTheNamedRootAndPassesOnTheHostsEvents) {
    LogicHostAdapter::registerType(classOf<Root>());
    LogicHostAdapter::registerType(classOf<HostCapabilities>());
    // A blank name, a name that was never registered, and a registered type that is no
    // ILogicRootComponent: each has its own message, thrown while the adapter is being made.
    for (const auto& fault : {std::pair{"  ", "not defined!"},
                              {"Nobody", "assembly not found!"},
                              {"HostCapabilities", "have to implement"}}) {
        EXPECT_THAT([&] { make<LogicHostAdapter>(fault.first); }, ThrowsMessage<Exception>(HasSubstr(fault.second)));
    }

    const auto adapter = make<LogicHostAdapter>("Root");
    host.loop.add(adapter);
    host.input.pressKey(host::Key::Escape);
    host.step();
    host.step();
    // The pause and the conversion data reach the root without another frame. They and the key
    // still arrive although start() has thrown.
    host.loop.setPaused(true);
    AppsFlyerTrackerCallbacks::receiver->OnConversionDataSuccess("organic");
    EXPECT_THAT(cast<Root>(adapter->rootComponent())->heard,
                ElementsAre(HasSubstr("Derailed"), "back", "paused", "organic"));
}

} // namespace

} // namespace duzeva::platform
