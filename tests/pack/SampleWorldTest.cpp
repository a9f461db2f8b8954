/*
 * Runs the game's own models on definitions, levels, stations and players made from the sample
 * content, so that a mistake in the content shows as a logged warning, a failed lookup or a wrong
 * count. The SampleWorld fixture builds the definitions table for each test; the test then adds
 * what else it needs, such as a client configuration or a player, before it starts the game.
 * Packing steps share one job and pass their results on through it. A few checks need no running
 * game and read the raw table, the theme files or the served configuration instead.
 */
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/ShopPrices.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/assembly/CYConditions.h"
#include "game/model/items/FiltersStructureCY.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/specialride/SpecialTrainRideModel.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "host/Random.h"
#include "pack/Definitions.h"
#include "pack/LateGame.h"
#include "pack/Levels.h"
#include "pack/Source.h"
#include "pack/Stations.h"
#include "runtime/Json.h"
#include "runtime/Text.h"
#include "runtime/Xml.h"
#include "support/core/RecordedLog.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace duzeva::game {
namespace {

/// The real game, on the sample world's definitions.
class SampleWorld : public testing::Test {
protected:
    // The texts go into the job before the table is built, as the job is all that the builder is
    // given. The members declared below are already initialised when this body runs.
    SampleWorld() {
        job.gameTexts = pack::readTexts(content / "texts/game");
        game.definitionsTable = pack::buildDefinitionsTable(job);
    }

    /// Packs the late-game player and readies the game to start as that player, at the moment its file was written.
    Value readyLateGamePlayer() {
        // Both packing steps get nothing but the job, so the definitions have to be in it first. A
        // test that calls this method can read job.definitions and job.levels afterwards, but must
        // still call start() itself.
        job.definitions = loadDefinitions(*game.definitionsTable);
        pack::packLevels(job);
        pack::packLateGamePlayer(job);
        // The player is taken from the packed output and not from a source file, so the test sees
        // what a client would be served. If the packing left the file out, at() throws and the
        // test fails here.
        const Value player = parseJson(job.output.servedFiles().at("players/late-game.json"));
        game.clientConfig = pack::Source::read(content / "layouts/client_config.json").text;
        game.initialData = player["sections"];
        // The file's moment is multiplied by 1000 on its way to the game's clock: an as_of of 5
        // starts the game at 5000. Starting at any other time would move the trips on or back from
        // where the file has them.
        game.startTime = player["as_of"].asDouble() * 1000;
        return player;
    }

