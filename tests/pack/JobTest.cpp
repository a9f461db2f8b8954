/*
 * Runs the content tool's steps on a small source tree in a temporary folder and checks what they
 * produce or which fault they name. The fixture lays down two interface packages; a test adds or
 * overwrites source files, makes a Job over the folder, runs a step and reads the output, cache or
 * returned table back, often through the client's own readers. Where a step needs texts, a
 * calendar or definitions, the test sets those first. The last tests pack pictures into an atlas
 * in memory and need no folder.
 */
#include "pack/Job.h"

#include "core/data/BytesReader.h"
#include "core/data/Compression.h"
#include "core/data/PngTools.h"
#include "core/resources/storage/CsvSource.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/formats/DatFile.h"
#include "pack/Atlas.h"
#include "pack/Buildables.h"
#include "pack/Definitions.h"
#include "pack/Source.h"
#include "pack/Svg.h"
#include "pack/Themes.h"
#include "pack/UIPackages.h"
#include "runtime/Json.h"
#include "support/core/RecordedLog.h"
#include "ui/pkg/UIPackageFiles.h"

#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string square(const std::string& colour, const std::string& attributes = "") {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" {}>)"
                       R"(<rect width="16" height="16" fill="{}"/></svg>)",
                       attributes, colour);
}

// Package a names the picture panel and package b names lamp, so a test can change one picture and
// see which archive follows. The constructor's body can use folder, declared at the end, because
// members are initialised before it runs.
class Packing : public testing::Test {
protected:
    Packing() {
        write("views/packages.json", R"({"pictures": ["ui"],
            "fonts": [{"face": "Arial", "file": "OpenSans-Regular.ttf", "sizes": [12]}],
            "packages": {"a.zip": {"device": "phone", "views": ["a"]}, "b.zip": {"device": "phone", "views": ["b"]}}})");
        write("views/metadata/phone.xml", "<config/>");
        write("views/a/main.xml", R"xml(<View> <Image skin="@Texture('panel')"/></View>)xml");
        write("views/b/main.xml", R"xml(<View> <Image skin="@Texture('lamp')"/></View>)xml");
        write("ui/panel.svg", square("red", R"(data-slice="1 2 3 4")"));
        write("ui/lamp.svg", square("yellow"));
    }

    ~Packing() override { fs::remove_all(folder); }

    // Creates the parent folders first, as a file stream does not, and replaces a file that is
    // already there; tests rely on that to put one case after another in the same file.
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }

    // The cache sits in the fixture's folder and is saved at the end, so a later call in the same
    // test finds what an earlier one saved.
    Job packUI(const std::string& toolVersion = "1") const {
        Job job{.source = folder, .cache = Cache(folder / "cache", toolVersion)};
        packUIPackages(job);
        job.cache.save();
        return job;
    }

    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-pack-{}", getpid());
};

TEST_F(Packing, APackageHoldsItsViewsAndOnlyThePicturesThatTheyName) {
    const std::string archive = packUI().output.packagedFiles().at("a.zip");
    ui::UIPackageFiles files(host::Bytes(archive.begin(), archive.end()));
    const auto textOf = [&](const char* path) {
        return std::string(host::viewAsText(files.getFileByName(path)->bytes));
    };
    // The view's plain Texture has become a Scale9Texture that carries the picture's data-slice,
    // with the last number moved to the front: 1 2 3 4 gives 4,1,2,3.
    EXPECT_THAT(textOf("model/main.xml"), HasSubstr("@Scale9Texture('panel',4,1,2,3)"));
    EXPECT_THAT(textOf("texture/atlas.xml"), testing::AllOf(HasSubstr("panel"), testing::Not(HasSubstr("lamp"))));
    EXPECT_THAT(textOf("font/font Arial 12.fnt"), HasSubstr(R"(<char id="65")"));
}

