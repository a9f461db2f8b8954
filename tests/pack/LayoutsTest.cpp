/*
 * Runs the packers for layouts, destination stations, contractor stations and levels, both on the
 * sample content and on small folders written under the temporary directory. Every test gets its
 * Job from sampleJob, which takes texts and definitions from the sample whatever folder is being
 * packed, so a test folder needs only the few files its packer reads. Successful packs are judged
 * by their served output, which is parsed or handed to the game's own structures. Broken content
 * is judged by the ContentError it throws, whose text must lead the content's author to the
 * mistake. Folders carry the process id and are removed at the end of the test.
 */
#include "pack/Layouts.h"

#include "pack/Levels.h"
#include "pack/Stations.h"

#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/ShopPrices.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/data/AchievementStructure.h"
#include "game/definitions/data/AnimationLocationStructure.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/definitions/filter/FiltersSet.h"
#include "pack/Definitions.h"
#include "pack/Source.h"
#include "runtime/Json.h"
#include "support/core/RecordedLog.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Two jobs are needed because definitions must be built from the sample content while the returned
// job points at the caller's source. Ids in a test's files therefore mean the sample's
// definitions: building 2 or wagon 99 is looked up there, not in the temporary folder.
Job sampleJob(const fs::path& source) {
    Job job{.source = source, .cache = Cache(testing::TempDir() + "duzeva-layouts-no-cache", "1")};
    // Texts come from the sample too, and are set before the definitions are built, since the
    // second job receives a copy of them.
    job.gameTexts = readTexts(fs::path(SOURCE_CONTENT) / "texts/game");
    Job sample{.source = SOURCE_CONTENT, .cache = Cache(testing::TempDir() + "duzeva-layouts-no-cache", "1")};
    sample.gameTexts = job.gameTexts;
    job.definitions = game::loadDefinitions(buildDefinitionsTable(sample));
    return job;
}

TEST(SampleLayouts, EachLoadsThroughTheClientsReaderWithoutAWarning) {
    Job job = sampleJob(SOURCE_CONTENT);
    packLayouts(job);
    const Files& served = job.output.served(FileList::Core);

    // The recorder is created after packing, so what it holds comes from the structures reading
    // the served files.
    core::RecordedLog log;
    const auto achievements = make<game::AchievementStructure>("achievement_player", served.at("achievement_player"));
    const auto sparkles = make<game::AnimationLocationStructure>("animation_location", served.at("animation_location"));
    const auto config = make<game::ClientConfigStructure>("client_config", served.at("client_config"));
    EXPECT_THAT(log.takeMessages(), testing::IsEmpty());
    EXPECT_EQ(achievements->getAchievementGroupsCollection(0, 1)->itemsId(), "1");
    EXPECT_TRUE(sparkles->getCollectionByImageId("gems-large"));
    EXPECT_EQ(config->materialFilter.getWagonId("5"), "wagons_cargo_wood");

    const auto shop = make<game::ShopStructure>("shop_player", served.at("shop_player"));
    // The result is dropped on purpose: reading the file is the test, and a complaint would show
    // up in the log check below.
    make<game::ShopStructure>("shop_contractor", served.at("shop_cont"));
    const auto yard = make<game::FiltersStructure>("storage_construction_yard", served.at("filter_cy"));
    make<game::FiltersStructure>("storage_player", served.at("filter_player"));
    make<game::FiltersStructure>("storage_contractor", served.at("filter_cont"));
    EXPECT_THAT(log.takeMessages(), testing::IsEmpty());

    // The screens open the shop at these, and the construction yard names its categories so.
    for (const std::string id : {"so", "locomotives_all", "locomotives_steam", "locomotives_hyperloop",
                                 "wagons_passandmail_all", "wagons_cargo_wood", "wagons_cargo_gravel"}) {
        // Comparing the id, rather than only finding something, also fails when the lookup answers
        // with a different collection.
        EXPECT_EQ(shop->getPricesCollectionById(id)->referenceId(), id);
    }
    for (const char* collection :
         {"building", "decoration", "flag", "special_offer", "locomotive", "wcargo", "wpassenger", "wxp"}) {
        EXPECT_TRUE(shop->getCollectionById(collection)) << collection;
    }
    // Each filter is tried on one definition it must accept and one it must refuse, so a filter
    // that lets everything through, or nothing, fails.
    const auto steam = yard->getFilterSetById("locomotives")->getFilterItem(1);
    EXPECT_TRUE(steam->matchDefinition(job.definitions->get<game::LocomotiveDefinition>("1")));
    EXPECT_FALSE(steam->matchDefinition(job.definitions->get<game::LocomotiveDefinition>("4")));
    const auto wood = yard->getFilterSetById("wagons_cargo")->getFilterItem(1);
    EXPECT_TRUE(wood->matchDefinition(job.definitions->get<game::WagonDefinition>("2")));
    EXPECT_FALSE(wood->matchDefinition(job.definitions->get<game::WagonDefinition>("3")));
}

