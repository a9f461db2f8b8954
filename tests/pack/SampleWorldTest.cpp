#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/ShopPrices.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Definitions.h"
#include "pack/Source.h"
#include "pack/Stations.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// The real game, on the sample world's definitions.
class SampleWorld : public testing::Test {
protected:
    SampleWorld() {
        job.gameTexts = pack::readTexts(content / "texts/game");
        game.definitionsTable = pack::buildDefinitionsTable(job);
    }

    const std::filesystem::path content = SOURCE_CONTENT;
    pack::Job job{.source = content, .cache = pack::Cache(testing::TempDir() + "duzeva-no-cache", "1")};
    TestGame game;
};

TEST_F(SampleWorld, ANewPlayerStartsWithoutAWarningAndProfitsFromTheFirstTrip) {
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
    EXPECT_GT(passengers->calculateRealProfit()->getMaterialAmount(MaterialId::GOLD),
              passengers->dispatchTax() + goods->dispatchTax());
    EXPECT_GT(goods->calculateRealProfit()->getMaterialAmount(MaterialId::WOOD), 0);
}

TEST_F(SampleWorld, EveryDestinationHasAStationWithItsRailsThatTheClientReadsWithoutAWarning) {
    game.start();
    job.definitions = game.get<IDefinitionsDatabase>();
    pack::packDestinationStations(job);
    game.log.takeMessages();

    const auto destinations = job.definitions->getAll<DestinationDefinition>();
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
        EXPECT_GT(station->getAllBuildings().size() + station->getAllDecorations().size(), 3u);
    }
}

TEST_F(SampleWorld, TheShopsSharedListsAndItsUpgradesResolveAsThePricesServiceReadsThem) {
    game.start();

    const auto shop = make<ShopStructure>("shop_player", pack::Source::read(content / "layouts/shop_player.json").text);
    EXPECT_EQ(shop->getPricesCollectionById("locomotives_all")->getPrices().size(), 10u);
    EXPECT_FALSE(shop->getPricesCollectionById("extensions_all")->getPrices().empty());
    // The shop names upgrades by the ids of the older table, which the client turns into today's.
    for (const Ref<PriceDefinition>& price : game.get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
        if (price->objectDefinitionType() == ObjectType::EXTENSION) {
            EXPECT_TRUE(ExtensionsModel::oldIdToNew(price->objectDefinitionId())) << price->id();
        }
    }
    EXPECT_THAT(game.log.takeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace duzeva::game