TEST_F(Packing, AFaultyDefinitionIsNamedWithItsFileAndLine) {
    write("definitions/material.jsonl", R"({"id": 1})");
    // Each case is a definition type, one row and part of the expected message. A price lists
    // material and amount by turns: 1,50,7,5 means 50 of material 1 and 5 of material 7, and it
    // fails for the 7, since material 1 alone exists. The characters ^ and ~ are refused because
    // the built table separates its cells with ^ and its rows with ~.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"package", R"({"id": 2, "material_def_id": 9})", R"(there is no material "9")"},
        {"gift", R"({"id": 2, "object_def_type": "wagon", "object_def_id": 1})", R"(there is no wagon "1")"},
        {"price", R"({"id": 2, "price": "1,50,7,5"})", R"(there is no material "7")"},
        {"flag", R"({"id": 2, "picture": "jolly"})", "there is no picture buildables/flags/jolly.svg"},
        {"balloon", R"({"id": 2, "content_id": "red,basket"})", "there is no picture balloons/balloon_red.svg"},
        {"chest", R"({"id": 2, "name_loca_key": "NAME"})", R"(there is no text "NAME")"},
        {"chest", R"({"id": 2, "content_id": "a^b"})", R"("content_id" holds a ^)"},
        {"chest", R"({"id": 2, "content~id": "a"})", R"("content~id" holds a ^, a ~)"},
        {"chest", "[2]", "a row is one JSON object"},
        {"animated_object_registry", R"({"id": "building_9"})", R"(there is no building "9")"},
        {"animated_object_registry", R"({"id": "wagon_1"})", R"("wagon_1" is not TYPE_ID of a building)"},
        {"high_resolution_object_registry", R"({"id": "building_0"})", R"(there is no building "0")"},
        {"high_resolution_object_registry", R"({"id": "hotel"})", R"("hotel" is not TYPE_ID of a building)"},
        {"chest", R"({"lifetime": 3})", "the row has no id"},
        {"quest",
         R"({"id": 2, "objective": [{"id": "1", "action": "have", "object_def_type": "material", )"
         R"("object_def_id": "1", "object_additional_info": "", "amount": 5}], "reward": []})",
         R"("have" is no action of "objective")"},
        {"quest",
         R"({"id": 2, "objective": [{"id": "1", "action": "get", "object_def_type": "material", )"
         R"("object_def_id": "9", "object_additional_info": "", "amount": 5}], "reward": []})",
         R"(there is no material "9")"},
        {"quest",
         R"({"id": 2, "objective": [{"id": "1", "action": "remove", "object_def_type": "wagon", )"
         R"("object_def_id": "", "object_additional_info": "", "amount": 1}], "reward": []})",
         R"(an objective for any "wagon" needs an id, as that kind has no icon)"},
        {"quest", R"({"id": 2, "objective": [], "reward": [{"id": "1", "context": "player"}]})",
         R"(an entry of "reward" has no "x")"},
        {"video_reward", R"({"id": "daily_gold"})", R"("daily_gold" is no placement of a video)"},
        {"game_setting", R"({"id": "x", "setting_value": {"object_def_type": "material", "object_def_id": "9"}})",
         R"(there is no material "9")"},
        {"extension2", R"({"id": 30, "levels": {"1": {"extension_level": 1, "name_loca_key": "SLOT"}}})",
         R"(there is no text "SLOT")"},
        {"theme", R"({"id": 2, "sound_config": {"music": {"content_name": "polka"}, "fx": []}})",
         R"(there is no sound "polka")"},
        {"contractor", R"({"id": 3, "season": "midsummer"})", R"(there is no season "midsummer")"},
        {"day_part", R"({"id": 2, "season": "midsummer"})", "a row of day_part has no times for a season to set"},
    };
    for (const auto& [type, row, message] : cases) {
        const std::string file = fmt::format("definitions/{}.jsonl", type);
        // A comment and an empty line come before the row, so the expected line number 3 shows
        // that both are counted although neither is a row.
        write(file, fmt::format("# A comment\n\n{}\n", row));
        const Job job{.source = folder, .cache = Cache(folder / "cache", "1")};
        EXPECT_THAT([&] { buildDefinitionsTable(job); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(fmt::format("{}:3: {}", file, message))));
        // Takes the faulty file away again; left in place, its fault could be the one reported for
        // the next case.
        fs::remove(folder / file);
    }
}