TEST(Layouts, ATextPicturePriceOrListThatIsNotThereNamesTheLayoutAndLine) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-layouts-{}", getpid());
    fs::create_directories(folder / "layouts");
    fs::create_directories(folder / "ui");
    fs::create_directories(folder / "materials");
    // The one picture in the folder. It lets the case with "lamp" get past its icon, so that the
    // price 9999 is what gets reported, while "lantern" has no file.
    std::ofstream(folder / "ui/lamp.svg") << "<svg/>";
    Job job = sampleJob(folder);
    // The price 9999 is written as a number but reported as text, and "carriage" is looked up with
    // "player" in front of it in this layout. The last case hides its bad id inside nested lists,
    // so the check has to descend to find it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name_loca_key": "NO_SUCH_TEXT"})", R"(there is no text "NO_SUCH_TEXT")"},
        {R"({"icon": "lantern"})", R"(there is no picture "lantern")"},
        {R"({"icon": "lamp", "prices": ["1", 9999]})", R"(there is no price "9999")"},
        {R"({"prices_id": "carriage"})", R"(there is no shop_prices "playercarriage")"},
        {R"([{"sub": [{"items": "77"}]}])", R"(there is no achievement_structure2 "77")"},
    };
    for (const auto& [layout, message] : cases) {
        std::ofstream(folder / "layouts/shop_player.json") << "\n" << layout;
        EXPECT_THAT([&] { packLayouts(job); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(fmt::format("shop_player.json:2: {}", message))));
    }
    fs::remove_all(folder);
}

TEST(Layouts, AStationBuildableOutsideTheStationOnAnotherOrOfNoDefinitionNamesTheFileAndLine) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-stations-{}", getpid());
    fs::create_directories(folder / "stations");
    for (const char* place :
         {"village", "forest", "watermill", "harbour", "canyon", "mountain-pass", "capital", "lighthouse"}) {
        // Every station gets an empty file, which counts as a valid station with nothing on it, so
        // that the errors below can come only from the village.
        std::ofstream(folder / "stations" / (std::string(place) + ".jsonl")) << "";
    }
    Job job = sampleJob(folder);
    constexpr const char* COTTAGE = R"({"type": "building", "def_id": 2, "x": 10, "y": 1})";
    // Building 2 fits at x 10, y 1, as the last check shows, so x 115 and y 3 each break one bound
    // alone. In the overlap case the two start eight cells apart on the same row, so comparing
    // start positions would not find the clash: the cells they cover must be compared.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"type": "building", "def_id": 2, "x": 115, "y": 1})", "it stands outside the station"},
        {R"({"type": "building", "def_id": 2, "x": 10, "y": 3})", "it stands outside the station"},
        {fmt::format("{}\n{}", COTTAGE, R"({"type": "blocker", "def_id": 1, "x": 18, "y": 1})"),
         "village.jsonl:3: it stands on cells that another buildable takes"},
        {R"({"type": "decoration", "def_id": 77, "x": 1, "y": 1})", R"(there is no decoration "77")"},
        {R"({"type": "tunnel", "def_id": 1, "x": 1, "y": 1})", "a line is"},
    };
    for (const auto& [layout, message] : cases) {
        std::ofstream(folder / "stations/village.jsonl") << "# The village\n" << layout << "\n";
        EXPECT_THAT([&] { packDestinationStations(job); }, testing::ThrowsMessage<ContentError>(testing::AllOf(
                                                               HasSubstr("village.jsonl:"), HasSubstr(message))));
    }
    std::ofstream(folder / "stations/village.jsonl") << COTTAGE << "\n";
    // Both stand at x 10, y 1, with the decoration first. The last line has no newline, so a file
    // ending that way must be read as well.
    std::ofstream(folder / "stations/village.jsonl")
        << R"({"type": "decoration", "def_id": 1, "x": 10, "y": 1})" << "\n"
        << COTTAGE;
    EXPECT_NO_THROW(packDestinationStations(job)) << "A decoration takes no cells";
    fs::remove_all(folder);
}

