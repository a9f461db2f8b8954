#pragma once

#include "core/context/ApplicationContext.h"
#include "game/services/content/ContentResourceService.h"
#include "support/core/ContentServer.h"
#include "support/core/Frames.h"
#include "support/core/RecordedLog.h"

#include <filesystem>

namespace duzeva::game {

class IApplicationStage;
class TestGame;
class TrainPartDefinition;

/// The real content service in the static context, with the core pictures and whatever else the test serves. Make it
/// after the renderer that is to hold its textures.
class TestContent {
public:
    static inline const std::string CDN = "https://cdn.test/";
    /// The placeholders are 16 by 10, the rain drop 8 by 40, the other core pictures 8 by 8.
    static constexpr int PLACEHOLDER_WIDTH = 16;
    static constexpr int PLACEHOLDER_HEIGHT = 10;

    /// With `builtPictures`, the core pictures are those that the content tool built.
    explicit TestContent(bool builtPictures = false);
    ~TestContent();

    void serve(const std::string& id, const std::string& content);
    void servePart(const TrainPartDefinition* definition, const std::string& content, bool isDay = true);
    /// Serves what the content tool built for a train part, by day and by night.
    void serveBuiltPart(const TrainPartDefinition* definition);
    /// A file that the content tool built, by its resource id in the content's file list.
    static std::string built(const std::string& resourceId);
    /// A file that the content tool built into its core list, by the start of its name.
    static std::string builtCore(const std::string& name);
    /// A file of the sample game's content as it stands in the source tree, by its path below content/.
    static std::string source(const std::string& path);
    /// Gives a game that has not started yet the sample world's definitions and client configuration.
    static void useSampleWorld(TestGame& game);
    /// The whole file; throws when it cannot be read.
    static std::string readFile(const std::filesystem::path& path);
    /// Long enough for any load to use up its attempts.
    void settle();

    /// Points the content service of a running game at `server`, under CDN, and puts it in the static context.
    static Ref<ContentResourceService> serveGameFrom(const core::ApplicationContext& gameContext,
                                                     core::ContentServer& server);
    /// Serves a theme of content/themes by day, as the content tool builds it, under the name the game asks for.
    static void serveTheme(core::ContentServer& server, const std::string& kind, const std::string& id);

    core::Frames frames;
    core::RecordedLog log;
    core::ContentServer server;
    Ref<IApplicationStage> stage;
    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<ContentResourceService> service = make<ContentResourceService>();
};

} // namespace duzeva::game
