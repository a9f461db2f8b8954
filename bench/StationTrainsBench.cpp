/*
 * Times frames of twenty steam trains on a station, with their graphics loaded through the content
 * service from files on disk. `BuiltContent` finds those files, and a scripted HTTP server in
 * `Station` answers the service's requests with them. `Station` sets up the global services, loads
 * the world and settles, `addTrains` fills the station and settles again, and `frame` then
 * advances trains, timers and engine. The benchmark goes on only if the locomotives have loaded,
 * and warms up before it counts allocations. The destructor of `Station` takes the global services
 * down again.
 */
#include "Allocations.h"
#include "core/context/ApplicationContext.h"
#include "core/platform/FileSystem.h"
#include "core/platform/HttpRequest.h"
#include "core/platform/Image.h"
#include "core/resources/storage/LocalStorage.h"
#include "core/time/IdTimer.h"
#include "game/core/CoreConfig.h"
#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/services/content/ContentResourceService.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "host/testing/TestHost.h"
#include "platform/services/HostFileSystem.h"
#include "platform/services/HostHttpRequest.h"
#include "platform/services/HostImage.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/project/GProject.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace duzeva::bench {
namespace {

namespace fs = std::filesystem;
using namespace game;

constexpr const char* CDN = "https://cdn.bench/";
constexpr int TRAINS = 20;
/// The steam locomotive and its coach, mail van and goods wagon.
constexpr const char* LOCOMOTIVE = "1";
// Wagon "1" does not clash with locomotive "1", as the lookups in `addTrains` name the type of
// definition along with the id.
constexpr const char* WAGONS[] = {"1", "4", "3"};
constexpr double FRAME_MS = 16;

// Replaces clearing and drawing with nothing, so that the work of the base class's own versions
// stays out of the measured frame.
class DiscardingGraphics : public host::RecordingGraphics {
public:
    void clear(const host::Color&) override {}
    void draw(const host::Material&, std::span<const host::Vertex>, std::span<const std::uint32_t>) override {}
};

// A stage that stays active for the whole run, with both activation times at 0.
class ActiveStage final : public IApplicationStage {
public:
    bool isActive() const override { return true; }
    core::Signal1<bool>& onActivateChange() override { return _onChange; }
    std::int64_t lastActivateFrameTime() const override { return 0; }
    std::int64_t lastDeactivateFrameTime() const override { return 0; }

private:
    // A member and not a temporary, because `onActivateChange` hands out a reference to it.
    core::Signal1<bool> _onChange;
};

// Reads the bytes as they are, without translating line ends. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// What the content tool built, beside this program's folder.
class BuiltContent {
public:
    // Goes up two levels from the running program: one at `build/bench/program` reads
    // `build/content/static`. The link under `/proc` exists on Linux only, and a missing `core`
    // folder throws as the loop starts.
    BuiltContent() : _folder(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "static") {
        for (const auto& entry : fs::directory_iterator(_folder / "core")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("content-filelist_")) {
                _list = readFile(entry.path());
            } else if (name.starts_with("definitions_")) {
                definitions = readFile(entry.path());
            }
        }
    }

    /// By resource id, as the content's file list names it.
    std::optional<std::string> file(const std::string& resourceId) const {
        std::istringstream list(_list);
        for (std::string line; std::getline(list, line);) {
            // The comma belongs to the match, so that the id `train1` does not take the line of
            // `train10`. What follows it is the path within the folder: `train1,a/b.bin` reads
            // `a/b.bin`.
            if (line.starts_with(resourceId + ",")) {
                return readFile(_folder / line.substr(resourceId.size() + 1));
            }
        }
        return std::nullopt;
    }

    std::string definitions;

private:
    fs::path _folder;
    std::string _list;
};

/// The real content service and the sample world's trains on a station node, under a camera that shows
/// 800 units of it.
class Station {
public:
    Station() {
        host.http.server = [this](const host::HttpRequest& request) -> std::optional<host::HttpResponse> {
            // Cuts the CDN prefix off and looks the rest up as a resource id. A URL with another
            // prefix, or an id that the list does not name, is answered with 404.
            const auto body =
                request.url.starts_with(CDN) ? content.file(request.url.substr(std::strlen(CDN))) : std::nullopt;
            return body ? host::ScriptedHttp::response(*body) : host::ScriptedHttp::response("", 404);
        };
        // The file system must be in place before `createStorage` below asks it for the storage
        // directory. The request and image lines pass functions, which make a new object at each
        // call.
        core::FileSystem::init(make<platform::HostFileSystem>());
        core::HttpRequest::init([] { return make<platform::HostHttpRequest>(); });
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        StaticContext::setApplicationStage(make<ActiveStage>());
        host.loop.add(make<zentile::GProject>());
        host.step();

        const auto config = make<CoreConfig>();
        config->setCdnUrl(CDN);
        // The fallback has the same address, so that requests to it also reach the scripted
        // server.
        config->setCdnFallbackUrl(CDN);
        service->context = context;
        service->coreConfig = config;
        service->createStorage(
            make<core::LocalStorage>(core::FileSystem::instance()->applicationStorageDirectory(), "content"), "");
        StaticContext::setContentResourceService(service);
        world = loadDefinitions(content.definitions);
        // With 800 units in view, a centre at 400 shows 0 to 800, the same range that `frame`
        // passes to the trains.
        camera->node()->setPosition(400, 300);
        engine.root()->addChild(camera->node());
        engine.root()->addChild(trains);
        settle();
    }

