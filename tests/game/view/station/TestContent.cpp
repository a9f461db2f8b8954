/*
 * Gives view tests a content service that loads its files from an in-memory server instead of the
 * network. Whatever a test serves goes into the server's bodies under CDN plus the resource id,
 * the same address the service is configured to ask. The constructor fills in the core pictures,
 * opens the storage, runs frames until loading is over and only then publishes the service in
 * StaticContext; the destructor takes that global state down again. The static helpers read files
 * from disk, either from the content tool's output or from the source tree, and throw if a file is
 * missing.
 */
#include "TestContent.h"

#include "core/platform/Image.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/core/CoreConfig.h"
#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Themes.h"
#include "platform/services/HostImage.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace duzeva::game {

namespace fs = std::filesystem;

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

// A picture of one solid colour as PNG bytes, copied into a string that owns them.
std::string png(int width, int height) {
    return std::string(host::viewAsText(host::Image(width, height, {200, 120, 40, 255}).encodePng()));
}

} // namespace

TestContent::TestContent(bool builtPictures) : stage(make<ActiveStage>()) {
    // Both image factories, the stage and both CDN addresses are set before the storage is created
    // and the first frames run.
    core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
    StaticContext::setApplicationStage(stage);
    const auto config = make<CoreConfig>();
    config->setCdnUrl(CDN);
    config->setCdnFallbackUrl(CDN);
    service->context = context;
    service->coreConfig = config;

    // The order here fixes each picture's place in the placeholder atlas. The tallest entry is the
    // rain drop at 40, which is why the sheet below is 40 high.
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
        // Pictures lie side by side in one row: locomotive at 0, wagon at 16, rain drop at 32,
        // snowflake at 40, overlay at 48, dieselDay at 50. After the last, x is 82, the width of
        // the whole sheet.
        x += size.first;
    }
    for (const char* id : {"misc/core_graphics.png", "misc/core_graphics.xml"}) {
        if (builtPictures) {
            serve(id, built(id));
        }
    }
    if (!builtPictures) {
        serve("misc/core_graphics.png", png(x, 40));
        serve("misc/core_graphics.xml", "<atlas>" + entries + "</atlas>");
    }
    // The core pictures must already be in the server's bodies, as the frames that settle() runs
    // next are when they load.
    service->createStorage(make<core::LocalStorage>(server.storage(), "content"), "");
    settle();
    StaticContext::setContentResourceService(service);
}

TestContent::~TestContent() {
    // Undoes the constructor. The service leaves the static context before it is destroyed, so
    // that nothing reaches a destroyed service through it, and the stage and image factories stay
    // until three more frames have run.
    StaticContext::setContentResourceService(nullptr);
    service->destroy();
    context->destroy();
    frames.step(3);
    StaticContext::setApplicationStage(nullptr);
    core::Image::reset();
}

// Serving an id again replaces its earlier content.
void TestContent::serve(const std::string& id, const std::string& content) {
    server.bodies[CDN + id] = content;
}

void TestContent::servePart(const TrainPartDefinition* definition, const std::string& content, bool isDay) {
    serve(ResourcesIdsFactory::getTrainPartContentResourceId(definition, isDay), content);
}

std::string TestContent::readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that fails to open does not throw by itself; without this check a missing file
    // would read as an empty one.
    if (!in) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    std::stringstream bytes;
    // An empty file sets the fail bit on `bytes` here, but the result is still the empty string,
    // as it should be.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TestContent::source(const std::string& path) {
    return readFile(fs::path(SOURCE_CONTENT) / path);
}

void TestContent::useSampleWorld(TestGame& game) {
    game.definitionsTable = builtCore("definitions");
    game.clientConfig = source("layouts/client_config.json");
}

std::string TestContent::builtCore(const std::string& name) {
    for (const auto& entry : fs::directory_iterator(fs::path(SERVED_CONTENT) / "static" / "core")) {
        // The underscore ends the name: "definitions" finds "definitions_1.json" but not
        // "definitionsOld_1.json". Directory order is unspecified, so only one file should match.
        if (entry.path().filename().string().starts_with(name + "_")) {
            return readFile(entry.path());
        }
    }
    throw std::runtime_error("The build made no " + name);
}

// The list has a line for each file: its resource id, a comma and its path.
std::string TestContent::built(const std::string& resourceId) {
    std::istringstream list(builtCore("content-filelist"));
    for (std::string line; std::getline(list, line);) {
        // The comma keeps an id from matching a longer one that begins with it. For
        // "misc/core_graphics.png", 22 characters long, the path starts at 23, just after the
        // comma.
        if (line.starts_with(resourceId + ",")) {
            return readFile(fs::path(SERVED_CONTENT) / "static" / line.substr(resourceId.size() + 1));
        }
    }
    throw std::runtime_error("The build made no " + resourceId);
}

// Throws if the build lacks either the day or the night picture.
void TestContent::serveBuiltPart(const TrainPartDefinition* definition) {
    for (const bool isDay : {true, false}) {
        servePart(definition, built(ResourcesIdsFactory::getTrainPartContentResourceId(definition, isDay)), isDay);
    }
}

Ref<ContentResourceService> TestContent::serveGameFrom(const core::ApplicationContext& gameContext,
                                                       core::ContentServer& server) {
    // The addresses are set before the storage is created. No frames run here, so the caller has
    // to step its own before anything is loaded.
    const auto config = cast<CoreConfig>(gameContext.getService<ICoreConfig>());
    config->setCdnUrl(CDN);
    config->setCdnFallbackUrl(CDN);
    auto content = cast<ContentResourceService>(gameContext.getService<IContentResourceService>());
    content->createStorage(make<core::LocalStorage>(server.storage(), "content"), "");
    StaticContext::setContentResourceService(content);
    return content;
}

void TestContent::serveTheme(core::ContentServer& server, const std::string& kind, const std::string& id) {
    const auto source = pack::Source::read(std::filesystem::path(SOURCE_CONTENT) / "themes" / (kind + ".xml"));
    // The kind picks the XML source, while the id appears only in the served name: kind "station"
    // with id "1" is served as theme2/station1d.dat.
    server.bodies[CDN + "theme2/" + kind + id + "d.dat"] = pack::themeContainerOf(SOURCE_CONTENT, source, true);
}

void TestContent::settle() {
    // 200 frames of 1 ms each, so loads get many frames while the clock moves on by only 200 ms.
    frames.step(200, 1);
}

} // namespace duzeva::game
