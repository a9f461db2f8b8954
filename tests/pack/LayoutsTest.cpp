#include "pack/Layouts.h"

#include "pack/Stations.h"

#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/data/AchievementStructure.h"
#include "game/definitions/data/AnimationLocationStructure.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "pack/Definitions.h"
#include "pack/Source.h"
#include "support/core/RecordedLog.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

Job sampleJob(const fs::path& source) {
    Job job{.source = source, .cache = Cache(testing::TempDir() + "duzeva-layouts-no-cache", "1")};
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

    core::RecordedLog log;
    const auto achievements = make<game::AchievementStructure>("achievement_player", served.at("achievement_player"));
    const auto sparkles = make<game::AnimationLocationStructure>("animation_location", served.at("animation_location"));
    const auto config = make<game::ClientConfigStructure>("client_config", served.at("client_config"));
    EXPECT_THAT(log.takeMessages(), testing::IsEmpty());
    EXPECT_EQ(achievements->getAchievementGroupsCollection(0, 1)->itemsId(), "1");
    EXPECT_TRUE(sparkles->getCollectionByImageId("gems-large"));
    EXPECT_EQ(config->materialFilter.getWagonId("5"), "wagons_cargo_wood");
    for (const char* layout : {"shop_player", "shop_cont", "filter_cy", "filter_cont", "filter_player"}) {
        EXPECT_TRUE(served.contains(layout)) << layout;
    }
}

TEST(Layouts, ATextPicturePriceOrListThatIsNotThereNamesTheLayoutAndLine) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-layouts-{}", getpid());
    fs::create_directories(folder / "layouts");
    fs::create_directories(folder / "ui");
    fs::create_directories(folder / "materials");
    std::ofstream(folder / "ui/lamp.svg") << "<svg/>";
    Job job = sampleJob(folder);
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
    for (const char* place : {"village", "forest", "harbour", "canyon", "mountain-pass", "capital"}) {
        std::ofstream(folder / "stations" / (std::string(place) + ".jsonl")) << "";
    }
    Job job = sampleJob(folder);
    constexpr const char* COTTAGE = R"({"type": "building", "def_id": 2, "x": 10, "y": 1})";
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
    std::ofstream(folder / "stations/village.jsonl")
        << R"({"type": "decoration", "def_id": 1, "x": 10, "y": 1})" << "\n"
        << COTTAGE;
    EXPECT_NO_THROW(packDestinationStations(job)) << "A decoration takes no cells";
    fs::remove_all(folder);
}

} // namespace
} // namespace duzeva::pack
