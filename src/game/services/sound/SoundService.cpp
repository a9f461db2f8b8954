/*
 * Turns the game's requests for effects, train drives, themes and rides into calls on the sound
 * players. `initialize` has to run first; until then requests to play are dropped, while stations
 * to prepare are queued. Effects, themes and rides share one manager, whereas train drives use a
 * manager per station, which is why the effects volume and muting are applied to both sides. A
 * theme and a ride replace each other: starting either one ends the other.
 */
#include "game/services/sound/SoundService.h"

#include "core/context/IDispatcher.h"
#include "core/log/Logger.h"
#include "core/platform/Capabilities.h"
#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveFxDefinition.h"
#include "game/definitions/SoundConfigData.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/definitions/WeatherDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/settings/IGameSettingsService.h"
#include "game/model/sound/FxType.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/services/sound/LocomotiveSoundPlayer.h"
#include "game/services/sound/SoundLoader.h"
#include "game/services/sound/ThemePlayer.h"
#include "game/services/sound/TrainridePlayer.h"
#include "runtime/Json.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* PRELOADED_EFFECTS[] = {
    FxType::CLICK,     FxType::ELECTRIC_SPARK,  FxType::ENVELOPE_CLICK, FxType::FANFARE2,
    FxType::HAMMERING, FxType::LOCOMOTIVE_HORN, FxType::SELL,
};

/// The locomotive's own sounds, or else those of its era. Null when it has neither.
Ref<SoundConfigData> soundsOf(const TrainModel& train) {
    const Ref locomotive = train.getLocoDefinition();
    const Ref definitions = StaticContext::getDefinitions();
    // The check comes first because the database logs an id that it lacks, and a locomotive
    // without sounds of its own is an expected case here. One that has a definition does not fall
    // back to its era, even if that definition's configuration is null.
    if (definitions->hasDefinition(LocomotiveFxDefinition::OBJECT_TYPE, locomotive->id())) {
        return definitions->get<LocomotiveFxDefinition>(locomotive->id())->soundConfig();
    }
    const Ref era = locomotive->eraLevelDef();
    return era ? era->soundConfig() : nullptr;
}

/// Fills the drive in place, so that its names reuse the room of the last one's.
void fillDrive(TrainSoundData& drive, const std::string& mainSoundName, const SoundConfigData& sounds,
               double driveSeconds) {
    drive.mainSoundName = mainSoundName;
    drive.passBySoundName = sounds.passBy;
    // The configuration and the train give seconds, the drive wants milliseconds: a fade of 1.5
    // becomes 1500.
    drive.fadeLengthMs = sounds.fadeTime * 1000;
    drive.driveMs = driveSeconds * 1000;
}

/// The arrival and the departure of every sound configuration that a locomotive may have, each once.
std::vector<TrainSoundData> everyTrainDrive() {
    const Ref definitions = StaticContext::getDefinitions();
    std::vector<Ref<SoundConfigData>> configs;
    for (const Ref<LocomotiveFxDefinition>& locomotive : definitions->getAll<LocomotiveFxDefinition>()) {
        configs.push_back(locomotive->soundConfig());
    }
    for (const Ref<EraLevelDefinition>& era : definitions->getAll<EraLevelDefinition>()) {
        configs.push_back(era->soundConfig());
    }
    std::vector<TrainSoundData> drives;
    const auto add = [&drives](const std::string& main, const std::string& passBy) {
        // Both names have to match for a drive to count as known. Two eras with the same arrival
        // and pass-by sound yield one drive, while a different pass-by sound makes a second.
        const bool known = std::ranges::any_of(drives, [&](const TrainSoundData& drive) {
            return drive.mainSoundName == main && drive.passBySoundName == passBy;
        });
        // An empty name names no file; such a drive is left to fail where it is played.
        if (!known && !main.empty() && !passBy.empty()) {
            drives.push_back({main, passBy});
        }
    };
    for (const Ref<SoundConfigData>& config : configs) {
        if (config) {
            add(config->contentNameArrival, config->passBy);
            add(config->contentNameDeparture, config->passBy);
        }
    }
    return drives;
}

} // namespace

void SoundService::describe(ClassBuilder<SoundService>& c) {
    c.inject(&SoundService::_dispatcher).inject(&SoundService::_applicationStage).preDestroy(&SoundService::destroy);
}

void SoundService::initialize(IContentResourceService* resourceService, IGameSettingsService* gameSettings,
                              ITimeService*, IStationModel*) {
    _resourceService = resourceService;
    _gameSettings = gameSettings;
    // A device without sound is only logged, and the set-up goes on: an effect's loader then has
    // no handle and answers each request to load with false.
    if (const Value info = Value::map(); !core::Capabilities::instance()->canPlaySounds(info)) {
        core::Logger::getLogger(classOf<SoundService>())->error("Cannot play sounds. Info: [{0}]", {toJson(info)});
    }

    _manager = make<sound::SoundManager>();
    for (const char* name : PRELOADED_EFFECTS) {
        addEffect(name);
    }
    _locomotiveSoundPlayer = make<LocomotiveSoundPlayer>(_resourceService);
    _locomotiveSoundPlayer->prepare(everyTrainDrive());
    for (const std::string& stationUid : std::exchange(_stationsToPrepare, {})) {
        _locomotiveSoundPlayer->prepareStation(stationUid);
    }
    _themePlayer = make<ThemePlayer>(_resourceService, _manager);
    _trainridePlayer = make<TrainridePlayer>(_resourceService, _manager);
    // Set before the calls below, since each of the three returns at once while it is false.
    _initialized = true;

    switchFxVolume();
    switchMusicVolume();
    // Comes after `switchFxVolume`, which turns the trains up to the effects volume whatever the
    // state of the stage. In the other order an inactive stage would start with the trains turned
    // up.
    setSoundsEnabled(_applicationStage->isActive());
    _dispatcher->addEventListener(StationModelEvent::STATION_CHANGED,
                                  bound(this, &SoundService::onCurrentStationChanged));
}