    // This must stay declared before the job, whose initialiser reads it: members are initialised
    // in the order of their declaration.
    const std::filesystem::path content = SOURCE_CONTENT;
    pack::Job job{.source = content, .cache = pack::Cache(testing::TempDir() + "duzeva-no-cache", "1")};
    TestGame game;
};

TEST_F(SampleWorld, ANewPlayerStartsWithoutAWarningAndProfitsFromTheFirstTrip) {
    // The configuration and the player have to be set before start(), and the log is read straight
    // after it, so that the messages checked are those of the start alone.
    game.clientConfig = pack::Source::read(content / "layouts/client_config.json").text;
    game.initialData = pack::Source::read(content / "players/new.json").json()["sections"];
    game.start();
    EXPECT_THAT(game.log.takeMessages(), testing::IsEmpty());
    EXPECT_EQ(game.stations()->getStation(TestGame::MAIN_STATION)->getAllBuildings().size(), 3);

    const Ref trains = game.get<ITrainsModel>();
    const Ref passengers = trains->getLocalTrainByServerId("1");
    const Ref goods = trains->getLocalTrainByServerId("2");
    trains->sendLocalTrainToDestination(passengers->uid(), game.definition<DestinationDefinition>("111"), 60, 0);
    trains->sendLocalTrainToDestination(goods->uid(), game.definition<DestinationDefinition>("101"), 0, 0);
    // The gold that the passenger train brings must by itself exceed the tax of both dispatches,
    // because the goods train is checked for wood only. With taxes of 3 and 4, for example, a
    // profit of 7 gold would fail and 8 would pass.
    EXPECT_GT(passengers->calculateRealProfit()->getMaterialAmount(MaterialId::GOLD),
              passengers->dispatchTax() + goods->dispatchTax());
    EXPECT_GT(goods->calculateRealProfit()->getMaterialAmount(MaterialId::WOOD), 0);
}

TEST_F(SampleWorld, TheLateGamePlayerStartsWithoutAWarningOnItsLastLevelWithAFullStationAndTrainsOnEveryRail) {
    const Value player = readyLateGamePlayer();
    // The moment at which the file's trips stand as written.
    EXPECT_EQ(player["as_of"], Value(pack::LATE_GAME_MOMENT));
    game.start();
    EXPECT_THAT(game.log.takeMessages(), testing::IsEmpty());

    const Ref trains = game.get<ITrainsModel>();
    // The trains away are at their destinations, with their stay ahead, unless the trip is too short for one.
    int away = 0;
    // Trains without a destination are passed over here; the rail and slot counts further down
    // take them in.
    for (const Ref<TrainModel>& train : trains->getTrainsByType(TrainType::LOCAL)) {
        if (const auto destination = train->destinationDef()) {
            // The stay is the part of the trip between the arrival and departure fractions, in
            // milliseconds. With made-up fractions of 0.4 and 0.6, a trip of 300 seconds gives 300
            // * 1000 * 0.2 = 60000.
            const double stay = destination->time() * 1000.0 *
                                (TrainModel::PRC_IN_DESTINATION_DEPARTURE - TrainModel::PRC_IN_DESTINATION_ARRIVE);
            // The comparison is strict: a stay of exactly twice the minimum counts as too short.
            // Such a train must still be at its destination, but is expected to leave at once, and
            // does not add to the number away.
            const bool canWait = stay > 2 * TrainModel::MIN_VALID_TIME_IN_DESTINATION;
            EXPECT_EQ(train->state(), TrainState::LOCAL_IN_DESTINATION) << train->uid();
            EXPECT_EQ(train->willLeaveDestinationImmediately(game.serverTime()), !canWait) << train->uid();
            away += canWait ? 1 : 0;
        }
    }
    EXPECT_GE(away, 16);
    const std::size_t local = trains->getTrainsByType(TrainType::LOCAL).size();
    EXPECT_EQ(local + trains->getTrainsByType(TrainType::IT).size() + trains->getTrainsByType(TrainType::DEPOT).size(),
              200);
    // Every slot is taken, and no more.
    const Ref profile = game.player()->duzevaPlayer();
    EXPECT_EQ(trains->numSlotsOccupied(TrainType::LOCAL), profile->trainSlotsCountLocal());
    EXPECT_EQ(trains->numSlotsOccupied(TrainType::IT), profile->trainSlotsCountIt());
    EXPECT_EQ(trains->numSlotsOccupied(TrainType::DEPOT), profile->trainSlotsCountDepot());
    const Ref station = game.stations()->getStation(TestGame::MAIN_STATION);
    // Local trains are counted against the rails of all three kinds together, so a new kind of
    // rail would have to join this sum.
    EXPECT_EQ(trains->getTrainsOnStation(TrainType::LOCAL).size(),
              station->railCount() + station->maglevRailCount() + station->hyperloopRailCount());
    EXPECT_EQ(game.storage()->getStorage("player")->capacityUsed(), 2000);
    // Full: what is left of each line is narrower than the widest building.
    int widest = 0;
    for (const Ref<BuildingDefinition>& building : job.definitions->getAll<BuildingDefinition>()) {
        widest = std::max(widest, building->contentWidth());
    }
    // The check is on the total over all lines. If the widest building took 10 cells and there
    // were 6 lines, 59 unused cells would pass and 60 would fail.
    EXPECT_LT(station->unusedGridCount(), widest * station->buildlineCount());
    // Levels count from 1, so the last level has the same number as there are levels. The cast
    // gives the size the signed type in which the value is compared.
    EXPECT_EQ(player["sections"]["trains_player"]["level"], Value(static_cast<std::int64_t>(job.levels.size())));
    // It holds the licence of each era whose trains it runs.
    const Ref extensions = game.get<IExtensionsModel>()->getExtensionModel(ObjectType::PLAYER);
    for (const char* era : {"81", "82", "83", "144", "581"}) {
        EXPECT_TRUE(extensions->hasLocoEra(era, 1)) << era;
    }
}

TEST_F(SampleWorld, TheLateGamePlayersMuseumHoldsEveryLocomotiveThatItOwnsInEachHall) {
    readyLateGamePlayer();
    game.start();
    const Ref museum = game.get<MuseumModel>();
    const Ref stored = game.storage()->getStorage("player");
    int owned = 0;
    for (const Ref<LocomotiveDefinition>& locomotive : job.definitions->getAll<LocomotiveDefinition>()) {
        const Ref item = stored->getItem(ObjectType::LOCOMOTIVE, locomotive->id());
        // A locomotive is left out if the player has none in the storage or if the museum does not
        // show it. The count of the others guards the test: were every one left out, the loop
        // would check nothing and still pass.
        if (!item || !locomotive->isInMuseum()) {
            continue;
        }
        ++owned;
        EXPECT_TRUE(museum->hasLoco(locomotive)) << locomotive->id();
    }
    EXPECT_GT(owned, 0);
    for (const char* era : {"81", "82", "83", "144", "581"}) {
        // The collected locomotives of a hall are compared by number with all that it can show, so
        // equal sizes mean a complete hall. The loop above cannot tell this, as it looks only at
        // locomotives that the storage holds.
        EXPECT_EQ(museum->getLocomotives(era, MuseumModel::COLLECTED).size(),
                  museum->getLocomotives(era, MuseumModel::ALL).size())
            << era;
    }
    for (const Ref<MuseumStatisticsItem>& row : museum->getStatisticsItems()) {
        EXPECT_EQ(row->currentValue, row->maxValue) << row->descriptionLocaKey;
    }
}

TEST_F(SampleWorld, TheSpecialRideOfTheLateGamePlayerTakesTrainsOfEveryEraThatIsOnALongTrip) {
    readyLateGamePlayer();
    // The seeded source is installed before the game starts, so the draws behind the offers repeat
    // from run to run. With a different sequence on each run, the counts at the end of the test
    // could pass one time and fail the next.
    host::Installed<host::SeededRandom> random;
    game.start();
    const Ref model = cast<SpecialTrainRideModel>(game.get<ISpecialTrainRideModel>());
    model->allowSpecialTrainRide();
    // The late-game moment counts as the last dispatch, and nothing is offered within the quiet time after one.
    game.advance(30'000);

    // The configuration weighs each era of locomotive alike, so that the ride goes on any train whose trip leaves
    // room for it, not always on the first such train.
    std::set<std::string> trains;
    std::set<std::string> eras;
    for (int offer = 0; offer < 30; ++offer) {
        // Each round drops the offer of the round before and moves the clock on by one update
        // interval, which gives the model its chance to make the next. Without the cancelling, the
        // same offer could stand for all 30 rounds and the sets would stay small.
        model->cancelSpecialTrainRide(false);
        game.advance(SpecialTrainRideModel::UPDATE_SPECIAL_TRAIN_RIDE_INTERVAL);
        // This has to be an ASSERT, since the next lines read the train of the offer and there is
        // none to read when no ride can be entered.
        ASSERT_TRUE(model->canEnterSpecialTrainRide()) << "offer " << offer;
        trains.insert(model->train()->serverId());
        eras.insert(model->train()->getLocoDefinition()->eraId());
    }
    // The sets drop repeats, so these are numbers of different trains and eras in 30 offers. At
    // least 6 trains must have come up, and exactly 5 eras.
    EXPECT_GT(trains.size(), 5);
    EXPECT_EQ(eras.size(), 5);
}

TEST_F(SampleWorld, EveryDestinationHasAStationWithItsRailsThatTheClientReadsWithoutAWarning) {
    game.start();
    // The game starts first because its own database supplies the definitions. The packing and the
    // parser below then work from the same objects.
    job.definitions = game.get<IDefinitionsDatabase>();
    pack::packDestinationStations(job);
    // Whatever the start and the packing logged is thrown away here, so the first destination does
    // not answer for it. Taking the messages again after each parse keeps every warning with the
    // destination that caused it.
    game.log.takeMessages();

    const auto destinations = job.definitions->getAll<DestinationDefinition>();
    // Without this check an empty list would skip the loop and let the test pass with nothing
    // compared.
    ASSERT_FALSE(destinations.empty());
    for (const Ref<DestinationDefinition>& destination : destinations) {
        const std::string& file = job.output.served(pack::FileList::Content)
                                      .at(ResourcesIdsFactory::getDestinationDataResourceId(destination->id()));
        const Ref station = StationParser::parseDestinationStation(destination->id(), parseJson(file), job.definitions);
        EXPECT_THAT(game.log.takeMessages(), testing::IsEmpty()) << destination->id();
        EXPECT_EQ(station->destinationId(), destination->id());
        EXPECT_EQ(station->themeDefinitionId(), "1");
        EXPECT_EQ(station->width(), destination->stationWidth());
        EXPECT_EQ(station->railCount(), destination->railCount());
        EXPECT_EQ(station->maglevRailCount(), destination->maglevRailCount());
        EXPECT_EQ(station->hyperloopRailCount(), destination->hyperloopRailCount());
        EXPECT_EQ(station->hasElectrificationOnStation(), destination->hasElectrification());
        // The two kinds count together: 4 decorations and no building would be enough, while 2
        // buildings and 1 decoration would not.
        EXPECT_GT(station->getAllBuildings().size() + station->getAllDecorations().size(), 3u);
    }
}

TEST_F(SampleWorld, TheShopsSharedListsAndItsUpgradesResolveAsThePricesServiceReadsThem) {
    game.start();

    const auto shop = make<ShopStructure>("shop_player", pack::Source::read(content / "layouts/shop_player.json").text);
    // "All" shows every locomotive on sale: the shared list of the locomotive shop.
    std::size_t onSale = 0;
    for (const std::string& line :
         text::split(pack::Source::read(content / "definitions/shop_prices.jsonl").text, "\n")) {
        // Only lines that open with a brace are parsed, so blank lines and lines of other text are
        // passed over. If no row has this id, onSale stays 0 and the lower bound after the loop
        // fails, instead of two empty lists comparing as equal.
        if (line.starts_with("{") && parseJson(line)["id"] == "playerlocomotive") {
            onSale = parseJson(line)["prices"].items().size();
        }
    }
    EXPECT_GE(onSale, 10u);
    EXPECT_EQ(shop->getPricesCollectionById("locomotives_all")->getPrices().size(), onSale);
    EXPECT_FALSE(shop->getPricesCollectionById("extensions_all")->getPrices().empty());
    // The shop names upgrades by the ids of the older table, which the client turns into today's.
    for (const Ref<PriceDefinition>& price : game.get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
        // Prices of other object types are skipped, as the conversion from old ids concerns
        // extensions only.
        if (price->objectDefinitionType() == ObjectType::EXTENSION) {
            EXPECT_TRUE(ExtensionsModel::oldIdToNew(price->objectDefinitionId())) << price->id();
        }
    }
    EXPECT_THAT(game.log.takeMessages(), testing::IsEmpty());
}

TEST_F(SampleWorld, AContractsPricesSellWhatItsObjectiveAsksForSoThatItsHelpCanFindItInTheStorage) {
    game.start();
    int priced = 0;
    const auto definitions = game.get<IDefinitionsDatabase>();
    for (const Ref<QuestDefinition>& quest : definitions->getAll<QuestDefinition>()) {
        for (const Ref<QuestDefinitionObjective>& objective : quest->objectives()) {
            // Only objectives that send wagons or a locomotive are held to the rule; the prices of
            // other actions are not looked at.
            if (objective->action() != "send_wagons" && objective->action() != "send_loco") {
                continue;
            }
            for (const std::string& priceId : objective->prices()) {
                const auto price = definitions->get<PriceDefinition>(priceId);
                // The price is checked before it is used below. A dangling id ends the test with
                // the names of the quest and the price, rather than with a null reference.
                ASSERT_TRUE(price) << quest->id() << " names price " << priceId;
                EXPECT_EQ(price->objectDefinitionType(), objective->objectDefinitionType()) << quest->id();
                EXPECT_EQ(price->objectDefinitionId(), objective->objectDefinitionId()) << quest->id();
                // This counts prices, not objectives: one objective with three prices adds 3. An
                // objective without prices adds nothing and does not fail by itself.
                ++priced;
            }
        }
    }
    EXPECT_GE(priced, 1) << "a send objective with its prices lets the help tell a train's wagon from a stored one";
}

/// Splits the built table into its types' rows, each a map from column to cell.
std::map<std::string, std::vector<std::map<std::string, std::string>>> tableRows(const std::string& table) {
    const auto split = [](const std::string& text, char separator) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Empty parts are kept, because a cell belongs to a column by its position alone. "a^^b"
        // gives "a", "" and "b"; dropping the middle one would move "b" under the second column.
        // Text without the separator comes back as a single part.
        for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
            parts.push_back(text.substr(start, end - start));
        }
        parts.push_back(text.substr(start));
        return parts;
    };
    std::map<std::string, std::vector<std::map<std::string, std::string>>> types;
    for (const std::string& line : split(table, '\n')) {
        if (line.empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line reads as a type, a colon, the column names and then the records.
        // "wagon:id^era_id~1^0~2^1" gives "wagon" two rows: id 1 with era_id 0, and id 2 with
        // era_id 1. Only the first colon divides, so cells may contain colons.
        std::vector<std::string> records = split(line.substr(colon + 1), '~');
        const std::vector<std::string> columns = split(records.front(), '^');
        // The entry is made even when no record follows, so a type can be present with no rows. A
        // type that comes on two lines gathers the rows of both.
        auto& rows = types[line.substr(0, colon)];
        for (std::size_t i = 1; i < records.size(); ++i) {
            if (records[i].empty()) {
                continue;
            }
            const std::vector<std::string> cells = split(records[i], '^');
            auto& row = rows.emplace_back();
            // The shorter of the two lists sets the end. A record with 2 cells under 3 columns has
            // no entry for the third, so at() on that column throws; cells beyond the last column
            // are dropped.
            for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
                row[columns[c]] = cells[c];
            }
        }
    }
    return types;
}

