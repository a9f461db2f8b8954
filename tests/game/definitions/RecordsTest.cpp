/*
 * Checks the values that individual record classes derive from their columns, such as converted
 * eras, scaled times, parsed JSON lists and fallbacks for missing or empty cells. Most tests
 * describe a row and pass it to read, which builds the definitions and returns the typed record;
 * others load a table text directly. Some getters depend on static settings or on other records,
 * so tests set or add those as well.
 */
#include "game/core/GameSettingValues.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/BlockerDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/GameConfigurationDefinition.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/definitions/TodoGroupDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "runtime/Json.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class Records : public Test {
protected:
    // Files the row under the type id that the record class names, builds and returns the last
    // record of that class. Other records the row relies on must be added before the call, because
    // the build happens here.
    template <class Record>
    Ref<Record> read(TestDefinitions::Row row) {
        return definitions.add(Record::OBJECT_TYPE, std::move(row)).build()->template getAll<Record>().back();
    }

    TestDefinitions definitions;
};

TEST_F(Records, AValueOutsideAVocabularyStopsTheParse) {
    // The message names the converter and the refused value. A wagon's era_id must be an old
    // number, so 81 is refused and a missing column is reported as null; an era level wants the
    // new id, so there 1 is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"wagon:id^era_id~1^81", "LocomotiveEraId.getFromOldId: 81"},
        {"wagon:id~1", "LocomotiveEraId.getFromOldId: null"},
        {"wagon:id^era_id^wagon_type~1^0^tank", "WagonType.getFromString: tank"},
        {"era_level_configuration:era_id~1", "LocomotiveEraId.getFromString: 1"},
        {"destination_it:id^era_id^train_wagons_type~1^1^mail", "CargoType.getFromString: mail"},
    };
    for (const auto& [table, message] : cases) {
        // The table is copied into a capture of its own because a structured binding cannot be
        // captured directly before C++20.
        EXPECT_THAT([text = table] { loadDefinitions(text); }, ThrowsMessage<std::exception>(StrEq(message)));
    }
}

TEST_F(Records, OldEraNumbersDecideTheEraAndTheRails) {
    // Old numbers 0 to 3 share rail type 1, while 4 and 5 have types of their own. Number 0 is
    // accepted but has an empty era id.
    const std::tuple<int, const char*, const char*> cases[] = {{0, "", "1"},   {1, "81", "1"},  {2, "82", "1"},
                                                               {3, "83", "1"}, {4, "144", "2"}, {5, "581", "3"}};
    for (const auto& [oldId, eraId, railType] : cases) {
        const auto wagon = read<WagonDefinition>({{"era_id", oldId}});
        EXPECT_EQ(wagon->eraId(), eraId);
        EXPECT_EQ(wagon->railType(), railType);
    }
}

TEST_F(Records, ALocomotiveDerivesItsWidthExperienceAndProfit) {
    // The locomotive's profit text is taken from this record, so it has to be in place before the
    // locomotive is built.
    definitions.add("era_level_configuration", {{"load_multiplier_people", 115}});
    const auto locomotive = read<LocomotiveDefinition>({{"width2", 75}, {"dispatch_xp", 7}, {"story", "MUD12"}});
    // Set after the record was read, yet it still counts, so the multiplier is applied when the
    // value is asked for: 7 * 1.5 = 10.5 is cut to 10. The width is halved and cut likewise, from
    // 75 to 37.
    LocomotiveDefinition::DISPATCH_MULTIPLIER = 1.5;
    EXPECT_EQ(locomotive->width(), 37);
    EXPECT_EQ(locomotive->dispatchXp(), 10);
    EXPECT_EQ(locomotive->getProfit(), "115%");
    EXPECT_EQ(locomotive->museumTextSourceLoca(), "MTS12");
}