TEST_F(Packing, ARowsSeasonGoesToTheCalendarAndTheTableHoldsTheTimesOfItsFirstRun) {
    write("calendar.json", R"({"seasons": {"fair": {"every": "year", "from": "01-02 00:00", "to": "01-05 09:15"}}})");
    write("definitions/contractor.jsonl", R"({"id": 3, "name_loca_key": "FAIR", "season": "fair"})");
    write("texts/game/main.csv", "FAIR,The fair\n");
    Job job{.source = folder, .cache = Cache(folder / "cache", "1")};
    job.gameTexts = readTexts(folder / "texts/game");
    devserver::Calendar calendar = readSeasons(job);
    // The times are seconds since the start of 1970. 01-02 00:00 is one day in, 86400; 01-05 09:15
    // is four days, 345600, plus 9 hours, 32400, plus 15 minutes, 900, which makes 378900. The
    // season itself is not a column: it gives way to start_time and end_time, and the columns
    // stand in alphabetical order.
    EXPECT_THAT(buildDefinitionsTable(job, calendar),
                HasSubstr("contractor:end_time^id^name_loca_key^start_time~378900^3^FAIR^86400~"));
    ASSERT_EQ(calendar.datedRows().size(), 1);
    EXPECT_EQ(toJson(calendar.toValue()["dated"]),
              R"([{"type":"contractor","row":0,"season":"fair","start":"start_time","end":"end_time"}])");

    write("calendar.json", R"({"seasons": {"fair": {"every": "year", "from": "01-02 00:00", "to": "31 00:00"}}})");
    EXPECT_THAT([&] { readSeasons(job); },
                testing::ThrowsMessage<ContentError>(HasSubstr("the season \"fair\": \"31 00:00\" is no moment")));
}

TEST_F(Packing, EveryLocomotiveAndOpenDestinationNeedsATrainThatTheConstructionYardCanBuild) {
    const char* part = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -10 40 10"><g id="body">
        <rect x="0" y="-10" width="40" height="10" fill="#7A62B8"/></g></svg>)";
    write("trains/locomotives/pod.svg", part);
    write("trains/wagons/car.svg", part);
    write("definitions/material.jsonl", "{\"id\": 5}\n{\"id\": 13, \"is_hyperloop\": true}");
    write("definitions/era_level_configuration.jsonl", R"({"era_id": "81", "level": 1}
{"era_id": "581", "level": 1})");
    const std::string hyperloop =
        R"({"id": 9, "picture": "pod", "era_id": 5, "locomotive_era_id": "581", "locomotive_era_level": 1})";
    const std::string steam =
        R"({"id": 1, "picture": "pod", "era_id": 1, "locomotive_era_id": "81", "locomotive_era_level": 1})";
    const auto wagon = [](int era, const char* type, int material) {
        return fmt::format(R"({{"id": 1, "picture": "car", "era_id": {}, "wagon_type": "{}", "material_id": {}}})", era,
                           type, material);
    };
    const auto destination = [](const char* era, const char* cargo) {
        const std::map<std::string, int> oldEras{{"81", 1}, {"144", 4}, {"581", 5}};
        return fmt::format(R"({{"id": 1, "era_id": {}, "locomotive_era_id": "{}", "train_wagons_type": "{}"}})",
                           oldEras.at(era), era, cargo);
    };
    // A locomotive, its wagon and a destination; the fault that the build names, or none.
    const std::tuple<std::string, std::string, std::string, const char*> cases[] = {
        {hyperloop, wagon(5, "passenger_and_mail", 5), destination("581", "cargo"),
         "locomotive.jsonl:1: the construction yard offers no wagon behind it: a hyperloop train takes cargo"},
        {hyperloop, wagon(5, "cargo", 5), destination("581", "cargo"), "locomotive.jsonl:1"},
        {hyperloop, wagon(1, "cargo", 13), destination("581", "cargo"), "locomotive.jsonl:1"},
        {steam, wagon(5, "cargo", 13), destination("81", "cargo"), "no wagon runs on its rails"},
        {steam, wagon(1, "cargo", 5), destination("81", "people"),
         "destination.jsonl:1: no train that a player can build goes there: it wants people trains of era 81"},
        {steam, wagon(1, "cargo", 5), destination("144", "cargo"), "destination.jsonl:1"},
        {hyperloop, wagon(5, "cargo", 13), destination("581", "cargo"), nullptr},
        {steam, wagon(1, "passenger_and_mail", 5), destination("81", "people"), nullptr},
    };
    // The hyperloop train builds with a cargo wagon of era 5 in material 13, and fails when the
    // wagon is for passengers, in material 5 or of era 1. The steam train needs a wagon of its own
    // era, and its destination must match that era and the cargo: a passenger_and_mail wagon
    // serves a people destination, a cargo wagon does not. A null message marks the sets that must
    // build.
    for (const auto& [locomotive, car, place, message] : cases) {
        write("definitions/locomotive.jsonl", locomotive);
        write("definitions/wagon.jsonl", car);
        write("definitions/destination.jsonl", place);
        const Job job{.source = folder, .cache = Cache(folder / "cache", "1")};
        if (message) {
            EXPECT_THAT([&] { buildDefinitionsTable(job); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)))
                << locomotive << " " << car << " " << place;
        } else {
            EXPECT_NO_THROW(buildDefinitionsTable(job)) << locomotive << " " << car << " " << place;
        }
    }
}

