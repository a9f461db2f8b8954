#pragma once

#include "game/services/sound/TrainSound.h"

namespace duzeva::game {

/// Plays arrivals and departures. Each station has a manager of its own, so that the one on screen is the loudest.
class LocomotiveSoundPlayer final : public virtual Object {
public:
    static constexpr double FOREGROUND_VOLUME = 1;
    static constexpr double BACKGROUND_VOLUME = 0.3;
    /// A drive plays as one line of two sounds; a station's manager is made with room for an arrival and a departure
    /// at once, so that its first drives start without allocating, as later ones do.
    static constexpr std::size_t SPARE_LINES = 2;
    static constexpr std::size_t SPARE_INSTANCES = 4;

    explicit LocomotiveSoundPlayer(Ref<IContentResourceService> resourceService);

    /// Loads these drives' sounds once, for the managers of every station, present and to come. A drive whose load
    /// fails is left to each station's first play of it to load again.
    void prepare(const std::vector<TrainSoundData>& drives);
    /// Makes the station's manager now, with every sound that `prepare` has loaded, so that its first arrivals and
    /// departures play without loading.
    void prepareStation(const std::string& stationUid);

    /// Both play what the station's manager holds already, and load the drive's sounds for it only when it lacks
    /// them.
    void playArrival(const TrainSoundData& data, const std::string& stationUid);
    void playDeparture(const TrainSoundData& data, const std::string& stationUid);
    void setCurrentStationId(const std::string& stationUid);
    void playerVolume(double volume);
    /// Silences every station and gives up the loads that `prepare` and the plays started and that are still under
    /// way.
    void dispose();

private:
    Ref<sound::SoundManager> getStationSoundManager(const std::string& stationUid);
    template <class Drive>
    void playDrive(const TrainSoundData& data, const std::string& stationUid);
    void updateSounds();
    void onPrepared(const TrainSoundData& drive);
    void addPreparedSounds(sound::SoundManager& manager) const;

    Ref<IContentResourceService> _resourceService;
    std::map<std::string, Ref<sound::SoundManager>> _managers;
    /// Holds what `prepare` has loaded, under the names in `_preparedNames`, for the station managers. It plays
    /// nothing.
    Ref<sound::SoundManager> _prepared = make<sound::SoundManager>();
    std::vector<std::string> _preparedNames;
    /// Kept until `dispose`, so that a game that ends before they are loaded leaves no load open.
    std::vector<Ref<PreparedTrainSound>> _preparing;
    /// The drives whose sounds a station's manager lacked, each alive while its load is under way. `dispose` gives
    /// those loads up: a load that the game's end leaves open would keep its drive, and the station's manager with
    /// every sound it holds, to the end of the process.
    std::vector<Weak<TrainSound>> _loadingDrives;
    std::optional<std::string> _currentStationUid;
    double _playerVolume = 1;
};

} // namespace duzeva::game
