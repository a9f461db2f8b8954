#pragma once

#include "sound/SoundLine.h"

#include <map>

namespace duzeva::sound {

/// Knows sounds by key, each in a group, and plays them under one master volume. Several may exist side by side.
/// Muting pauses nothing: a muted sound runs its course in silence.
///
/// It keeps the instances and lines that it made, and makes one that has ended, and that nothing else holds, over into
/// the next that it hands out. So playing a loaded sound allocates nothing once the manager has played as many at a
/// time before.
class SoundManager final : public ISoundInstances {
public:
    SoundManager();

    /// Stops every sound of every manager at once, for the end of the client: a sound left playing or fading would
    /// wait for timers that no longer run, and it and its manager would keep each other alive.
    static void stopAll();
    /// Stops every sound of this manager at once.
    void stopSounds();

    /// A key keeps its first registration.
    void addSound(const std::string& groupId, const std::string& key, ISound* sound);
    void addSoundResource(const std::string& groupId, const std::string& key, ISoundSource* source);
    bool hasSound(const std::string& key) const { return _soundsData.contains(key); }
    /// The sound registered under the key, once it is loaded; null before that and for an unknown key.
    Ref<ISound> registeredSound(const std::string& key) const;

    /// Both start in the next frame, and throw for a key that is not registered.
    Ref<SoundInstance> playSound(const std::string& key);
    Ref<SoundLine> playSoundLine(const std::string& key);

    bool masterMute() const { return _masterMute; }
    void setMasterMute(bool mute);
    double masterVolume() const { return _masterVolume; }
    void setMasterVolume(double volume);
    /// For the group's present and future instances.
    void setVolumeForGroup(const std::string& groupId, double volume);

    /// An instance that does not start by itself, new or made over as new. It counts as live until
    /// `disposeSoundInstance`.
    Ref<SoundInstance> getInstance(const std::string& key) override;
    void disposeSoundInstance(SoundInstance* instance);

    /// Makes ended lines and instances of the group ahead of need, with room for their keys, fades and timers, so
    /// that the first sounds played, as many at once as these, allocate nothing either. Call it where allocating is
    /// fine, e.g. as the manager is made. They are handed out like any made over, and freed with the manager.
    void makeSpares(const std::string& groupId, std::size_t lines, std::size_t instances);

    /// How many sounds the managers together can play at once without making a new instance: as many as they have
    /// made. The platform's channels and the fades keep room for that many, grown as a manager makes more.
    static std::size_t soundsAtOnce();
    /// A sound fades in and fades out at most once as it plays.
    static constexpr std::size_t FADES_A_SOUND = 2;

private:
    /// An object that the manager made, with a callback bound to it that keeps the object's binding between its
    /// uses, so that binding its methods again allocates nothing.
    template <class T>
    struct Kept {
        Ref<T> object;
        Callback<> binding;

        /// Whether the manager's own holds are all there are.
        bool isFree() const { return object->holdCount() == 2 && binding.bindingCount() == 1; }
    };

    /// An ended instance that nothing else holds, one of this key's first; null when there is none.
    SoundInstance* spareInstance(const std::string& key) const;
    SoundLine* spareLine() const;
    /// Has the fades and the platform's channels keep room for `soundsAtOnce`, after a manager made instances.
    static void keepRoomForAll();
    void updateAllChannels();

    static inline std::vector<Weak<SoundManager>> _managers;

    std::map<std::string, SoundData> _soundsData;
    std::map<std::string, SoundInstance::Layer> _groups;
    std::vector<Ref<SoundInstance>> _instances;
    std::vector<Kept<SoundInstance>> _madeInstances;
    std::vector<Kept<SoundLine>> _madeLines;
    double _masterVolume = 1;
    bool _masterMute = false;
};

} // namespace duzeva::sound