TEST_F(Packing, TheSampleDefinitionsLinkWithoutAWarningAndTakeTheirSizesFromThePictures) {
    Job job{.source = SOURCE_CONTENT, .cache = Cache(folder / "cache", "1")};
    job.gameTexts = readTexts(job.source / "texts/game");
    const std::string table = buildDefinitionsTable(job);
    // The table gives one line to a definition type, so counting line breaks counts types,
    // whatever number of rows a type has.
    EXPECT_EQ(std::ranges::count(table, '\n'), 55) << "Every type of definition needs a row";

    core::RecordedLog log;
    const Ref definitions = game::loadDefinitions(table);
    EXPECT_THAT(log.takeMessages(), testing::IsEmpty());
    EXPECT_EQ(definitions->get<game::LocomotiveDefinition>("1")->width(), 100);
    EXPECT_EQ(definitions->get<game::BuildingDefinition>("1")->contentWidth(), 22);
}

TEST_F(Packing, ABuildingIsDimmedAtNightButForItsLampsAndIsTouchedWhereItIsOpaque) {
    for (const std::string type : {"decoration", "flag", "blocker"}) {
        write("definitions/" + type + ".jsonl", "");
    }
    write("definitions/building.jsonl", R"({"id": 7, "picture": "hut"})");
    write("buildables/buildings/hut.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -4 11 4">
        <g id="body"><rect x="2" y="-2" width="9" height="2" fill="#C8C8C8"/></g>
        <g class="night" display="none"><rect x="9" y="-2" width="2" height="2" fill="#FFD977"/></g></svg>)");
    Job job{.source = folder, .cache = Cache(folder / "cache", "1")};
    packBuildables(job);
    const auto served = [&](const char* id) { return host::viewAsBytes(job.output.served(FileList::Content).at(id)); };

    // The view box is 11 by 4 with its top at -4, so y -2 is pixel row 2. The body fills columns 2
    // to 10 of rows 2 and 3, and the lamp columns 9 and 10 of the same rows. Pixel 10,3 shows the
    // body by day, because the lamp's group is not displayed then.
    EXPECT_EQ(host::Image::decode(served("b/7.png")).at(10, 3), (host::Pixel{200, 200, 200, 255}));
    const host::Image night = host::Image::decode(served("b/7_night.png"));
    // Night takes the body's 200 to 90, 100 and 140, that is by 0.45, 0.5 and 0.7, while the lamp
    // keeps its own colour undimmed.
    EXPECT_EQ(night.at(3, 3), (host::Pixel{90, 100, 140, 255}));
    EXPECT_EQ(night.at(10, 3), (host::Pixel{0xFF, 0xD9, 0x77, 255}));

    const auto mask = core::PngTools::getGrayPixelData(served("b/map/7.png"));
    // The mask is 1 where the day picture is opaque: 2,2 is the body's corner, 1,2 lies just left
    // of it and 10,1 just above it.
    EXPECT_EQ(mask->getPixel(10, 3), 1);
    EXPECT_EQ(mask->getPixel(2, 2), 1);
    EXPECT_EQ(mask->getPixel(1, 2), 0);
    EXPECT_EQ(mask->getPixel(10, 1), 0);
}

TEST_F(Packing, ALargeBuildableIsDrawnAtTwiceItsSizeWhereTheClientAsksForIt) {
    for (const std::string type : {"building", "decoration", "flag"}) {
        write("definitions/" + type + ".jsonl", "");
    }
    write("definitions/blocker.jsonl", "{\"id\": 1, \"picture\": \"rock\"}\n{\"id\": 2, \"picture\": \"rock\"}");
    write("buildables/blockers/rock.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -4 10 4">
        <g id="body"><rect y="-4" width="10" height="4" fill="#808080"/></g></svg>)");
    Job job{.source = folder, .cache = Cache(folder / "cache", "1")};
    // The registry names blocker_2 alone. Both blockers share one picture, so the large copy of 2
    // and the absence of one for 1 come from this row, which has to be in the job before
    // packBuildables runs.
    job.definitions = game::loadDefinitions("high_resolution_object_registry:id~blocker_2~\n");
    packBuildables(job);
    const auto& served = job.output.served(FileList::Content);

    EXPECT_FALSE(served.contains("o/p/pr/1.png"));
    for (const char* id : {"o/p/pr/2.png", "o/p/pr/2_night.png"}) {
        ASSERT_TRUE(served.contains(id)) << id;
        const host::Image large = host::Image::decode(host::viewAsBytes(served.at(id)));
        EXPECT_EQ(large.width(), 20);
        EXPECT_EQ(large.height(), 8);
    }
}

