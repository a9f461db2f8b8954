/*
 * Hands out sound instances and lines by key and reuses those it made. getInstance finds the key's
 * data, takes a free instance or makes one, applies the group's layer and lists it in _instances,
 * where it stays until disposeSoundInstance. That list is what volume and mute changes go through,
 * while _madeInstances also holds the ended ones for reuse. Managers share a static list of weak
 * references, through which sounds are stopped and counted across them.
 */
#include "sound/SoundManager.h"

#include "core/time/TimeUtils.h"
#include "sound/SoundFactory.h"
#include "sound/Tween.h"

namespace duzeva::sound {

SoundManager::SoundManager() {
    // Drops the entries of managers that are gone, so that the list does not grow with each
    // manager made.
    std::erase_if(_managers, [](const Weak<SoundManager>& manager) { return !manager; });
    _managers.emplace_back(this);
}

void SoundManager::stopAll() {
    for (const Weak<SoundManager>& weak : std::vector(_managers)) {
        if (const Ref manager = weak.lock()) {
            manager->stopSounds();
        }
    }
}

void SoundManager::stopSounds() {
    // The copy holds the instances through the loop, so that a stop that leads to
    // disposeSoundInstance can change _instances without upsetting it.
    for (const Ref<SoundInstance>& instance : std::vector(_instances)) {
        instance->stop();
    }
}

void SoundManager::addSound(const std::string& groupId, const std::string& key, ISound* sound) {
    addSoundResource(groupId, key, make<SoundSource>(sound));
}

void SoundManager::addSoundResource(const std::string& groupId, const std::string& key, ISoundSource* source) {
    _soundsData.try_emplace(key, SoundData{groupId, key, source});
}

Ref<ISound> SoundManager::registeredSound(const std::string& key) const {
    const auto found = _soundsData.find(key);
    return found == _soundsData.end() ? nullptr : found->second.source->sound();
}

Ref<SoundInstance> SoundManager::playSound(const std::string& key) {
    const Ref instance = getInstance(key);
    // The start is put off, so that the caller can still set up the returned instance.
    core::TimeUtils::onNextFrame(bound(instance, &SoundInstance::play));
    return instance;
}

Ref<SoundLine> SoundManager::playSoundLine(const std::string& key) {
    if (SoundLine* line = spareLine()) {
        // Emptied first, so that the instances it held may serve again.
        line->_instances.clear();
        line->renew(getInstance(key), this);
        return line;
    }
    const Ref line = make<SoundLine>(getInstance(key), this);
    _madeLines.push_back({line, bound(line, &SoundLine::playLine)});
    return line;
}

void SoundManager::setMasterMute(bool mute) {
    if (std::exchange(_masterMute, mute) != mute) {
        updateAllChannels();
    }
}

void SoundManager::setMasterVolume(double volume) {
    if (std::exchange(_masterVolume, volume) != volume) {
        updateAllChannels();
    }
}

void SoundManager::setVolumeForGroup(const std::string& groupId, double volume) {
    // Creates the group if need be, so a volume set before the group's first sound is there when
    // getInstance reads it.
    _groups[groupId].volume = volume;
    for (const Ref<SoundInstance>& instance : _instances) {
        if (instance->groupId() == groupId) {
            instance->setGroupLayer(_groups[groupId]);
        }
    }
}

Ref<SoundInstance> SoundManager::getInstance(const std::string& key) {
    const auto data = _soundsData.find(key);
    if (data == _soundsData.end()) {
        throw Exception("Data for sound key:'" + key + "' not exist!");
    }
    Ref<SoundInstance> instance = spareInstance(key);
    if (instance) {
        instance->renew(data->second, this);
    } else {
        instance = make<SoundInstance>(data->second, this);
        _madeInstances.push_back({instance, bound(instance, &SoundInstance::play)});
        // This start allocates anyway; the next as many at once need not.
        keepRoomForAll();
    }
    instance->setGroupLayer(_groups[instance->groupId()]);
    return _instances.emplace_back(instance);
}

void SoundManager::makeSpares(const std::string& groupId, std::size_t lines, std::size_t instances) {
    _groups.try_emplace(groupId);
    // For 2 lines and 3 instances this adds room for 2 * 4 + 3 = 11 live instances.
    _instances.reserve(_instances.size() + lines * SoundLine::SPARE_ROOM + instances);
    _madeInstances.reserve(_madeInstances.size() + instances);
    _madeLines.reserve(_madeLines.size() + lines);
    for (std::size_t made = 0; made < instances; ++made) {
        // Made without a manager, it has ended from the start.
        const Ref instance = make<SoundInstance>(SoundData{groupId, {}, nullptr}, nullptr);
        instance->makeRoom();
        _madeInstances.push_back({instance, bound(instance, &SoundInstance::play)});
    }
    for (std::size_t made = 0; made < lines; ++made) {
        const Ref line = make<SoundLine>(this);
        _madeLines.push_back({line, bound(line, &SoundLine::playLine)});
    }
    keepRoomForAll();
}

std::size_t SoundManager::soundsAtOnce() {
    std::size_t sounds = 0;
    for (const Weak<SoundManager>& weak : _managers) {
        if (const SoundManager* manager = weak.get()) {
            sounds += manager->_madeInstances.size();
        }
    }
    return sounds;
}

void SoundManager::keepRoomForAll() {
    // With 10 instances made in all, this asks for room for 20 calls, 20 fades and 10 channels.
    const std::size_t sounds = soundsAtOnce();
    // Each of them starts from a call in the next frame, beside the game's other such calls.
    core::TimeUtils::reserveNextFrameCalls(2 * sounds);
    Tween::reserveSpares(sounds * FADES_A_SOUND);
    SoundFactory::keepChannelRoom(sounds);
}

SoundInstance* SoundManager::spareInstance(const std::string& key) const {
    SoundInstance* spare = nullptr;
    for (const Kept<SoundInstance>& made : _madeInstances) {
        // A live instance has a third hold, from _instances, besides the two that isFree allows,
        // so it cannot be taken before disposeSoundInstance.
        if (made.object->hasEnded() && made.isFree()) {
            if (made.object->key() == key) {
                return made.object;
            }
            // The first free one is only a fallback: with A and B free, in that order, key B gets
            // B and key C gets A.
            spare = spare ? spare : made.object.get();
        }
    }
    return spare;
}

SoundLine* SoundManager::spareLine() const {
    for (const Kept<SoundLine>& made : _madeLines) {
        // No test for an end is needed: a waiting or playing line has another callback bound to
        // it, from onNextFrame or _setComplete.
        if (made.isFree()) {
            return made.object;
        }
    }
    return nullptr;
}

void SoundManager::disposeSoundInstance(SoundInstance* instance) {
    // _madeInstances still holds it, so it lives on for reuse.
    std::erase(_instances, instance);
}

void SoundManager::updateAllChannels() {
    for (const Ref<SoundInstance>& instance : _instances) {
        instance->updateChanel();
    }
}

} // namespace duzeva::sound