TEST(SampleConfiguration, TheServedConfigurationFillsEverySectionWithoutAWarning) {
    const std::filesystem::path served = SERVED_CONTENT;
    const Value list = pack::Source::read(served / "filelists/init.json").json()["files"];
    const auto entry = std::ranges::find(list.items(), Value("config"), [](const Value& item) { return item["name"]; });
    // The iterator is dereferenced for its url below, which would be undefined at the end of the
    // list, so the test has to stop here when the entry is missing.
    ASSERT_NE(entry, list.items().end());

    // The log has to exist before initialize() runs, or the warnings of reading the sections would
    // not be recorded.
    core::RecordedLog log;
    ConfigurationService configuration;
    configuration.initialize(pack::Source::read(served / "static" / (*entry)["url"].asText()).json());
    EXPECT_THAT(log.takeMessages(), testing::IsEmpty());
    EXPECT_TRUE(configuration.gatewaysData() && configuration.urlsData() && configuration.connectionData() &&
                configuration.connectionDeviceData() && configuration.contentData() && configuration.commonData());
    EXPECT_TRUE(configuration.contentData()->hashedContent);
}

TEST_F(SampleWorld, TheConstructionYardOffersEveryLocomotiveAWagonThatItTakes) {
    game.clientConfig = pack::Source::read(content / "layouts/client_config.json").text;
    game.start();
    const auto yard = make<FiltersStructureCY>(make<FiltersStructure>(
        "storage_construction_yard", pack::Source::read(content / "layouts/filter_cy.json").text));
    const auto wagons = game.get<IDefinitionsDatabase>()->getAll<WagonDefinition>();
    for (const auto& locomotive : game.get<IDefinitionsDatabase>()->getAll<LocomotiveDefinition>()) {
        const auto train = TrainDescriptor::initByLocoAndWagons(locomotive, {});
        // One yard serves all locomotives, so it has to be reloaded for each before its filters
        // are read. The train here is the locomotive alone, without wagons, and stays alive for
        // the whole round, as the yard is handed a plain pointer.
        yard->reloadData(train.get());
        // The categories that the yard shows behind the locomotive, each with the wagons that it may take.
        std::set<std::string> offered;
        for (const Ref<FiltersSet>& set : yard->getAllFiltersSet()) {
            for (const Ref<FilterItem>& filter : set->filters()) {
                for (const auto& wagon : wagons) {
                    if (set->id() != "locomotives" && filter->matchDefinition(wagon.get()) &&
                        CYConditions::checkAddTrainWagon(*train, *wagon)) {
                        // The category is part of the key, so a wagon appears once for each
                        // category that offers it. For locomotive 9, wagon 14 comes up under three
                        // categories and wagon 10 under one. The set keeps the keys sorted, which
                        // is why the expected list below can be given in a fixed order.
                        offered.insert(filter->id() + ":" + wagon->id());
                    }
                }
            }
        }
        EXPECT_THAT(offered, testing::Not(testing::IsEmpty())) << "locomotive " << locomotive->id();
        if (locomotive->id() == "9") {
            EXPECT_THAT(offered, testing::ElementsAre("wagons_all:10", "wagons_all:14", "wagons_cargo_all:14",
                                                      "wagons_cargo_plasma:14"));
        }
    }
}