TEST_F(Packing, TwoBuildsAgreeAndAChangedPictureRebuildsOnlyWhatUsesIt) {
    // The first run uses another tool version than the second, and the third repeats the second
    // with its cache in place. Equal output shows that neither the version nor the saved cache
    // changes a byte.
    const Files first = packUI("0").output.packagedFiles();
    EXPECT_EQ(packUI().output.packagedFiles(), first);
    EXPECT_EQ(packUI().output.packagedFiles(), first);

    write("ui/lamp.svg", square("green"));
    const Job changed = packUI();
    // ElementsAre fixes the whole list and its order, so another step that ran again would fail
    // the test. Archive a stays the same byte for byte, as its view names panel and not lamp.
    EXPECT_THAT(changed.cache.rebuilt(), testing::ElementsAre("UI atlas", "views made"));
    EXPECT_EQ(changed.output.packagedFiles().at("a.zip"), first.at("a.zip"));
    EXPECT_NE(changed.output.packagedFiles().at("b.zip"), first.at("b.zip"));
}

TEST_F(Packing, AFaultNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<View>\n<Image skin=\"@Texture('lantern')\"/></View>", "main.xml:2: there is no picture \"lantern\""},
        {"<View>\n\n<Label text=\"${GREETING}\"/></View>", "main.xml:3: there is no text \"GREETING\""},
        {"<View>\n<Lantern/></View>", "main.xml:2: the view cannot be made: Missing descriptor factory for: Lantern"},
        {"<View>\n<Label glow=\"3\"/></View>", "main.xml:2: the view cannot be made: Attribute not in property map"},
        {"<View>\n<Group id=\"g\">\n <Label/></Group><Group><Label/></Group></View>",
         "main.xml:3: the view cannot be made: Bad node type, unexpected Element"},
    };
    for (const auto& [view, message] : cases) {
        write("views/a/main.xml", view);
        EXPECT_THAT([&] { packUI(); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    write("texts/one.csv", "# Greetings\nHELLO,Hello, you\nHELLO,Again\n");
    EXPECT_THAT([&] { readTexts(folder / "texts"); }, testing::ThrowsMessage<ContentError>(HasSubstr("one.csv:3")));
}

TEST_F(Packing, AThemeNeedsOneTrainPlaneOneBackgroundPlaneAndARainOverlayThatIsAColour) {
    // The count goes by the beginning of the type: TrainPlaneFrgOffseted also begins with
    // TrainPlane, so the second case has two of them, while the first has none and the third lacks
    // a BackgroundPlane.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<plane type="BackgroundPlane" distance="1"/>)", R"(begins with "TrainPlane")"},
        {R"(<plane type="TrainPlane" distance="1"/><plane type="TrainPlaneFrgOffseted" distance="1"/>)",
         R"(begins with "TrainPlane")"},
        {R"(<plane type="TrainPlane" distance="1"/>)", R"(begins with "BackgroundPlane")"},
    };
    for (const auto& [planes, message] : cases) {
        write("themes/station.xml", fmt::format("<!-- A station -->\n<theme id=\"1\">{}</theme>\n", planes));
        EXPECT_THAT([&] { themeContainerOf(folder, Source::read(folder / "themes/station.xml"), true); },
                    testing::ThrowsMessage<ContentError>(
                        HasSubstr(fmt::format("station.xml:2: a theme has one plane of a type that {}", message))));
    }
    // This theme lacks a background plane too, yet the overlay is the fault reported, so the
    // overlay is checked before a missing plane is.
    write("themes/station.xml", R"(<theme rain-overlay="dusk"><plane type="TrainPlane" distance="1"/></theme>)");
    EXPECT_THAT([&] { themeContainerOf(folder, Source::read(folder / "themes/station.xml"), true); },
                testing::ThrowsMessage<ContentError>(HasSubstr("station.xml:1: a rain overlay is a colour")));
}

TEST_F(Packing, AWideMostlyClearPictureIsDrawnInPiecesThatChangeWhatTheWholeChangedAndHoldLess) {
    // 900 by 100 scene units, so 1800 by 200 pixels: a ridge on its right, sky above it and to its left.
    write("themes/scenery/ridge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -100 900 100">)"
                                      R"(<path d="M500 0 L700 -90 L900 0 Z" fill="#5A8A6A"/></svg>)");
    write("themes/station.xml", R"(<theme><plane type="TrainPlane" distance="1"/>)"
                                R"(<plane type="BackgroundPlane" distance="1"/>)"
                                R"(<plane type="ScreenPlane" distance="50"><strip picture="ridge"/></plane></theme>)");
    const std::string built = themeContainerOf(folder, Source::read(folder / "themes/station.xml"), true);
    const auto container = game::DatFile::loadFromBytes(make<core::ByteArray>(host::Bytes(built.begin(), built.end())));
    const host::Image atlas = host::Image::decode(container->requireFile("scenery.png")->bytes);
    std::map<int, Atlas::Region> regions;
    core::BytesReader table(container->requireFile("scenery.btf")->bytes, core::Endian::Big);
    table.readUnsignedInt();
    table.readShort();
    table.readShort();
    for (int left = table.readShort(); left > 0; --left) {
        const int index = table.readShort();
        // A braced list evaluates its reads from left to right, so the shorts land in the region's
        // fields in the order of the file; the byte after them is read to reach the next region.
        regions[index] = {table.readShort(), table.readShort(), table.readShort(), table.readShort()};
        table.readUnsignedByte();
    }
    const std::string config(host::viewAsText(container->requireFile("config.xml")->bytes));
    // Skips the four characters of the tag itself; stoi then reads the digits and stops at the
    // first character that is not one.
    const std::size_t at = config.find("<dQ>") + 4;
    const auto queueOffset = static_cast<std::uint32_t>(std::stoi(config.substr(at)));

    const host::Image whole = rasterise(Source::read(folder / "themes/scenery/ridge.svg"), 2);
    // Adds a ring one pixel wide, so pixel x,y of the whole is found at x+1,y+1 here, and an index
    // of -1 still falls inside at 0.
    const host::Image margined = Atlas::withRepeatedEdge(whole);
    ASSERT_EQ(whole.width(), 1800);
    // At least a quarter must be saved: the whole has 360000 pixels, so the atlas has to stay
    // under 270000.
    EXPECT_LT(static_cast<long long>(atlas.width()) * atlas.height(),
              static_cast<long long>(whole.width()) * whole.height() * 3 / 4);

    // The strip's first copy starts 200 units left of the world; each piece goes where its pixels lay in the whole.
    std::vector<int> drawnBy(static_cast<std::size_t>(whole.width() * whole.height()), -1);
    core::BytesReader queue(container->requireFile("scenery.bin")->bytes, core::Endian::Big);
    queue.setPosition(queueOffset);
    // The length counts its own four bytes, so it is added to the offset where the length begins,
    // not to the position after it.
    const std::uint32_t end = queueOffset + queue.readUnsignedInt();
    int pieces = 0;
    while (queue.position() < end) {
        const int index = queue.readInt();
        const double x = queue.readFloat();
        const double y = queue.readFloat();
        const double width = queue.readFloat();
        const double height = queue.readFloat();
        // The strip is 900 units wide and its first copy covers -200 to 700, so a piece from 700
        // on belongs to a repetition. The skip comes after the five reads, as the next entry
        // starts behind them.
        if (x >= 700) {
            continue;
        }
        ++pieces;
        ASSERT_TRUE(regions.contains(index));
        const Atlas::Region& region = regions.at(index);
        // Turns scene units into pixels of the whole: a piece at x 300 has its left edge at (300 +
        // 200) * 2 = 1000, and y -100 is row 0.
        const int left = static_cast<int>((x + 200) * 2);
        const int top = static_cast<int>((y + 100) * 2);
        ASSERT_EQ(region.width, width * 2);
        ASSERT_EQ(region.height, height * 2);
        // Runs one pixel past each side to take in the ring. Where a piece was cut out of the
        // middle, that ring must be the whole's neighbouring pixels, not the piece's own edge
        // repeated, or filtering would show a seam at the cut.
        for (int row = -1; row <= region.height; ++row) {
            for (int column = -1; column <= region.width; ++column) {
                // Its ring as well holds what lay around it.
                ASSERT_EQ(atlas.at(region.x + column, region.y + row), margined.at(left + column + 1, top + row + 1))
                    << "piece " << index << " at " << column << "," << row;
                if (row >= 0 && column >= 0 && row < region.height && column < region.width) {
                    int& drawer = drawnBy[static_cast<std::size_t>((top + row) * whole.width() + left + column)];
                    EXPECT_EQ(drawer, -1) << "two pieces draw " << left + column << "," << top + row;
                    drawer = index;
                }
            }
        }
    }
    EXPECT_GT(pieces, 1);
    // Filtering finds something of the whole in every pixel beside a visible one: a piece draws each of them.
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            bool nearVisible = false;
            for (int nearY = std::max(0, y - 1); nearY <= std::min(whole.height() - 1, y + 1); ++nearY) {
                for (int nearX = std::max(0, x - 1); nearX <= std::min(whole.width() - 1, x + 1); ++nearX) {
                    nearVisible = nearVisible || whole.at(nearX, nearY).alpha > 0;
                }
            }
            if (nearVisible) {
                // A pixel with nothing visible around it may stay at -1; leaving such pixels out
                // is what makes the atlas smaller.
                ASSERT_NE(drawnBy[static_cast<std::size_t>(y * whole.width() + x)], -1) << x << "," << y;
            }
        }
    }
}