TEST(Contractors, EachHasOneLineAndAStationThatIsCheckedAsADestinationsIs) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-contractors-{}", getpid());
    fs::create_directories(folder / "stations/contractors");
    for (const char* name : {"engineer", "harbourmaster", "winterfair", "timbermerchant", "stationmaster"}) {
        std::ofstream(folder / "stations/contractors" / (std::string(name) + ".jsonl")) << "";
    }
    Job job = sampleJob(folder);
    // Doubled braces are fmt's escape for literal ones. The extra text lands just before the
    // closing brace, so it must start with a comma, and a key it repeats comes after the first
    // one.
    const auto line = [](int id, std::string_view extra = "") {
        return fmt::format(R"({{"contractor_def_id": {}, "width": 40, "buildline_count": 2, "rail_count": 1, )"
                           R"("theme": "1", "day_part": "1", "weather": "1", "materials": {{"1": 10}}, )"
                           R"("storage_capacity": 5, "owned_extension": {{"81": 1}}{}}})",
                           id, extra);
    };
    const std::string others = line(1) + "\n" + line(2) + "\n" + line(3) + "\n" + line(5) + "\n";
    // In the last case "theme" appears twice, "1" and then "77", and the later value is the one
    // that must be checked.
    const std::pair<std::string, const char*> cases[] = {
        {others, "contractor 4 has no line"},
        {others + line(4) + "\n" + line(4), "contractors.jsonl:6: contractor 4 has a line already"},
        {others + line(9), R"(contractors.jsonl:5: there is no contractor "9")"},
        {others + line(4, R"(, "theme": "77")"), R"(there is no theme "77")"},
    };
    for (const auto& [lines, message] : cases) {
        std::ofstream(folder / "contractors.jsonl") << lines << "\n";
        EXPECT_THAT([&] { packContractorStations(job); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    // Contractor 4 now follows 5, so the lines need not be in order of id.
    std::ofstream(folder / "contractors.jsonl") << others << line(4) << "\n";
    // The station is 40 wide by its contractor's line, so x 38 itself is inside; the building is
    // refused because its width carries it past the edge. At x 4 below it fits.
    std::ofstream(folder / "stations/contractors/engineer.jsonl")
        << R"({"type": "building", "def_id": 2, "x": 38, "y": 1})" << "\n";
    EXPECT_THAT([&] { packContractorStations(job); },
                testing::ThrowsMessage<ContentError>(HasSubstr("engineer.jsonl:1: it stands outside the station")));
    std::ofstream(folder / "stations/contractors/engineer.jsonl")
        << R"({"type": "building", "def_id": 2, "x": 4, "y": 1, "cant_sell_and_move_at_contractor": true})" << "\n";
    packContractorStations(job);
    const Value contractors = parseJson(job.output.servedFiles().at("contractors.json"));
    // The type has become the key of the list, the building has gained an id, and def_id 2 is now
    // text, while x and y stay numbers and the contractor flag is carried over.
    EXPECT_EQ(toJson(contractors["1"]["station"]["building"]),
              R"([{"id":"1","def_id":"2","x":4,"y":1,"cant_sell_and_move_at_contractor":true}])");
    EXPECT_EQ(contractors["1"]["storage_capacity"], Value(5));
    fs::remove_all(folder);
}

TEST(Levels, TheSampleHasTwentyAndAGapFallingExperienceOrUnknownRewardNamesTheLine) {
    Job sample = sampleJob(SOURCE_CONTENT);
    packLevels(sample);
    const Value levels = parseJson(sample.output.servedFiles().at("levels.json"));
    EXPECT_EQ(levels.size(), 20u);

    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-levels-{}", getpid());
    fs::create_directories(folder);
    Job job = sampleJob(folder);
    constexpr const char* FIRST = R"({"level": 1, "xp_to_reach_next_level": 50, "rewards": []})";
    // The second case repeats the 50 of level 1, which shows that experience must rise strictly:
    // an equal value is refused like a lower one.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"level": 3, "xp_to_reach_next_level": 90, "rewards": []})", "this is level 2"},
        {R"({"level": 2, "xp_to_reach_next_level": 50, "rewards": []})", R"("xp_to_reach_next_level" must be above)"},
        {R"({"level": 2, "xp_to_reach_next_level": 90, "rewards": [{"object_def_type": "wagon", "object_def_id": "99", "amount": 1}]})",
         R"(there is no wagon "99")"},
        {R"({"level": 2, "xp_to_reach_next_level": 90, "rewards": [{"object_def_type": "whistle", "object_def_id": "1"}]})",
         R"(a reward needs an "amount")"},
    };
    for (const auto& [level, message] : cases) {
        // Opening the stream empties the file left by the previous case, so one job and one folder
        // serve them all.
        std::ofstream(folder / "levels.jsonl") << FIRST << "\n" << level << "\n";
        EXPECT_THAT([&] { packLevels(job); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(fmt::format("levels.jsonl:2: {}", message))));
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace duzeva::pack
