/*
 * Feeds text tables to the definitions database and checks which records can be looked up
 * afterwards. A table line is a type id, a colon and rows separated by ~; cells are separated by
 * ^, and the first row names the columns. The fixture maps the database into an application
 * context as a service. A test then either calls start and drives the parse with frames.step, or
 * calls parseNow and does its lookups directly. Outcomes given to the callback gather in results,
 * and logged messages in log.
 */
#include "game/core/definitions/DefinitionsDatabase.h"
#include "core/context/ApplicationContext.h"
#include "game/core/ObjectType.h"
#include "game/definitions/DefinitionsDatabaseConfig.h"
#include "runtime/Json.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class ParseDefinitions : public Test {
protected:
    // Members are built before this body runs, so the frames and the log already exist when the
    // context is initialized. The destructor destroys the context while they are still alive.
    ParseDefinitions() {
        context->mapService<IDefinitionsDatabase>(database);
        context->addConfiguration<DefinitionsDatabaseConfig>();
        context->initialize();
    }

    ~ParseDefinitions() override { context->destroy(); }

    // Begins a parse that advances with the frames. The callback keeps the success flag and drops
    // the optional text, so an empty results means that neither success nor failure was reported.
    void start(const std::string& table) {
        database->initData(
            table, unowned([this](bool success, const std::optional<std::string>&) { results.push_back(success); }));
    }

    core::Frames frames;
    const Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    const Ref<DefinitionsDatabase> database = make<DefinitionsDatabase>();
    std::vector<bool> results;
    core::RecordedLog log;
};