void SoundService::destroy() {
    // Taking the flag down first makes a second call do nothing, as well as one without
    // `initialize`, and later requests to play are dropped instead of reaching players that have
    // been let go.
    if (!std::exchange(_initialized, false)) {
        return;
    }
    // The handler does not check the flag, so it is removed before the player it uses becomes
    // null.
    _dispatcher->removeEventListener(StationModelEvent::STATION_CHANGED,
                                     bound(this, &SoundService::onCurrentStationChanged));
    std::exchange(_locomotiveSoundPlayer, nullptr)->dispose();
    std::exchange(_themePlayer, nullptr)->dispose();
    std::exchange(_trainridePlayer, nullptr)->dispose();
    for (const Ref<SoundLoader>& effect : std::exchange(_effects, {})) {
        effect->dispose();
    }
    _resourceService = nullptr;
    _gameSettings = nullptr;
}

void SoundService::setSoundsEnabled(bool enabled) {
    if (!_initialized) {
        return;
    }
    _manager->setMasterMute(!enabled);
    // The mute above does not reach the stations' managers, so the trains are silenced through
    // their own volume, and get the effects volume back on return.
    _locomotiveSoundPlayer->playerVolume(enabled ? _gameSettings->fxVolume() : 0);
    if (enabled) {
        _themePlayer->resume();
    } else {
        _themePlayer->pause();
    }
}

void SoundService::switchFxVolume() {
    if (_initialized) {
        _manager->setVolumeForGroup(SoundGroupId::FX, _gameSettings->fxVolume());
        _locomotiveSoundPlayer->playerVolume(_gameSettings->fxVolume());
    }
}

void SoundService::switchMusicVolume() {
    if (_initialized) {
        _manager->setVolumeForGroup(SoundGroupId::MUSIC, _gameSettings->musicVolume());
    }
}

void SoundService::playFx(const std::string& fxType) {
    if (playsEffects() && !fxType.empty()) {
        // An effect outside the preloaded set is registered, and starts to load, at its first
        // play.
        addEffect(fxType);
        _manager->playSound(fxType);
    }
}

void SoundService::prepareTrainSounds(const std::string& stationUid) {
    if (_initialized) {
        _locomotiveSoundPlayer->prepareStation(stationUid);
    } else {
        _stationsToPrepare.push_back(stationUid);
    }
}

void SoundService::playArrivalSound(TrainModel* trainModel, const std::string& stationUid) {
    // At an effects volume of zero nothing is looked up, so a game with its effects turned off
    // starts no load for a train.
    if (const Ref sounds = playsEffects() ? soundsOf(*trainModel) : nullptr) {
        fillDrive(_arrival, sounds->contentNameArrival, *sounds, trainModel->arrivalTime());
        _locomotiveSoundPlayer->playArrival(_arrival, stationUid);
    }
}

void SoundService::playDepartureSound(TrainModel* trainModel, const std::string& stationUid) {
    if (const Ref sounds = playsEffects() ? soundsOf(*trainModel) : nullptr) {
        fillDrive(_departure, sounds->contentNameDeparture, *sounds, trainModel->departureTime());
        _locomotiveSoundPlayer->playDeparture(_departure, stationUid);
    }
}

void SoundService::playTheme(const std::string& themeId, const std::string&, const std::string& weatherId) {
    if (!_initialized) {
        return;
    }
    stopTrainride();
    // The database logs an id that it lacks. That share of the sounds is left out, and the game goes on.
    MusicAndAmbientData data;
    if (const Ref theme = StaticContext::getDefinitions()->get<ThemeDefinition>(themeId)) {
        data.music.push_back(theme->soundConfig()->musicData());
        data.ambient = theme->soundConfig()->soundEffects();
    }
    if (const Ref weather = StaticContext::getDefinitions()->get<WeatherDefinition>(weatherId)) {
        data.music.push_back(weather->soundConfig()->musicData());
    }
    // The list may hold two tracks, one or none: the theme's first, then the weather's. Ambience
    // comes from the theme alone.
    _themePlayer->play(std::move(data));
}

void SoundService::playTrainride(TrainModel* trainModel) {
    if (!_initialized) {
        return;
    }
    stopTrainride();
    // The theme is forgotten too, or a return to the window would start it over the ride.
    _themePlayer->play({});
    if (const Ref sounds = soundsOf(*trainModel); sounds && !sounds->contentNameJourney.empty()) {
        _trainridePlayer->playSound(sounds->contentNameJourney);
    }
}

void SoundService::stopTrainride() {
    if (_initialized) {
        // The ride player is emptied, not replaced: `playTrainride` calls this and then plays on
        // the same object.
        _trainridePlayer->dispose();
    }
}

bool SoundService::playsEffects() const {
    // The flag is tested first because the settings pointer is null after `destroy`.
    return _initialized && _gameSettings->fxVolume() != 0;
}

void SoundService::addEffect(const std::string& name) {
    // There is one loader per name, so a repeated play finds the sound already registered.
    // `_effects` holds the loader as well, so that `destroy` can reach it.
    if (!_manager->hasSound(name)) {
        _manager->addSoundResource(SoundGroupId::FX, name,
                                   _effects.emplace_back(make<SoundLoader>(_resourceService, name)));
    }
}

void SoundService::onCurrentStationChanged(StationModelEvent* event) {
    _locomotiveSoundPlayer->setCurrentStationId(event->stationUid);
}

} // namespace duzeva::game
