#pragma once

#include "sound/SoundSource.h"

namespace duzeva::core {
class ResourceHandle;
}

namespace duzeva::game {

class IContentResourceService;

/// The source of one effect. It starts to load when it is made, and tries only once.
class SoundLoader final : public sound::ISoundSource {
public:
    SoundLoader(IContentResourceService* resourceService, const std::string& name);

    Ref<sound::ISound> sound() const override { return _sound; }
    /// Of several plays that wait for one effect, only the last is heard.
    void load(const Callback<bool>& callBack) override;

    /// Lets go of the file.
    void dispose();

private:
    void onSoundLoaded(core::ResourceHandle* handle);

    Ref<sound::ISound> _sound;
    Callback<bool> _callBack;
    Ref<core::ResourceHandle> _resourceHandle;
};

} // namespace duzeva::game
