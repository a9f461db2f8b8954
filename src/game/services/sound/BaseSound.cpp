/*
 * Loads several sounds as one resource group and passes them to the subclass's `play` only when
 * the whole group succeeds. One group is held at most: a new load or `dispose` destroys the one
 * under way, and completion lets go of it too, whether or not anything was played.
 */
#include "game/services/sound/BaseSound.h"

#include "core/platform/Capabilities.h"
#include "core/resources/ResourceGroup.h"
#include "game/model/content/IContentResourceService.h"
#include "game/services/content/DuzevaResourceType.h"
#include "game/services/content/ResourcesIdsFactory.h"

namespace duzeva::game {

BaseSound::BaseSound(Ref<IContentResourceService> contentStorage, Ref<sound::SoundManager> manager)
    : _manager(std::move(manager)), _contentStorage(std::move(contentStorage)) {}

void BaseSound::dispose() {
    disposeResourceHandle();
}

void BaseSound::loadSound(const std::vector<std::string>& names) {
    if (!core::Capabilities::instance()->canPlaySounds()) {
        return;
    }
    disposeResourceHandle();
    _resourceIds.clear();
    core::ResourceGroupRequest request;
    for (const std::string& name : names) {
        request.addResource(DuzevaResourceType::SOUND, CUSTOM_DATA_TYPE,
                            _resourceIds.emplace_back(ResourcesIdsFactory::getSoundId(name)));
    }
    _resourceGroup = _contentStorage->getResourceGroup(request);
    _resourceGroup->addOnCompletePromise(bound(this, &BaseSound::onGroupComplete));
}

void BaseSound::fadeOut(Ref<sound::SoundInstance>& instance, double durationMs) {
    if (instance) {
        // The callback goes before the fade, or a music track that has been disposed of would take
        // the end of the fade for the end of a run and start its rest timer again. The caller's
        // reference is empty from here on, so a second call does nothing.
        std::exchange(instance, nullptr)->setComplete(nullptr).volumeFadeOut(durationMs);
    }
}

void BaseSound::onGroupComplete(core::ResourceGroup* group) {
    if (group->isSuccess()) {
        std::vector<Ref<sound::ISound>> sounds;
        for (const std::string& id : _resourceIds) {
            sounds.push_back(cast<sound::ISound>(group->getResource(DuzevaResourceType::SOUND, id)));
        }
        play(sounds);
    }
    disposeResourceHandle();
}

void BaseSound::disposeResourceHandle() {
    if (_resourceGroup) {
        std::exchange(_resourceGroup, nullptr)->destroy();
    }
}

} // namespace duzeva::game
