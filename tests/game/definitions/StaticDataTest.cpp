/*
 * Checks the objects built from JSON definition files and the database that files them by type and
 * id. Each object parses its text in the constructor, so text of the wrong shape already fails
 * there. Lookups that find nothing return null or an empty optional.
 */
#include "game/definitions/data/AchievementStructure.h"
#include "game/definitions/data/AnimationLocationStructure.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/definitions/data/StaticDataDatabase.h"
#include "host/testing/ScriptedRandom.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(StaticData, FilesEachObjectOnceUnderItsTypeAndId) {
    core::RecordedLog log;
    const auto database = make<StaticDataDatabase>();
    const auto first = make<AnimationLocationStructure>("a", "[]");
    database->addObject("STARS", first);
    // The second object is refused rather than put in place of the first, as the lookup below
    // confirms.
    EXPECT_THAT([&] { database->addObject("STARS", make<AnimationLocationStructure>("a", "[]")); },
                ThrowsMessage<Exception>(StartsWith("Object type 'STARS' with id:'a' already exist in database")));
    EXPECT_TRUE(sameObject(database->getObject("STARS", "a"), first));
    EXPECT_EQ(database->getObject("STARS", "b"), nullptr);
    database->destroy();
    EXPECT_EQ(database->getObject("STARS", "a"), nullptr);
    // The two misses differ: before destroy() the type was known and the id was not, afterwards
    // the type itself is gone. The successful lookup logs nothing.
    EXPECT_THAT(log.takeMessages(), ElementsAre(EndsWith("Object type:STARS nad id:b not exist in database."),
                                                EndsWith("Object type:STARS not exist in database.")));
}

TEST(StaticData, AFileOfTheWrongShapeIsRefused) {
    EXPECT_THROW(make<AchievementStructure>("a", "{}"), Exception);
    // Text that is not JSON at all fails with the same exception type as JSON of the wrong shape.
    EXPECT_THROW(make<AchievementStructure>("a", "{"), Exception);
    EXPECT_THROW(make<AnimationLocationStructure>("a", "{}"), Exception);
    EXPECT_THROW(make<ClientConfigStructure>("a", R"({"material_filter": []})"), Exception);
}

TEST(StaticData, TheAchievementsLayoutFindsItsSubcategories) {
    const auto layout = make<AchievementStructure>(
        "a", R"({"collections": [{"sub": [{"items": 12}, {"items": [], "special": "1"}]}, {}]})");
    // An items value may be a number and is handed out as text. An array there counts as no id,
    // but the subcategory still exists.
    EXPECT_EQ(layout->getAchievementGroupsCollection(0, 0)->itemsId(), "12");
    EXPECT_EQ(layout->getAchievementGroupsCollection(0, 1)->itemsId(), std::nullopt);
    EXPECT_TRUE(layout->getAchievementGroupsCollection(0, 1)->isSpecial());
    // In turn these are an index past the end, a negative one, a collection without sub, and a
    // collection that does not exist.
    for (const auto& [index, subIndex] : {std::pair(0, 2), {0, -1}, {1, 0}, {2, 0}}) {
        EXPECT_EQ(layout->getAchievementGroupsCollection(index, subIndex), nullptr);
    }
}

TEST(StaticData, TheClientConfigurationsLaterEntryWins) {
    const auto config = make<ClientConfigStructure>("a", R"({
        "material_all": [1, "2"],
        "material_filter": [{"id": 5, "wagon": "old"}, {"id": 5, "wagon": "timber"}],
        "material_icons": [{"id": "5", "icon": "log"}]
    })");
    EXPECT_THAT(config->materialAll, ElementsAre("1", "2"));
    // Ids given as the number 5 and as the text "5" are the same key. The later entry also
    // replaces the way back, so "old" no longer leads to a material.
    EXPECT_EQ(config->materialFilter.getWagonId("5"), "timber");
    EXPECT_EQ(config->materialFilter.getMaterialIdFromWagon("timber"), "5");
    EXPECT_EQ(config->materialFilter.getMaterialIdFromWagon("old"), std::nullopt);
    EXPECT_EQ(config->materialIcon.getIcon("5"), "log");
    EXPECT_EQ(config->materialIcon.getIcon("6"), std::nullopt);
}

TEST(StaticData, AStarDrawsItsDelayAndItsPlace) {
    const auto stars = make<AnimationLocationStructure>("a", R"([
        {"image_id": "gems", "delay-min": 2, "delay-max": 6, "locations": [{"x": 0}, {"x": 0.5}, {"x": 1}]},
        {"image_id": "bare", "locations": []}
    ])");
    host::Installed<host::ScriptedRandom> random;
    // The first draw is for the delay: 2 + 0.25 * (6 - 2) = 3. The others choose among three
    // places by rounding draw * 2: 0.48 gives 0, 0.5 gives 1 and 1.5 gives 2. The outer places
    // thus get half the share of the middle one.
    random.queue({0.25, 0.24, 0.25, 0.75});
    const auto gems = stars->getCollectionByImageId("gems");
    EXPECT_EQ(gems->getRandomDelay(), 3);
    for (const double x : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(gems->getLocation()->x, x);
    }
    // With no places to choose from the result is empty instead of an index into an empty list.
    EXPECT_FALSE(stars->getCollectionByImageId("bare")->getLocation());
    EXPECT_EQ(stars->getCollectionByImageId(std::nullopt), nullptr);
}

} // namespace
} // namespace duzeva::game
