#pragma once

#include "TestContent.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainModel.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/zentile2d/SceneTest.h"

namespace duzeva::game {

/// The running engine with the real content service, whose files the test serves, and a few train parts: the steam
/// locomotive 1 of width 200, the cargo wagons 7 and 9 and the passenger wagon 8 of width 100, the diesel 2 of 150,
/// and the small locomotive 3 of 100 with its cargo wagon 11 of 50.
class DrawablesTest : public zentile::SceneTest, public TestContent {
protected:
    DrawablesTest();
    ~DrawablesTest() override;

    /// Graphics whose node `nodeName` plays an alpha timeline from 0 at frame 0 to 1 at `lastKey`, on a child with
    /// one picture of 10 by 10.
    static std::string trainPart(const std::string& nodeName = "body", int frames = 20, int lastKey = 10);
    /// Frames of the engine and of the timers, which share one clock.
    void run(double milliseconds);

    Ref<LocomotiveDefinition> loco(const std::string& id = "1") const;
    Ref<WagonDefinition> wagon(const std::string& id = "7") const;
    /// A local train of the player's, at its station.
    Ref<TrainModel> train(const std::vector<std::string>& wagonIds, const std::string& locoId = "1") const;

    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
};

} // namespace duzeva::game
