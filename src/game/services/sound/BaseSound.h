#pragma once

#include "sound/SoundManager.h"

namespace duzeva::core {
class ResourceGroup;
}

namespace duzeva::game {

class IContentResourceService;

/// The groups that sounds are registered in.
struct SoundGroupId {
    /// Effects, and the loop of a train ride.
    static constexpr const char* FX = "fx_sound";
    /// Music and ambience.
    static constexpr const char* MUSIC = "music_sound";
    /// Arrivals and departures.
    static constexpr const char* TRAIN = "train_sound";
};

/// Loads sound files together, and plays once all of them are there. If one fails, nothing is heard.
class BaseSound : public virtual Object {
public:
    /// Gives up a load that is under way. An override also fades out what is playing.
    virtual void dispose();

protected:
    /// Loops skip the silence that an encoder puts at the start of a file.
    static constexpr double LEAD_IN_MS = 110;

    BaseSound(Ref<IContentResourceService> contentStorage, Ref<sound::SoundManager> manager);

    void loadSound(const std::vector<std::string>& names);
    /// Gets the sounds in the order of their names.
    virtual void play(const std::vector<Ref<sound::ISound>>& sounds) = 0;

    /// Lets an instance die away without calling back, and forgets it.
    static void fadeOut(Ref<sound::SoundInstance>& instance, double durationMs);

    const Ref<sound::SoundManager> _manager;

private:
    void onGroupComplete(core::ResourceGroup* group);
    void disposeResourceHandle();

    Ref<IContentResourceService> _contentStorage;
    Ref<core::ResourceGroup> _resourceGroup;
    std::vector<std::string> _resourceIds;
};

} // namespace duzeva::game
