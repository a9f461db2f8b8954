/*
 * Wires a content service to a scripted server, a local storage and a recording graphics device,
 * so tests can load content without a network. The constructor installs the process-wide texture
 * manager, image factories and application stage, then hands the service its context and config,
 * and the destructor undoes this. Tests put file bodies into the server, call `start` or
 * `createStorage`, step frames with `settle`, and then look at `events` and the textures.
 */
#pragma once

#include "core/context/ApplicationContext.h"
#include "core/context/Dispatcher.h"
#include "core/platform/Image.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/core/CoreConfig.h"
#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "game/services/content/ContentResourceService.h"
#include "host/testing/RecordingGraphics.h"
#include "platform/services/HostImage.h"
#include "support/core/ContentServer.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"
#include "support/ui/TestPackage.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

/// A stage that the test sends to the background.
class SwitchedStage final : public IApplicationStage {
public:
    bool isActive() const override { return _active; }
    core::Signal1<bool>& onActivateChange() override { return _onChange; }
    std::int64_t lastActivateFrameTime() const override { return 0; }
    std::int64_t lastDeactivateFrameTime() const override { return 0; }

    // The flag is written before the signal goes out, so a listener that asks `isActive` sees the
    // new state. Equal values are not filtered: setting the same state twice dispatches twice.
    void setActive(bool active) {
        _active = active;
        _onChange.dispatch(active);
    }

private:
    bool _active = true;
    core::Signal1<bool> _onChange;
};

/// The content service over a real storage, and a server whose files the test supplies.
class ContentTest : public ui::headless::ViewTest {
protected:
    using Event = ContentResourceServiceEvent;

    static inline const std::string CDN = "https://cdn.test/";

    ContentTest() {
        zentile::GTextureManager::init(nullptr);
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        StaticContext::setApplicationStage(stage);

        const auto config = make<CoreConfig>();
        config->setCdnUrl(CDN);
        // Both addresses are the same, so a body missing from `server.bodies` is missing for the
        // fallback as well.
        config->setCdnFallbackUrl(CDN);
        service->context = context;
        service->coreConfig = config;
        // The listeners share one list, which keeps the order of arrival across the event types.
        for (const char* type : {Event::READY, Event::ERROR, Event::BALLOONS_CHESTS_UPDATED}) {
            context->dispatcher()->addEventListener(type,
                                                    unowned([this](Event* event) { events.emplace_back(event); }));
        }
    }

    ~ContentTest() override {
        // The service goes before the context it uses, and the frames are stepped while the stage
        // is still installed.
        service->destroy();
        context->destroy();
        frames.step(3);
        StaticContext::setApplicationStage(nullptr);
        core::Image::reset();
        zentile::GTextureManager::init(nullptr);
    }

    void createStorage() { service->createStorage(make<core::LocalStorage>(server.storage(), "content"), ""); }

    /// Runs the service until it is ready.
    void start() {
        // The atlas has to be served before `settle` runs the frames in which the service loads.
        serveAtlas("core_graphics", {"locomotive", "building", "flag", "dieselDay"});
        createStorage();
        settle();
    }

    /// Long enough for any load to use up its attempts.
    void settle() { frames.step(200, 1); }

    static std::string png(int width = 8, int height = 8) {
        return std::string(host::viewAsText(host::Image(width, height).encodePng()));
    }

    void serve(const std::string& id, const std::string& content) { server.bodies[CDN + id] = content; }

    void serveAtlas(const std::string& name, const std::vector<std::string>& pictures) {
        std::string entries;
        for (const std::string& picture : pictures) {
            // The pictures all cover the same 8 by 8 square, which is the whole of the default
            // `png()`.
            entries += "<s name='" + picture + "' x='0' y='0' width='8' height='8'/>";
        }
        serve("misc/" + name + ".png", png());
        serve("misc/" + name + ".xml", "<atlas>" + entries + "</atlas>");
    }

    static Ref<zentile::GTexture> texture(const std::string& id) { return zentile::GTextureManager::getTexture(id); }

    core::Frames frames;
    core::RecordedLog log;
    core::ContentServer server;
    host::Installed<host::RecordingGraphics> graphics;
    Ref<SwitchedStage> stage = make<SwitchedStage>();
    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<ContentResourceService> service = make<ContentResourceService>();
    std::vector<Ref<Event>> events;
};

} // namespace duzeva::game
