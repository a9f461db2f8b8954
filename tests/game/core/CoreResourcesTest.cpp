/*
 * Starts the core of the game against a fake server and checks how it treats the answer to its
 * file list request. An accepted list starts the game and makes the files available, an explicit
 * refusal stops it for good, and anything unreadable leads to another request. The test feeds
 * answers by hand and moves the frames itself, so retries happen only when time is advanced.
 */
#include "core/context/ApplicationContext.h"
#include "core/resources/Resource.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/core/CoreConfig.h"
#include "game/core/CoreContextConfig.h"
#include "game/core/CoreEvents.h"
#include "game/core/CoreInitCommand.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/UserInfo.h"
#include "game/core/resources/ICoreResourceService.h"
#include "support/core/ContentServer.h"
#include "support/core/Network.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A game whose core start has asked for the file list.
struct StartingCore : core::Network {
    struct Client final : Object {
        static void describe(ClassBuilder<Client>& c) { c.inject(&Client::resources); }

        Ref<ICoreResourceService> resources;
    };

    // The client is injected after the configuration has been initialized, since that supplies the
    // resource service. The listeners go in before the command, so no outcome is missed. Outcomes
    // are appended, so comparing with "started" also rules out a second start or a stop.
    StartingCore() {
        config->setStorageCore(make<core::LocalStorage>(content.storage(), "core"));
        context->mapBorrowed<ICoreConfig>(config);
        context->mapBorrowed<IUserInfo>(make<UserInfo>("42", "", "http://game.test", nullptr, AuthProvider::NONE));
        context->addConfiguration<CoreContextConfig>().initialize();
        context->injectInto(client);
        context->dispatcher()->addEventListener(CoreModelEvent::CORE_INITIALIZED,
                                                unowned([this] { events += "started"; }));
        context->dispatcher()->addEventListener(ExternalAppServiceEvent::STOP_APPLICATION,
                                                unowned([this] { events += "stopped"; }));
        context->executeCommandPayload<CoreInitCommand>();
    }

    // The started flag is static and would carry over into the next game. destroy() must bear a
    // second call, because the first test has already made one.
    ~StartingCore() {
        context->destroy();
        StaticContext::gameWasStarted = false;
    }

    core::RecordedLog log;
    core::ContentServer content;
    Ref<CoreConfig> config = make<CoreConfig>();
    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<Client> client = make<Client>();
    std::string events;
};

TEST(CoreStart, ServesTheFilesThatTheServerLists) {
    StartingCore game;
    // Set after the request but before the answer, which is early enough: the old file is cleared
    // once the list is accepted.
    game.config->setClearStorageAfterInitialize(true);
    game.content.write("core/outdated", "x");
    game.content.bodies["http://cdn/v2/definitions"] = "123456789";
    EXPECT_EQ(game.field("a"), "api-filelist/core");
    EXPECT_EQ(game.field("pid"), "42");

    game.answer(R"({"ok": true, "data": {"url": "http://cdn/", "files": [
        {"name": "definitions", "url": "v2/definitions", "crc32": "-873187034", "local_name": "d"},
        {"name": "languages", "url": "v2/languages", "crc32": 0, "local_name": "l"}]}})");
    EXPECT_EQ(game.events, "started");
    EXPECT_EQ(game.content.read("core/outdated"), std::nullopt);
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(EndsWith("CRC32 is 0! resourceId: languages")));

    const auto handle = game.client->resources->getResourceHandle("definitions", core::ResourceDataType::TEXT);
    handle->detain(game.client);
    game.frames.step(5);
    EXPECT_EQ(core::Resource::getAsText(handle->resource()), "123456789");

    game.context->destroy();
    EXPECT_FALSE(game.config->storageCore()->isValid());
}

TEST(CoreStart, ARefusalStopsTheGameAndIsNotAskedForAgain) {
    for (const char* answer : {R"({"ok": false})"}) {
        StartingCore game;
        game.answer(answer);
        // Two minutes is far longer than the 11 seconds in which the next test sees a retry, so a
        // count of 1 means that none is planned.
        game.frames.advance(120'000, 1000);
        EXPECT_EQ(game.events, "stopped") << answer;
        EXPECT_EQ(game.sentCount(), 1u) << answer;
    }
}

// Only a real false in "ok" counts as a refusal. The text "yes", a missing flag or a missing file
// list all lead to a retry, with neither a start nor a stop in between.
TEST(CoreStart, AnUnreadableAnswerIsAskedForAgainAndTheNextAnswerDecides) {
    // An object without the flag, and an accepted list without its files, come from something on the way as well.
    for (const char* answer :
         {"<html>", "", R"({"ok": true, "data": {"fil)", "[]", R"({"ok": "yes"})", R"({"status":1,"message":"Saved."})",
          "{}", R"({"ok": true})", R"({"ok": true, "data": {}})", R"({"ok": true, "data": {"files": 0}})"}) {
        StartingCore game;
        game.answer(answer);
        game.frames.advance(11'000, 1000);
        EXPECT_EQ(game.events, "") << answer;
        // An ASSERT, because the next answer needs a second request to reply to.
        ASSERT_EQ(game.sentCount(), 2u) << answer;
        game.answer(R"({"ok": true, "data": {"url": "http://cdn/", "files": [{"name": "a", "crc32": "1"}]}})");
        EXPECT_EQ(game.events, "started") << answer;
    }
}

} // namespace

} // namespace duzeva::game
