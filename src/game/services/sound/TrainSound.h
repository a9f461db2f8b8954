#pragma once

#include "game/services/sound/BaseSound.h"

namespace duzeva::game {

/// The sounds of one drive into or out of a station, and how long it lasts.
struct TrainSoundData {
    std::string mainSoundName;
    /// Loops through the part of the drive that the main sound is too short for.
    std::string passBySoundName;
    double fadeLengthMs = 0;
    double driveMs = 0;
};

/// Loads when it is made, and plays by itself. Nobody needs to hold it.
class TrainSound : public BaseSound {
public:
    TrainSound(Ref<IContentResourceService> contentStorage, TrainSoundData data, Ref<sound::SoundManager> manager);

protected:
    /// How a kind of drive starts its sounds on a manager that holds both, given the length of the main one.
    using Start = void (*)(sound::SoundManager& manager, const TrainSoundData& data, double mainLengthMs);

    /// Starts the drive when the manager holds both of its sounds, loaded, under their names, and says whether it
    /// could.
    static bool replayWith(Start start, sound::SoundManager& manager, const TrainSoundData& data);

    void onConstructed() override;
    /// Both sounds are registered by now, under their names.
    virtual void playDrive(double mainLengthMs) = 0;

    const TrainSoundData _data;

private:
    void play(const std::vector<Ref<sound::ISound>>& sounds) override;
};

/// Ends just as the train stops.
class ArrivalSound final : public TrainSound {
public:
    using TrainSound::TrainSound;

    /// Plays an arrival whose sounds the manager holds already, loaded, without loading them again. Says whether it
    /// could.
    static bool replay(sound::SoundManager& manager, const TrainSoundData& data);

private:
    static void start(sound::SoundManager& manager, const TrainSoundData& data, double mainLengthMs);
    void playDrive(double mainLengthMs) override;
};

/// Begins as the train starts.
class DepartureSound final : public TrainSound {
public:
    using TrainSound::TrainSound;

    /// Plays a departure whose sounds the manager holds already, loaded, without loading them again. Says whether
    /// it could.
    static bool replay(sound::SoundManager& manager, const TrainSoundData& data);

private:
    static void start(sound::SoundManager& manager, const TrainSoundData& data, double mainLengthMs);
    void playDrive(double mainLengthMs) override;
};

/// Loads a drive's two sounds ahead of its plays, registers them with the manager and tells the callback; it plays
/// nothing. When either fails, nothing is registered and the callback is not told.
class PreparedTrainSound final : public TrainSound {
public:
    PreparedTrainSound(Ref<IContentResourceService> contentStorage, TrainSoundData data,
                       Ref<sound::SoundManager> manager, Callback<const TrainSoundData&> onLoaded);

private:
    void playDrive(double mainLengthMs) override;

    Callback<const TrainSoundData&> _onLoaded;
};

} // namespace duzeva::game