TEST_F(Records, AWagonTellsTheFiltersWhatItCarries) {
    // A cargo wagon reports its own material as text. A passenger and mail wagon reports 3 for
    // people and 4 for post, depending on which capacity is above zero, and null if neither is. An
    // xp wagon carries no material but still has a people type.
    const std::tuple<const char*, int, int, const char*, const char*> cases[] = {
        {"cargo", 0, 0, R"(["5"])", "null"},
        {"passenger_and_mail", 4, 2, R"(["3","4"])", "both"},
        {"passenger_and_mail", 4, 0, R"(["3"])", "people"},
        {"passenger_and_mail", 0, 2, R"(["4"])", "mail"},
        {"passenger_and_mail", 0, 0, "null", "null"},
        {"xp", 4, 0, "null", "people"},
    };
    for (const auto& [type, people, post, materials, peopleType] : cases) {
        const auto wagon = read<WagonDefinition>(
            {{"wagon_type", type}, {"material_id", 5}, {"capacity_people", people}, {"capacity_post", post}});
        EXPECT_EQ(wagon->getFilterData("materials").toText(), materials);
        EXPECT_EQ(wagon->getFilterData("people_type").toText(), peopleType);
        EXPECT_EQ(wagon->getFilterData("object_type"), Value("wagon"));
    }
}

TEST_F(Records, AnEraLevelHasAName) {
    const auto localization = make<Localization>();
    localization->parseCSV("SW55,Diesel");
    const auto eraLevel = read<EraLevelDefinition>({{"level", 1}});
    EXPECT_EQ(eraLevel->soundConfig(), nullptr);
    // The name joins a word for level 5 with the localized text for era 82. A level without a
    // word, such as 7, throws instead of giving a partial name.
    EXPECT_EQ(read<EraLevelDefinition>({{"era_id", 82}, {"level", 5}})->getLocalizedName(localization), "Epic Diesel");
    EXPECT_THAT([] { EraLevelDefinition::getLevelLocalizedNameStatic(7); },
                ThrowsMessage<Exception>(StrEq("Unknown era level: 7")));
}

TEST_F(Records, EachKindOfBuildableReadsOnlyItsOwnColumns) {
    const TestDefinitions::Row row{
        {"width", 5}, {"pivot_x", 60}, {"offset_x", 10}, {"content_width", 3}, {"sell_price", 12.5}};
    const auto facts = [](const BuildableDefinition* buildable) {
        return std::tuple(buildable->pivotAndOffsetX(), buildable->contentWidth(), buildable->sellPrice());
    };
    // The three classes read the same row differently. Only the blocker adds offset_x, 48 + 10 =
    // 58. The decoration ignores content_width, and only the building takes sell_price; the others
    // answer with -1 and 0.
    EXPECT_THAT(facts(read<BuildingDefinition>(row)), FieldsAre(48, 3, 12.5));
    EXPECT_THAT(facts(read<DecorationDefinition>(row)), FieldsAre(48, 0, -1));
    EXPECT_THAT(facts(read<BlockerDefinition>(row)), FieldsAre(58, 3, 0));
}

TEST_F(Records, TheRegistriesNameABuildableByTypeAndId) {
    // Registry ids are the type id, an underscore and the record id. The decoration with the same
    // number must not count for building 12.
    definitions.add("animated_object_registry", {{"id", "building_12"}});
    definitions.add("high_resolution_object_registry", {{"id", "decoration_12"}});
    const auto building = read<BuildingDefinition>({{"id", 12}});
    EXPECT_TRUE(building->hasAnimation());
    EXPECT_FALSE(building->useHighResolution());
}

TEST_F(Records, AMissingColumnIsNotReadFromTheId) {
    // The table has only the id column, so a getter that read the wrong cell would show 12 or true
    // here instead of its fallback.
    const auto building = loadDefinitions("building:id~12")->get<BuildingDefinition>("12");
    EXPECT_FALSE(building->hasSpecialAbility());
    EXPECT_EQ(building->themeId(), std::nullopt);
    EXPECT_EQ(building->generatingPeoplePerHour(), -1);
}

