#include "game/app/InitializeService.h"
#include "core/resources/storage/LocalStorage.h"
#include "support/core/ContentServer.h"
#include "support/core/Network.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::IsEmpty;

/// The first file list that every start asks for, before the login.
struct FirstFileList : core::Network {
    FirstFileList() {
        service->onError.add(unowned([this](Value error) { errors.push_back(error); }));
        service->initalize();
    }

    core::ContentServer content;
    Ref<InitializeService> service =
        make<InitializeService>("http://gateway.test/api/", make<core::LocalStorage>(content.storage(), "init"));
    std::vector<Value> errors;
};

// Something on the way may answer in the server's place: a reply of another route or a status page is no answer of
// the protocol, and the list is asked for again rather than the start ending in an error.
TEST(InitFileList, AnObjectThatIsNoAnswerOfTheProtocolIsAskedForAgain) {
    for (const char* body : {R"({"status":1,"message":"Saved."})", "{}", R"({"data": {"files": []}})"}) {
        FirstFileList start;
        start.answer(body);
        start.frames.advance(11'000, 1000);
        EXPECT_THAT(start.errors, IsEmpty()) << body;
        EXPECT_EQ(start.sentCount(), 2u) << body;
        EXPECT_EQ(start.field("a"), "api-filelist/init") << body;
    }
}

TEST(InitFileList, ARefusalEndsTheRunWithItsError) {
    FirstFileList start;
    start.answer(R"({"ok": false, "error": {"code": 2032, "message": "Too old"}})");
    start.frames.advance(11'000, 1000);
    EXPECT_EQ(start.errors.size(), 1u);
    EXPECT_EQ(start.sentCount(), 1u);
}

} // namespace
} // namespace duzeva::game
