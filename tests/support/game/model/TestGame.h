#pragma once

#include "core/context/ApplicationContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "support/core/Network.h"
#include "support/core/RecordedLog.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/game/model/TestServices.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace duzeva::game {

class DuzevaContext;

/// A game without a window: the real context, models and commands, started by the real steps, on a driven clock.
///
///     TestGame game;
///     game.definitions.setting(GameSettingId::WHISTLE_MAX, 5);
///     game.addData(R"({"trains_player": {"level": 12}})");
///     game.start();
///     game.get<IPlayerModel>()->incrementWhistles(1);
///     game.advance(3000);
///     EXPECT_THAT(game.takeTasks(), IsEmpty());
///
/// It begins with every common setting, the six basic materials, and a player of level 1 who owns nothing but an empty
/// main station with one rail. Tasks are recorded. Data requests reach the `Network`, where `answer` replies to them.
class TestGame : public core::Network {
public:
    /// The server's time at `start`, unless `startTime` says otherwise.
    static constexpr int START_SECONDS = 1'700'000'000;
    static constexpr double START_TIME = START_SECONDS * 1000.0;

    static constexpr const char* MAIN_STATION = "player_1";

    TestGame();
    ~TestGame();

    /// Merges JSON into `initialData`, map by map.
    void addData(std::string_view json);
    /// Adds rows to `definitions`, from a JSON map of object types to lists of rows.
    void addDefinitions(std::string_view json);

    /// Starts a game from `definitions` and `initialData`. One that is running is stopped first.
    void start();
    void stop();

    /// The model or service that is mapped under `Key`.
    template <class Key>
    Ref<Key> get() const {
        return context->getService<Key>();
    }

    template <class Record>
    Ref<Record> definition(const std::string& id) const {
        return get<IDefinitionsDatabase>()->get<Record>(id);
    }

    Ref<IPlayerModel> player() const { return get<IPlayerModel>(); }
    Ref<IMaterialsModel> materials() const { return get<IMaterialsModel>(); }
    Ref<IStorageModel> storage() const { return get<IStorageModel>(); }
    Ref<IStationModel> stations() const { return get<IStationModel>(); }
    Ref<RecordingConnection> connection() const { return cast<RecordingConnection>(get<IConnectionService>()); }
    Ref<RecordingGUI> gui() const { return cast<RecordingGUI>(get<IGUIService>()); }
    Ref<RecordingSound> sound() const { return cast<RecordingSound>(get<ISoundService>()); }
    Ref<RecordingTracking> tracking() const { return cast<RecordingTracking>(get<ITrackingService>()); }

    /// How much of a material the player has.
    double amount(const std::string& materialId) const;

    void dispatch(core::DispatcherEvent* event) const { context->dispatch(event); }

    /// Runs frames until this much time has passed.
    void advance(double milliseconds, double frameMs = core::Frames::DEFAULT_FRAME_MS);
    double serverTime() const;
    /// Moves the server's clock alone: no frame runs and no timer comes nearer.
    void setServerTime(double milliseconds);

    /// From now on, notes the events of these types.
    void record(std::initializer_list<const char*> eventTypes);
    /// The types of the events noted since the last call.
    std::vector<std::string> takeEvents();

    /// The tasks queued since the last call, each as `material/sell {"id":"5"}`.
    std::vector<std::string> takeTasks();

    core::RecordedLog log;
    /// The server's time at which `start` begins the game, as a restart later in the day would.
    double startTime = START_TIME;
    TestDefinitions definitions;
    /// A whole table, to start from in place of `definitions`.
    std::optional<std::string> definitionsTable;
    Value initialData;
    /// The text of the client's configuration file.
    std::string clientConfig;
    /// The login's profile of the player: names, locale, level, gems and country.
    std::string profile;
    /// The player's shop layout.
    std::string shopLayout = R"({"collections": []})";
    /// Null while no game is running.
    Ref<core::ApplicationContext> context;

private:
    void connect();
    void loadContent();
    template <class Command>
    void runStep();

    Ref<DuzevaContext> _game;
    std::vector<std::string> _events;
};

} // namespace duzeva::game