TEST_F(Records, AnExtensionsLevelsEndAtTheFirstGap) {
    // Levels are found by number, not by their order in the JSON. Counting goes 1, 2 and stops at
    // the missing 3, so level 4 cannot be reached although it is listed.
    const auto extension = read<ExtensionDefinition2>(
        {{"affecting", R"(["theme"])"},
         {"levels", R"({"2":{"value":20},"1":{"value":"10","_old_extension_id":71},"4":{"value":40}})"}});
    EXPECT_EQ(extension->numLevels(), 2);
    // Without an argument the value is that of level 1. Numbers and texts both come back as text,
    // and level 0 has no value.
    EXPECT_EQ(extension->getValue(), "10");
    EXPECT_EQ(extension->getValue(2), "20");
    EXPECT_EQ(extension->getValue(0), std::nullopt);
    EXPECT_EQ(extension->getValue(4), std::nullopt);
    // There is one entry for each counted level, empty where a level names no old id, so positions
    // still match levels.
    EXPECT_THAT(extension->getOldExtensionsIds(), ElementsAre("71", ""));
    EXPECT_TRUE(extension->isVisualStationExtension());
    EXPECT_EQ(extension->getFilterData("object_type"), Value("extension"));
}

TEST_F(Records, ADestinationFollowsTheTrainSpeedAndNeedsAWindowToBeSeasonal) {
    const auto destination = read<DestinationDefinition>({{"time", 7}, {"start_time", 100}, {"end_time", 101}});
    // The speed is applied on each call, not while the record is read: 7 / 2 = 3.5 is cut to 3.
    GameSettingValues::TRAIN_SPEED = 2;
    EXPECT_EQ(destination->time(), 3);
    EXPECT_TRUE(destination->isSeasonal());
    // An end alone makes no window; an empty start_time leaves the destination out of season
    // handling.
    EXPECT_FALSE(read<DestinationDefinition>({{"start_time", ""}, {"end_time", 101}})->isSeasonal());
}

TEST_F(Records, AQuestParsesItsListsOnceAndConvertsOldEras) {
    const auto quest = read<QuestDefinition>(
        {{"objective",
          R"([{"object_def_type":"locomotive_era","object_def_id":4,"price":"1,,2"},{"object_def_type":"locomotive_era","object_def_id":"0"}])"},
         {"reward", R"([{"x":3.9,"y":"12"}])"}});
    const auto objectives = quest->objectives();
    EXPECT_EQ(quest->objectives(), objectives);
    // The old type locomotive_era is translated, and its old number 4 becomes era 144 with _1
    // appended.
    EXPECT_EQ(objectives.at(0)->objectDefinitionType(), "era_level_configuration");
    EXPECT_EQ(objectives.at(0)->objectDefinitionId(), "144_1");
    // An empty place between commas is kept, so positions in the list stay true, while a missing
    // price gives an empty list.
    EXPECT_THAT(objectives.at(0)->prices(), ElementsAre("1", "", "2"));
    EXPECT_THAT(objectives.at(1)->prices(), IsEmpty());
    // The id is converted only when asked for, so the list with the old number 0 could still be
    // read above. That number has no era to convert to and throws.
    EXPECT_THAT([&] { objectives.at(1)->objectDefinitionId(); },
                ThrowsMessage<Exception>(StrEq("QuestDefinitionObjective.convertOldObjectId: 0")));
    // Fractions are cut, 3.9 to 3, and numbers written as text are accepted.
    EXPECT_EQ(quest->rewards().at(0)->x(), 3);
    EXPECT_EQ(quest->rewards().at(0)->y(), 12);
}

TEST_F(Records, AQuestWithBrokenObjectivesNeverPassesForOneWithNone) {
    const auto quest = read<QuestDefinition>({{"objective", "[{"}});
    EXPECT_THROW(quest->objectives(), JsonException);
    // Asked twice on purpose: a failed first parse must not leave an empty list behind for the
    // second call to return. The rewards have their own column and stay readable.
    EXPECT_THROW(quest->objectives(), JsonException);
    EXPECT_THAT(quest->rewards(), IsEmpty());
}