TEST_F(SampleWorld, TheTableHoldsTheRowsThatTheClientLooksUpByName) {
    // Rows are split at line feeds only, so a carriage return from a source file would stay at the
    // end of a line's last cell and spoil comparisons with it.
    EXPECT_EQ(game.definitionsTable->find('\r'), std::string::npos);
    const auto types = tableRows(*game.definitionsTable);
    const auto ids = [&](const std::string& type, const std::string& column = "id") {
        std::set<std::string> found;
        for (const auto& row : types.at(type)) {
            // A row that lacks the column makes at() throw, so a test that asks for ids also finds
            // records cut short before that column.
            found.insert(row.at(column));
        }
        return found;
    };
    for (const char* material : {"1", "2", "3", "4", "5", "6"}) {
        EXPECT_TRUE(ids("material").contains(material)) << material;
    }
    for (const char* extension : {"30", "39", "71", "98", "590", "81", "82", "83", "144", "581"}) {
        EXPECT_TRUE(ids("extension2").contains(extension)) << extension;
    }
    EXPECT_TRUE(ids("locomotive").contains("1"));
    EXPECT_TRUE(ids("wagon").contains("1"));
    EXPECT_FALSE(ids("price").contains("362"));
    for (const char* type : {"price", "achievement"}) {
        for (const auto& row : types.at(type)) {
            // Only the seasonal goals run out, in windows that the stand-in moves to its clock.
            if (std::string_view(type) == "achievement" && row.at("category_id") == "1") {
                // The cells are text and are compared as numbers, since as strings "9" would come
                // after "10".
                EXPECT_GT(std::stoll(row.at("end_time")), std::stoll(row.at("start_time"))) << row.at("id");
                continue;
            }
            EXPECT_EQ(row.at("end_time"), "0") << type << " " << row.at("id");
        }
    }
    EXPECT_EQ(types.at("game_setting").size(), 48);
    EXPECT_TRUE(ids("game_setting").contains("balloons_chests_graphics"));
    EXPECT_EQ(types.at("game_configuration").size(), 14);
    EXPECT_FALSE(types.at("museum_level").empty());
    // The era tables name an era by its extension; every other table counts eras from 0.
    const std::set<std::string> eras = {"81", "82", "83", "144", "581"};
    // This table must name exactly the five eras, with none missing. The other era tables are held
    // only to naming no era outside them, as they may cover fewer.
    EXPECT_EQ(ids("era_level_configuration", "era_id"), eras);
    for (const auto& [type, rows] : types) {
        if (type.starts_with("era_")) {
            EXPECT_THAT(ids(type, "era_id"), testing::IsSubsetOf(eras)) << type;
            continue;
        }
        for (const auto& row : rows) {
            if (const auto era = row.find("era_id"); era != row.end() && !era->second.empty()) {
                // The whole cell has to match, so a single digit from 0 to 5 passes and an
                // extension id such as "81" fails. Rows without the column or with an empty cell
                // belong to no era and are skipped.
                EXPECT_THAT(era->second, testing::MatchesRegex("[0-5]")) << type;
            }
        }
    }
}