TEST_F(Packing, WritingRemovesItsOwnStaleFilesButTouchesNoForeignFolder) {
    // The second write gives a list without old/a, which the first one wrote, so that file goes.
    // The ui folder was filled by the fixture, not by writeFolder; even an empty list throws there
    // and leaves lamp.svg in place.
    writeFolder(folder / "out", {{"old/a", "1"}});
    writeFolder(folder / "out", {{"b", "2"}});
    EXPECT_FALSE(fs::exists(folder / "out/old/a"));
    EXPECT_THROW(writeFolder(folder / "ui", {}), Exception);
    EXPECT_TRUE(fs::exists(folder / "ui/lamp.svg"));
}

TEST(Output, TheClientFindsTheCrcOfAContentFileWhoseIdHasUnderscores) {
    Output output;
    output.serve(FileList::Content, "train_1/day_picture.dat", "wheels");
    const Files served = output.servedFiles();
    // One file was served, so index 0 is the content list. From here the test goes the client's
    // way: core list, content list, then the file itself.
    const Value list = Source{.text = served.at("filelists/core.json")}.json()["files"].at(0);
    const auto source = make<core::CsvSource>(served.at("static/" + list["url"].asText()));
    const core::SourceRecord record = source->getData("train_1/day_picture.dat");
    EXPECT_EQ(served.at("static/" + record.sourceUrl.value()), "wheels");
    EXPECT_EQ(static_cast<std::uint32_t>(record.crc32), core::crc32Of(host::viewAsBytes("wheels")));
}

