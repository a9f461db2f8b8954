#include "game/core/MaterialId.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "pack/Definitions.h"
#include "pack/Source.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(SampleWorld, ANewPlayerStartsWithoutAWarningAndProfitsFromTheFirstTrip) {
    const std::filesystem::path content = SOURCE_CONTENT;
    pack::Job job{.source = content, .cache = pack::Cache(testing::TempDir() + "duzeva-no-cache", "1")};
    job.gameTexts = pack::readTexts(content / "texts/game");

    TestGame game;
    game.definitionsTable = pack::buildDefinitionsTable(job);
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

} // namespace
} // namespace duzeva::game