TEST_F(SampleWorld, EveryThemeHasTheTrainBackgroundAndBuildPlanesThatTheStationDraws) {
    // A station has its first build lines and gains more through extensions; each line stands on its own plane,
    // and one plane more lies in front of them.
    const std::regex moreLines(R"("extension_name": "buildline_count".*"final_value": (\d+))");
    int mostLines =
        pack::Source::read(content / "players/new.json").json()["sections"]["station"]["1"]["buildline_count"].asInt();
    int added = 0;
    for (const std::string& line :
         text::split(pack::Source::read(content / "definitions/extension.jsonl").text, "\n")) {
        if (std::smatch match; std::regex_search(line, match, moreLines)) {
            // The largest final value counts, not the sum of them. If the new player had 3 lines
            // and the extensions ended at 1, 2 and 4, the most would be 3 + 4 = 7 lines, and a
            // station theme would need at least 8 build planes.
            added = std::max(added, std::stoi(match[1]));
        }
    }
    mostLines += added;

    for (const pack::Source& theme : pack::Source::readFolder(content / "themes", ".xml")) {
        int train = 0, background = 0, build = 0;
        for (const Xml& plane : theme.xml().elementsNamed("plane")) {
            const std::string type = plane.get("type").value_or("");
            // Each comparison adds 1 or 0. The types are matched by their beginnings, so variants
            // with a suffix count too, and the destination's build plane has to be ruled out by
            // its full name.
            train += type.starts_with("TrainPlane");
            background += type.starts_with("BackgroundPlane");
            build += type.starts_with("BuildPlane") && type != "BuildPlaneDestination";
            // A plane without a distance is read as "0" and fails, just like one that states 0.
            EXPECT_GT(std::stod(plane.get("distance").value_or("0")), 0) << theme.name() << " " << type;
        }
        EXPECT_EQ(train, 1) << theme.name();
        EXPECT_EQ(background, 1) << theme.name();
        // Themes whose names begin otherwise still need exactly one train plane and one background
        // plane, but no particular number of build planes.
        if (theme.name().starts_with("station")) {
            EXPECT_GE(build, mostLines + 1) << theme.name();
        }
    }
}

} // namespace
} // namespace duzeva::game