TEST(Atlas, NoPictureTouchesAnother) {
    std::map<std::string, host::Image> pictures;
    // The number becomes both the picture's name and its red value, so the check below can tell
    // from red alone whose pixel it reads. Sizes vary, too: picture 1 is 8 by 6.
    for (int i = 1; i <= 40; ++i) {
        pictures[std::to_string(i)] =
            host::Image(i * 7 % 23 + 1, i * 5 % 17 + 1, {static_cast<std::uint8_t>(i), 0, 0, 255});
    }
    const Atlas atlas = Atlas::pack(pictures);
    for (const auto& [name, region] : atlas.regions) {
        // From -1 to the size inclusive takes in a ring one pixel wide, which must repeat the
        // picture's own colour; a neighbour or a gap in it would give another red.
        for (int y = -1; y <= region.height; ++y) {
            for (int x = -1; x <= region.width; ++x) {
                ASSERT_EQ(atlas.image.at(region.x + x, region.y + y).red, std::stoi(name));
            }
        }
    }
}

TEST(Atlas, LeavesLittleRoomBetweenPicturesOfMixedSizes) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
    };
    std::vector<std::pair<int, int>> glyphs;
    for (int i = 0; i < 300; ++i) {
        glyphs.emplace_back(4 + i * 7 % 19, 10 + i * 3 % 13);
    }
    std::vector<std::pair<int, int>> screen{{1280, 720}, {619, 663}, {442, 472}, {427, 462}, {440, 190}};
    for (int i = 0; i < 30; ++i) {
        screen.emplace_back(48 + i % 3 * 16, 48 + i % 2 * 16);
    }
    const std::vector<Case> cases{
        {"one picture", {{30, 20}}},
        {"a font's glyphs", glyphs},
        {"a background, font pages and buttons", screen},
    };
    for (const Case& each : cases) {
        std::map<std::string, host::Image> pictures;
        double area = 0;
        for (std::size_t i = 0; i < each.sizes.size(); ++i) {
            const auto [width, height] = each.sizes[i];
            pictures[std::to_string(i)] = host::Image(width, height);
            // A picture takes up its size plus the ring on both sides: 30 by 20 needs 32 by 22, or
            // 704 pixels.
            area += (width + 2.0) * (height + 2.0);
        }
        const Atlas atlas = Atlas::pack(pictures);
        const double used = area / (static_cast<double>(atlas.image.width()) * atlas.image.height());
        // One picture must fill its atlas exactly, 704 of 704; mixed sizes may leave up to 15
        // percent unused.
        EXPECT_GE(used, each.sizes.size() == 1 ? 1.0 : 0.85) << each.what;
        for (const auto& [name, region] : atlas.regions) {
            EXPECT_GE(region.x, 1) << each.what;
            EXPECT_GE(region.y, 1) << each.what;
            EXPECT_LE(region.x + region.width + 1, atlas.image.width()) << each.what;
            EXPECT_LE(region.y + region.height + 1, atlas.image.height()) << each.what;
        }
    }
}