TEST_F(Records, AConfigurationEntryReadsTheChosenAlternative) {
    // The text under b is itself JSON and is parsed when read as an object. A missing alternative
    // gives NaN as a number and null as an object.
    const auto entry = read<GameConfigurationDefinition>({{"values", R"({"value":1.5,"b":"{\"81\":30}"})"}});
    EXPECT_EQ(entry->getValueNumber("value"), 1.5);
    EXPECT_EQ(entry->getValueObject("b")["81"], Value(30));
    EXPECT_THAT(entry->getValueNumber("c"), IsNan());
    EXPECT_TRUE(entry->getValueObject("c").isNull());
}

TEST_F(Records, SoundsRoundMusicTimesButCutDelays) {
    const auto theme = read<ThemeDefinition>(
        {{"sound_config",
          R"({"music":{"fade_in_time":2.5,"fade_out_time":3.5},"fx":[{"delay":2.7}],"fx_construct":{"content_name":"saw"}})"}});
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. The delay is cut to whole seconds
    // before it becomes milliseconds, so 2.7 gives 2000 and not 2700.
    EXPECT_EQ(theme->soundConfig()->musicData()->fadeInTimeSc(), 2);
    EXPECT_EQ(theme->soundConfig()->musicData()->fadeOutTimeSc(), 4);
    EXPECT_EQ(theme->soundConfig()->soundEffects().at(0)->delayMs(), 2000);
    EXPECT_EQ(theme->constructSound(), "saw");

    // An empty cell still yields a sound configuration with music data and an empty effects list,
    // unlike the era level above, whose missing column gives null.
    const auto silent = read<ThemeDefinition>({{"sound_config", ""}});
    EXPECT_EQ(silent->soundConfig()->musicData()->contentName(), std::nullopt);
    EXPECT_THAT(silent->soundConfig()->soundEffects(), IsEmpty());
    EXPECT_EQ(silent->constructSound(), "");
}

TEST_F(Records, SmallRecordsDeriveTheirValues) {
    // The id comes from country_iso and not from the id column.
    EXPECT_EQ(read<LocationDefinition>({{"id", 1}, {"country_iso", "DE"}})->id(), "DE");
    EXPECT_FALSE(read<TodoGroupDefinition>({{"type", 2}})->isThrowable());
    EXPECT_TRUE(read<TodoGroupDefinition>({{"type", ""}})->isThrowable());
    // The ratio counts only for event materials; for others it reads as 0 whatever the column
    // says.
    EXPECT_EQ(read<MaterialDefinition>({{"is_event", 0}, {"compensation_ratio", 2}})->compensationRatio(), 0);
    EXPECT_EQ(read<MaterialDefinition>({{"is_event", 1}, {"compensation_ratio", 2}})->compensationRatio(), 2);
}

TEST_F(Records, AnAchievementsCategoryMakesItSeasonal) {
    definitions.add("achievement_group", {{"id", 7}});
    // Both columns matter: category 1 is seasonal with subcategory 1 or 2 but not 3, and only the
    // pair 1 and 2 is a leader board. Subcategory 2 means neither under category 2.
    const std::tuple<int, int, bool, bool> cases[] = {
        {1, 1, true, false}, {1, 2, true, true}, {1, 3, false, false}, {2, 2, false, false}};
    for (const auto& [category, subcategory, isSeasonal, isLeaderBoard] : cases) {
        const auto level = read<AchievementDefinition>(
            {{"achievement_group_id", 7}, {"category_id", category}, {"subcategory_id", subcategory}});
        EXPECT_EQ(level->isSeasonal(), isSeasonal);
        EXPECT_EQ(level->isLeaderBoard(), isLeaderBoard);
    }
}

} // namespace
} // namespace duzeva::game