// The first step reads the whole chest line, with both its rows, and the second step the balloon
// line. The three further steps show that the report does not repeat.
TEST_F(ParseDefinitions, ParsesOneLineAFrameAndThenReportsOnce) {
    start("chest:id~1~2\nballoon:id~3\n");
    EXPECT_FALSE(database->hasDefinition("chest", "1"));
    frames.step(1);
    EXPECT_TRUE(database->hasDefinition("chest", "2"));
    EXPECT_FALSE(database->hasDefinition("balloon", "3"));
    frames.step(1);
    EXPECT_TRUE(database->hasDefinition("balloon", "3"));
    frames.step(3);
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(ParseDefinitions, AnEmptyTableSucceedsInTheFirstFrame) {
    start("");
    frames.step(1);
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(ParseDefinitions, BrokenJsonThrowsOutOfItsFrameAndNeverReports) {
    // The columns are id and sound_config. Row 1 has an empty sound_config and is stored before
    // row 2 fails on its JSON, so theme 1 stays available. The parse does not resume: three more
    // frames neither read the chest line nor report.
    start("theme:id^sound_config~1^~2^{broken\nchest:id~1");
    EXPECT_THROW(frames.step(1), JsonException);
    frames.step(3);
    EXPECT_TRUE(database->hasDefinition("theme", "1"));
    EXPECT_FALSE(database->hasDefinition("chest", "1"));
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(ParseDefinitions, DestroyingStopsTheParseAndKeepsItsRecords) {
    start("chest:id~1\nballoon:id~3");
    frames.step(1);
    // Destroyed after one of two lines. Records already read remain available for lookup, the
    // balloon line is not read, and the callback is not called, not even with false.
    database->destroy();
    frames.step(3);
    EXPECT_TRUE(database->hasDefinition("chest", "1"));
    EXPECT_FALSE(database->hasDefinition("balloon", "3"));
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(ParseDefinitions, SkipsUnknownTypesAndLinesWithoutAColon) {
    // The type train is unknown, Chest differs in case and chest has no colon, so none of them
    // gets a list. A known type with a colon but no rows gets an empty list instead of null. Only
    // the first colon of a line separates, so the gift keeps "a:b" as its value.
    database->parseNow("train:id~1\nChest:id~1\nchest\n\nballoon:\ngift:id^name_loca_key~1^a:b");
    for (const char* typeId : {"train", "Chest", "chest"}) {
        EXPECT_EQ(database->getDefinitions(typeId), nullptr) << typeId;
    }
    EXPECT_THAT(database->getDefinitions("balloon"), Pointee(IsEmpty()));
    EXPECT_EQ(database->getDefinition("gift", "1")->nameLocaKey(), "a:b");
}

TEST_F(ParseDefinitions, ALaterRowTakesOverItsIdAndBothStayListed) {
    // Each line brings its own column order, here swapped in the second. The ~ at the end of the
    // first line adds no row, or the list would hold three records.
    database->parseNow("chest:id^name_loca_key~1^old~\nchest:name_loca_key^id~new^1");
    EXPECT_EQ(database->getDefinition("chest", "1")->nameLocaKey(), "new");
    EXPECT_THAT(database->getDefinitions("chest"), Pointee(SizeIs(2)));
}

TEST_F(ParseDefinitions, ManyRecordsAreAllFoundAndKeepTheirTableOrder) {
    std::string table = "chest:id^name_loca_key";
    std::vector<std::string> ids;
    // 100003 is prime, so the 3000 products leave different remainders and no id occurs twice. For
    // example, n = 13 gives 102947 % 100003 = 2944.
    for (int n = 0; n < 3000; ++n) {
        // Ids that share their length and most of their text, as a table's do.
        ids.push_back(std::to_string(n * 7919 % 100003));
        table += "~" + ids.back() + "^first";
    }
    // Repeats the id 39595. The map must keep 3000 entries with this one still in sixth place, but
    // now holding the later record.
    table += "~" + ids[5] + "^second";
    database->parseNow(table);

    for (const std::string& id : ids) {
        ASSERT_TRUE(database->hasDefinition("chest", id)) << id;
        EXPECT_EQ(database->getDefinition("chest", id)->id(), id);
    }
    // None of these is in the table: 100003 is above the largest possible remainder, and "0 "
    // differs from the existing "0" only by a space.
    for (const char* missing : {"3", "100003", "", "0 "}) {
        EXPECT_FALSE(database->hasDefinition("chest", missing)) << missing;
    }
    const DefinitionMap& byId = *database->getDefinitionsDictionary("chest");
    ASSERT_EQ(byId.size(), ids.size());
    for (std::size_t n = 0; n < ids.size(); ++n) {
        EXPECT_EQ((byId.begin() + static_cast<std::ptrdiff_t>(n))->first, ids[n]);
    }
    EXPECT_EQ(byId.find(ids[5])->second->nameLocaKey(), "second");
    EXPECT_EQ(byId.find("3"), byId.end());
}

TEST_F(ParseDefinitions, PlainNumbersAndOtherIdsAreFoundApartAndKeepTheirPlaces) {
    // "5000" comes before the table has room for its number, the others spell numbers in other ways or are too long.
    std::vector<std::string> ids = {"5000"};
    for (int n = 0; n < 1000; ++n) {
        ids.push_back(std::to_string(n));
    }
    // These must not be mistaken for a plain number: "007" and "07" are other keys than "7", and
    // 4294967296 is 2 to the power of 32, which would become 0 in 32 bits.
    for (const char* id : {"007", "07", "7x", "+7", "-7", " 7", "999999999", "1234567890", "4294967296"}) {
        ids.emplace_back(id);
    }
    std::string table = "chest:id^name_loca_key";
    for (const std::string& id : ids) {
        table += "~" + id + "^old";
    }
    // The three repeated ids replace their records without adding entries, so the map keeps 1 +
    // 1000 + 9 = 1010 of them in their first places.
    database->parseNow(table + "~5000^new~7^new~007^new");

    const DefinitionMap& byId = *database->getDefinitionsDictionary("chest");
    ASSERT_EQ(byId.size(), ids.size());
    for (std::size_t place = 0; place < ids.size(); ++place) {
        const std::string& id = ids[place];
        // The iterator from find, the pointer from findRecord and the pair from locate must agree
        // on the same record and place.
        ASSERT_EQ(byId.find(id) - byId.begin(), static_cast<std::ptrdiff_t>(place)) << id;
        const bool replaced = id == "5000" || id == "7" || id == "007";
        EXPECT_EQ(database->getDefinition("chest", id)->nameLocaKey(), replaced ? "new" : "old") << id;
        EXPECT_EQ(byId.findRecord(id), byId.find(id)->second.get()) << id;
        const DefinitionMap::Found found = byId.locate(id);
        ASSERT_NE(found.record, nullptr) << id;
        EXPECT_EQ(found.record->get(), byId.findRecord(id)) << id;
        EXPECT_EQ(found.position, place) << id;
    }
    // Neighbours and other spellings of stored ids. 42949672960 is ten times 2 to the power of 32,
    // so it too would shrink to 0 in 32 bits.
    for (const char* missing : {"1000", "5001", "00", "070", "4999", "42949672960", "7 "}) {
        EXPECT_FALSE(byId.contains(missing)) << missing;
        EXPECT_EQ(byId.find(missing), byId.end()) << missing;
        EXPECT_EQ(byId.locate(missing).record, nullptr) << missing;
    }
}

TEST_F(ParseDefinitions, RowsWithoutAnIdAreListedButNeverFound) {
    // The three rows are an empty one, one whose id is the text null, and 1. The first two count
    // as having no id, so the list has three records but the dictionary only one. An empty row
    // between separators is listed, unlike one after the last separator.
    database->parseNow("chest:id^content_id~~null^a~1");
    EXPECT_THAT(database->getDefinitions("chest"), Pointee(SizeIs(3)));
    EXPECT_THAT(database->getDefinitionsDictionary("chest"), Pointee(ElementsAre(Key("1"))));
}

TEST_F(ParseDefinitions, OverridesOfOneIdAreGroupedInTableOrder) {
    database->parseNow("material_override:id^name_loca_key~9^a~8^b~9^c");
    // Id 9 keeps both its records, a and then c, where a type with unique ids would keep only the
    // later one in its dictionary. Such a type has no single-key dictionary, so asking for it
    // gives null.
    const DefinitionList& ofNine = database->getMultiKeyDefinitionsDictionary("material_override")->at("9");
    ASSERT_THAT(ofNine, SizeIs(2));
    EXPECT_EQ(ofNine[1]->nameLocaKey(), "c");
    EXPECT_EQ(database->getDefinitionsDictionary("material_override"), nullptr);
}

TEST_F(ParseDefinitions, ALookupThatMissesWarnsButAskingDoesNot) {
    database->parseNow("chest:id~1");
    EXPECT_FALSE(database->hasDefinition("chest", "2"));
    EXPECT_EQ(database->getDefinition("chest", "2"), nullptr);
    EXPECT_EQ(database->getDefinition("gift", "1"), nullptr);
    // ElementsAre demands exactly these two messages, which proves that hasDefinition logged
    // nothing. A missing id and a type without records are worded differently.
    EXPECT_THAT(log.takeMessages(), ElementsAre(HasSubstr("typeId: chest, id: 2  is not a definition!"),
                                                HasSubstr("typeId: gift not exist!")));
}

TEST(DefinitionFactory, OnlyTheSixOverrideTypesShareIds) {
    const auto factory = make<DefinitionsDatabaseConfig>();
    for (const char* typeId : {"contractor_setting_override", "destination_it_override", "era_setting_override",
                               "game_setting_override", "material_override", "video_reward_override"}) {
        EXPECT_TRUE(factory->multipleKeysSupport(typeId)) << typeId;
        EXPECT_EQ(factory->instantiateDefinition(typeId)->objectTypeId(), typeId);
    }
    // Related or similar names without the override ending keep unique ids, so the answer must
    // come from the exact type.
    for (const char* typeId :
         {"contractor", "destination_it", "era_level_configuration", "game_setting", "material", "video_reward"}) {
        EXPECT_FALSE(factory->multipleKeysSupport(typeId)) << typeId;
    }
    EXPECT_EQ(factory->instantiateDefinition("museum2"), nullptr);
}

} // namespace
} // namespace duzeva::game