TEST(Atlas, PicturesWithAClearBorderTouchAndFilteringPastTheirEdgesFindOnlyClearPixels) {
    // Glyphs: visible inside, one clear pixel all round, as the fonts' are.
    std::map<std::string, host::Image> glyphs;
    long long area = 0;
    for (int i = 0; i < 120; ++i) {
        host::Image glyph(3 + i * 7 % 13, 4 + i * 5 % 11, {255, 255, 255, 0});
        for (int y = 1; y + 1 < glyph.height(); ++y) {
            for (int x = 1; x + 1 < glyph.width(); ++x) {
                glyph.at(x, y).alpha = 255;
            }
        }
        // Taken before the next line moves the glyph into the map, after which its size is no
        // longer to be relied on. No ring is added here, as the glyph brings its own border.
        area += static_cast<long long>(glyph.width()) * glyph.height();
        glyphs[std::to_string(i)] = std::move(glyph);
    }
    const Atlas touching = Atlas::pack(glyphs, Atlas::Edges::OwnClearBorder);
    const Atlas repeated = Atlas::pack(glyphs);
    const auto size = [](const Atlas& atlas) {
        return static_cast<long long>(atlas.image.width()) * atlas.image.height();
    };
    EXPECT_LT(size(touching), size(repeated) * 4 / 5);
    EXPECT_GE(static_cast<double>(area) / static_cast<double>(size(touching)), 0.85);
    for (const auto& [name, region] : touching.regions) {
        ASSERT_LE(region.x + region.width, touching.image.width()) << name;
        ASSERT_LE(region.y + region.height, touching.image.height()) << name;
        EXPECT_EQ(touching.image.at(region.x + 1, region.y + 1).alpha, 255) << name;
        // The ring that filtering reaches past the picture's edge, where the atlas has it.
        for (int y = region.y - 1; y <= region.y + region.height; ++y) {
            for (int x = region.x - 1; x <= region.x + region.width; ++x) {
                // A glyph at the atlas's edge has part of its ring outside the image; those
                // positions are skipped, as there is no pixel to read. The others belong to a
                // neighbour's border or to unused space, and both must be clear.
                const bool outside =
                    x < region.x || y < region.y || x >= region.x + region.width || y >= region.y + region.height;
                if (outside && x >= 0 && y >= 0 && x < touching.image.width() && y < touching.image.height()) {
                    EXPECT_EQ(touching.image.at(x, y).alpha, 0) << name << " at " << x << "," << y;
                }
            }
        }
    }

    // A single border pixel with an alpha of 1 breaks the promise of OwnClearBorder, and packing
    // throws instead of letting it bleed into a neighbour.
    glyphs["0"].at(0, 1).alpha = 1;
    EXPECT_THROW(Atlas::pack(glyphs, Atlas::Edges::OwnClearBorder), Exception);
}

} // namespace
} // namespace duzeva::pack
