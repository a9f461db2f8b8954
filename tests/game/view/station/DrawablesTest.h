#pragma once

#include "core/context/ApplicationContext.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainModel.h"
#include "game/services/content/ContentResourceService.h"
#include "support/core/ContentServer.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/zentile2d/SceneTest.h"

namespace duzeva::game {

class IApplicationStage;

/// The running engine with the real content service, whose files the test serves, and a few train parts: the steam
/// locomotive 1 of width 200, the cargo wagons 7 and 9 and the passenger wagon 8 of width 100, the diesel 2 of 150,
/// and the small locomotive 3 of 100 with its cargo wagon 11 of 50. The rain drop is 8 by 40.
class DrawablesTest : public zentile::SceneTest {
protected:
    static inline const std::string CDN = "https://cdn.test/";
    /// The core pictures are 8 by 8, and the placeholders 16 by 10.
    static constexpr int PLACEHOLDER_WIDTH = 16;
    static constexpr int PLACEHOLDER_HEIGHT = 10;

    DrawablesTest();
    ~DrawablesTest() override;

    /// Graphics whose node `nodeName` plays an alpha timeline from 0 at frame 0 to 1 at `lastKey`, on a child with
    /// one picture of 10 by 10.
    static std::string trainPart(const std::string& nodeName = "body", int frames = 20, int lastKey = 10);
    void serve(const std::string& id, const std::string& content);
    void servePart(const TrainPartDefinition* definition, const std::string& content, bool isDay = true);
    /// Long enough for any load to use up its attempts.
    void settle();
    /// Frames of the engine and of the timers, which share one clock.
    void run(double milliseconds);

    Ref<LocomotiveDefinition> loco(const std::string& id = "1") const;
    Ref<WagonDefinition> wagon(const std::string& id = "7") const;
    /// A local train of the player's, at its station.
    Ref<TrainModel> train(const std::vector<std::string>& wagonIds, const std::string& locoId = "1") const;

    core::Frames frames;
    core::RecordedLog log;
    core::ContentServer server;
    Ref<IApplicationStage> stage;
    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<ContentResourceService> service = make<ContentResourceService>();
    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
};

} // namespace duzeva::game
