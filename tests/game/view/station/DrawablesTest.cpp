/*
 * Sets up the definitions and helpers that the drawing tests share: a small set of locomotives and
 * wagons, packed train graphics, a clock that moves in frames, and ready-made trains. The
 * constructor builds the database that loco, wagon and train read from; a derived fixture that
 * adds definitions builds it again, as Buildables does.
 */
#include "DrawablesTest.h"

#include "game/core/StaticContext.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainType.h"
#include "support/game/definitions/ContentFiles.h"

namespace duzeva::game {

DrawablesTest::DrawablesTest() {
    // The width2 value is in half units: 400 here is a locomotive 200 wide.
    definitions.add(ObjectType::LOCOMOTIVE,
                    {{"id", 1}, {"width2", 400}, {"turn_dist", 90}, {"era_id", 1}, {"content_id", "steam"}});
    definitions.add(ObjectType::LOCOMOTIVE,
                    {{"id", 2}, {"width2", 300}, {"turn_dist", 90}, {"era_id", 2}, {"content_id", "diesel"}});
    definitions.add(ObjectType::WAGON, {{"id", 7}, {"width2", 200}, {"wagon_type", "cargo"}, {"content_id", "goods"}});
    definitions.add(ObjectType::WAGON,
                    {{"id", 8}, {"width2", 200}, {"wagon_type", "passenger_and_mail"}, {"content_id", "coach"}});
    definitions.add(ObjectType::WAGON, {{"id", 9}, {"width2", 200}, {"wagon_type", "cargo"}, {"content_id", "hopper"}});
    // Whose placeholders are as wide as a typical locomotive and wagon: 200 and 100 part units.
    definitions.add(ObjectType::LOCOMOTIVE, {{"id", 3}, {"width2", 200}, {"era_id", 1}, {"content_id", "small"}});
    definitions.add(ObjectType::WAGON, {{"id", 11}, {"width2", 100}, {"wagon_type", "cargo"}, {"content_id", "short"}});
    database = definitions.build();
    // The engine's next frame starts from here.
    host.step(0);
}

DrawablesTest::~DrawablesTest() = default;

std::string DrawablesTest::trainPart(const std::string& nodeName, int frames, int lastKey) {
    using namespace files;
    const auto timeline = keyedTimeline(AnimationSerializer::ALPHA_TIMELINE, {0, 1}, 0, lastKey);
    const std::string picture(host::viewAsText(host::Image(8, 8, {200, 120, 40, 255}).encodePng()));
    // The graphics travel as one container of three files: the structure with its timeline, the
    // atlas picture and the table of regions in that atlas.
    return container({{"structure.dat", structure(timeline, nodeName, frames)},
                      {"atlas.png", picture},
                      {"atlas.btf", regionTable({{7, 0}})}});
}

void DrawablesTest::run(double milliseconds) {
    constexpr double FRAME_MS = 16;
    // Steps of 16 ms, the last one cut to what is left: 100 ms makes six full steps and one of 4.
    // The host is stepped by 0 after each, adding no time of its own to the shared clock. Zero
    // milliseconds runs no frame.
    for (double left = milliseconds; left > 0; left -= FRAME_MS) {
        frames.step(1, std::min(left, FRAME_MS));
        host.step(0);
    }
}

Ref<LocomotiveDefinition> DrawablesTest::loco(const std::string& id) const {
    return database->get<LocomotiveDefinition>(id);
}

Ref<WagonDefinition> DrawablesTest::wagon(const std::string& id) const {
    return database->get<WagonDefinition>(id);
}

// Wagons keep the order of the ids, and a repeated id gives two wagons of one definition. The
// train id is "1" each time, so two trains made here share it.
Ref<TrainModel> DrawablesTest::train(const std::vector<std::string>& wagonIds, const std::string& locoId) const {
    std::vector<Ref<WagonDefinition>> wagons;
    for (const auto& id : wagonIds) {
        wagons.push_back(wagon(id));
    }
    return TrainModel::createTrain("1", TrainType::LOCAL, TrainDescriptor::initByLocoAndWagons(loco(locoId), wagons));
}

} // namespace duzeva::game
