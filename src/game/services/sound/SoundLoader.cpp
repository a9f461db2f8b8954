/*
 * Fetches one sound file and tells the play that waits for it whether it will be heard. The handle
 * marks whether a load can still answer: without one, because sound is unavailable, the load
 * failed or the loader was disposed of, `load` answers false at once.
 */
#include "game/services/sound/SoundLoader.h"

#include "core/platform/Capabilities.h"
#include "core/resources/ResourceHandle.h"
#include "game/model/content/IContentResourceService.h"

namespace duzeva::game {

SoundLoader::SoundLoader(IContentResourceService* resourceService, const std::string& name) {
    if (core::Capabilities::instance()->canPlaySounds()) {
        _resourceHandle = resourceService->getSound(name);
        _resourceHandle->detain(this);
        _resourceHandle->addOnCompletePromise(bound(this, &SoundLoader::onSoundLoaded));
    }
}

void SoundLoader::load(const Callback<bool>& callBack) {
    // Whoever will not be heard is told so, or the manager would keep its instance for ever.
    const Callback<bool> unheard = _resourceHandle ? std::exchange(_callBack, callBack) : callBack;
    if (unheard) {
        unheard(false);
    }
}

void SoundLoader::dispose() {
    if (const Ref handle = std::exchange(_resourceHandle, nullptr)) {
        handle->onCompleteRemove(bound(this, &SoundLoader::onSoundLoaded));
        handle->release(this);
    }
    // The callback is taken out before it is called, so it runs once, and a `load` made from
    // inside it finds no handle and is answered at once.
    if (const Callback<bool> waiting = std::exchange(_callBack, nullptr)) {
        waiting(false);
    }
}

void SoundLoader::onSoundLoaded(core::ResourceHandle* handle) {
    _sound = as<sound::ISound>(handle->resource());
    if (!_sound) {
        dispose();
    } else if (const Callback<bool> waiting = std::exchange(_callBack, nullptr)) {
        waiting(true);
    }
}

} // namespace duzeva::game