    ~Station() {
        // The trains go first, while the content service and the engine still stand. The global
        // services are cleared after their users, and garbage is collected last, when those
        // references are gone.
        for (const auto& train : shown) {
            train->dispose();
        }
        StaticContext::setContentResourceService(nullptr);
        service->destroy();
        context->destroy();
        engine.dispose();
        StaticContext::setApplicationStage(nullptr);
        core::Image::reset();
        core::HttpRequest::reset();
        core::FileSystem::init(nullptr);
        collectGarbage();
    }

    /// Standing steam trains, each a little further right than the last, from `x`.
    void addTrains(double x) {
        std::vector<Ref<WagonDefinition>> wagons;
        for (const char* id : WAGONS) {
            wagons.push_back(world->get<WagonDefinition>(id));
        }
        for (int i = 0; i < TRAINS; ++i) {
            const auto model = TrainModel::createTrain(
                std::to_string(i), TrainType::LOCAL,
                TrainDescriptor::initByLocoAndWagons(world->get<LocomotiveDefinition>(LOCOMOTIVE), wagons));
            // Trains stand 10 units apart: from 100 they start at 100 to 290, within the camera's
            // range, and from 5000 at 5000 to 5190, far outside it.
            model->renderData()->x = x + i * 10;
            const auto train = TrainFactory2::createTrain2(true, model, ZentileTrain::PIVOT_LEFT_TOP, true);
            trains->addChild(train->getNode());
            shown.push_back(train);
            models.push_back(model);
        }
        // Gives the new trains' graphics time to load, so that `allLoaded` can be asked right
        // after this method.
        settle();
    }

    /// As the train plane runs a frame, with the camera from 0 to 800.
    void frame() {
        // `shown` and `models` are filled together, so one index fits both. Only `travelX` is
        // advanced here, while `x` stays as `addTrains` set it.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            models[i]->renderData()->travelX += 1;
            shown[i]->update(FRAME_MS, 0, 800);
        }
        // The timers and the engine are driven directly and not through `host.step`, which keeps
        // the host's loop out of the measured frame.
        core::IdTimer::processTick(FRAME_MS);
        engine.update(FRAME_MS);
        engine.render();
    }

    // Looks at the locomotives alone, not at the wagons, and is true when there are no trains.
    bool allLoaded() const {
        for (const auto& train : shown) {
            if (!train->getLocoPart()->isCompleted()) {
                return false;
            }
        }
        return true;
    }

    // Members are initialised from here down, so the host and the graphics exist before the engine
    // is fetched and the nodes are made. They are also the last to be destroyed.
    host::TestHost host;
    host::Installed<DiscardingGraphics> graphics;
    zentile::Zentile2D& engine = *zentile::Zentile2D::getInstance();
    BuiltContent content;
    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<ContentResourceService> service = make<ContentResourceService>();
    Ref<IDefinitionsDatabase> world;
    Ref<zentile::GCameraController> camera = zentile::GNode::createWithComponent<zentile::GCameraController>();
    Ref<zentile::GNode> trains = make<zentile::GNode>();
    std::vector<Ref<ZentileTrain>> shown;
    std::vector<Ref<TrainModel>> models;

private:
    void settle() {
        // Runs 100 steps of 16 ms, 1.6 seconds of the host's time, which lets requests and timers
        // started by one step finish in later ones.
        for (int i = 0; i < 100; ++i) {
            host.step(FRAME_MS);
            core::IdTimer::processTick(FRAME_MS);
            collectGarbage();
        }
    }
};

/// A frame of twenty trains whose wheels turn and whose chimneys smoke: inside the camera (0), or far beyond its right
/// edge (1), where their parts neither animate nor draw and only the smoke costs. It allocates nothing once the smoke
/// has filled its pool.
void stationTrainsFrame(benchmark::State& state) {
    Station station;
    station.addTrains(state.range(0) == 0 ? 100 : 5000);
    // Without this check, trains with no graphics would give a time that looks good but measures
    // little. Returning here still runs the destructor of `station`.
    if (!station.allLoaded()) {
        state.SkipWithError("The trains' graphics did not load: build the content first");
        return;
    }
    // 400 frames of 16 ms make 6.4 seconds of smoke, so that its pool is full before allocations
    // are counted.
    for (int i = 0; i < 400; ++i) {
        station.frame();
    }
    {
        // The block ends the counter before `station` is torn down.
        const AllocationCounter allocations(state);
        for (auto _ : state) {
            station.frame();
        }
    }
}
BENCHMARK(stationTrainsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::bench
