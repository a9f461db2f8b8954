/*
 * Checks that a share story copies five JSON fields into its texts, and that a missing field
 * becomes an empty string with one log message and no exception. The log is created before the
 * stories so that it catches what their construction reports.
 */
#include "game/model/social/ShareData.h"
#include "runtime/Json.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(ShareStory, ReadsItsFiveTextsAndWarnsOfEachOneMissing) {
    core::RecordedLog log;
    // `ref` comes as the number 7 here and is stored as the string "7". A complete record logs
    // nothing.
    const auto full = make<ShareStoryData>(parseJson(
        R"({"caption": "A new level", "description": "Ada reached 12", "img_url": "https://img.test/12.png",
            "action_url": "https://game.test/", "ref": 7})"));
    EXPECT_EQ(full->contentTitle, "A new level");
    EXPECT_EQ(full->contentDescription, "Ada reached 12");
    EXPECT_EQ(full->imageUrl, "https://img.test/12.png");
    EXPECT_EQ(full->contentUrl, "https://game.test/");
    EXPECT_EQ(full->ref, "7");
    EXPECT_THAT(log.takeMessages(), IsEmpty());

    // The description, the image address and the action address are absent, which makes three
    // messages.
    const auto partial = make<ShareStoryData>(parseJson(R"({"caption": "A new level", "ref": "x"})"));
    EXPECT_EQ(partial->imageUrl, "");
    EXPECT_THAT(log.takeMessages(), SizeIs(3));
}

} // namespace
} // namespace duzeva::game
