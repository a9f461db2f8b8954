#include "DrawablesTest.h"

#include "core/platform/Image.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/core/CoreConfig.h"
#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "platform/services/HostImage.h"
#include "support/game/definitions/ContentFiles.h"

namespace duzeva::game {

namespace {

/// Always in the foreground.
class ActiveStage final : public IApplicationStage {
public:
    bool isActive() const override { return true; }
    core::Signal1<bool>& onActivateChange() override { return _onChange; }
    std::int64_t lastActivateFrameTime() const override { return 0; }
    std::int64_t lastDeactivateFrameTime() const override { return 0; }

private:
    core::Signal1<bool> _onChange;
};

std::string png(int width, int height) {
    return std::string(host::viewAsText(host::Image(width, height, {200, 120, 40, 255}).encodePng()));
}

} // namespace

DrawablesTest::DrawablesTest() : stage(make<ActiveStage>()) {
    core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
    StaticContext::setApplicationStage(stage);

    definitions.add(ObjectType::LOCOMOTIVE,
                    {{"id", 1}, {"width2", 400}, {"turn_dist", 90}, {"era_id", 1}, {"content_id", "steam"}});
    definitions.add(ObjectType::LOCOMOTIVE,
                    {{"id", 2}, {"width2", 300}, {"turn_dist", 90}, {"era_id", 2}, {"content_id", "diesel"}});
    definitions.add(ObjectType::WAGON, {{"id", 7}, {"width2", 200}, {"wagon_type", "cargo"}, {"content_id", "goods"}});
    definitions.add(ObjectType::WAGON,
                    {{"id", 8}, {"width2", 200}, {"wagon_type", "passenger_and_mail"}, {"content_id", "coach"}});
    definitions.add(ObjectType::WAGON, {{"id", 9}, {"width2", 200}, {"wagon_type", "cargo"}, {"content_id", "hopper"}});
    // Whose placeholders are as wide as the spec's example parts: 200 and 100 part units.
    definitions.add(ObjectType::LOCOMOTIVE, {{"id", 3}, {"width2", 200}, {"era_id", 1}, {"content_id", "small"}});
    definitions.add(ObjectType::WAGON, {{"id", 11}, {"width2", 100}, {"wagon_type", "cargo"}, {"content_id", "short"}});
    database = definitions.build();

    const auto config = make<CoreConfig>();
    config->setCdnUrl(CDN);
    config->setCdnFallbackUrl(CDN);
    service->context = context;
    service->coreConfig = config;

    const std::vector<std::pair<std::string, std::pair<int, int>>> pictures = {
        {"locomotive", {PLACEHOLDER_WIDTH, PLACEHOLDER_HEIGHT}},
        {"wagon", {PLACEHOLDER_WIDTH, PLACEHOLDER_HEIGHT}},
        {"rainDrop", {8, 40}},
        {"snowFlake", {8, 8}},
        {"overlay", {2, 2}},
        {"dieselDay", {8, 8}},
        {"dieselNight", {8, 8}},
        {"steamDay", {8, 8}},
        {"steamNight", {8, 8}},
    };
    std::string entries;
    int x = 0;
    for (const auto& [name, size] : pictures) {
        entries += fmt::format("<s name='{}' x='{}' y='0' width='{}' height='{}'/>", name, x, size.first, size.second);
        x += size.first;
    }
    serve("misc/core_graphics.png", png(x, 40));
    serve("misc/core_graphics.xml", "<atlas>" + entries + "</atlas>");
    service->createStorage(make<core::LocalStorage>(server.storage(), "content"), "");
    settle();
    StaticContext::setContentResourceService(service);
    // The engine's next frame starts from here.
    host.step(0);
}

DrawablesTest::~DrawablesTest() {
    StaticContext::setContentResourceService(nullptr);
    service->destroy();
    context->destroy();
    frames.step(3);
    StaticContext::setApplicationStage(nullptr);
    core::Image::reset();
}

std::string DrawablesTest::trainPart(const std::string& nodeName, int frames, int lastKey) {
    using namespace files;
    const auto timeline = keyedTimeline(AnimationSerializer::ALPHA_TIMELINE, {0, 1}, 0, lastKey);
    return container({{"structure.dat", structure(timeline, nodeName, frames)},
                      {"atlas.png", png(8, 8)},
                      {"atlas.btf", regionTable({{7, 0}})}});
}

void DrawablesTest::serve(const std::string& id, const std::string& content) {
    server.bodies[CDN + id] = content;
}

void DrawablesTest::servePart(const TrainPartDefinition* definition, const std::string& content, bool isDay) {
    serve(ResourcesIdsFactory::getTrainPartContentResourceId(definition, isDay), content);
}

void DrawablesTest::settle() {
    frames.step(200, 1);
}

void DrawablesTest::run(double milliseconds) {
    constexpr double FRAME_MS = 16;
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

Ref<TrainModel> DrawablesTest::train(const std::vector<std::string>& wagonIds, const std::string& locoId) const {
    std::vector<Ref<WagonDefinition>> wagons;
    for (const auto& id : wagonIds) {
        wagons.push_back(wagon(id));
    }
    return TrainModel::createTrain("1", TrainType::LOCAL, TrainDescriptor::initByLocoAndWagons(loco(locoId), wagons));
}

} // namespace duzeva::game
