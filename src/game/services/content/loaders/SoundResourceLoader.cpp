/*
 * Loads a file's bytes and has a new sound object decode them, then resolves with that sound or
 * fails with the error it reports. The file is held until the sound answers through onLoad, which
 * releases it on success and on failure alike.
 */
#include "game/services/content/loaders/SoundResourceLoader.h"

#include "core/net/AbstractError.h"
#include "core/platform/IFile.h"
#include "core/resources/Resource.h"
#include "sound/SoundFactory.h"

namespace duzeva::game {

void SoundResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::BYTES, bound(this, &SoundResourceLoader::onFileLoaded));
}

void SoundResourceLoader::destroy() {
    _sound = nullptr;
    ContentLoader::destroy();
}

void SoundResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    try {
        _sound = sound::SoundFactory::create();
        _sound->setNativeReference(as<core::IFile>(file->nativeReference()));
        // The member is set before this call, because onLoad may run inside it and resolves with
        // _sound.
        _sound->loadFromResource(file->resource(), bound(this, &SoundResourceLoader::onLoad));
    } catch (const std::exception& exception) {
        // A sound may report before the call returns, and then this is an error of one of the handle's owners.
        if (state() != State::LOADING) {
            throw;
        }
        fail(core::AbstractError::fromException(exception));
    }
}

void SoundResourceLoader::onLoad(bool success, const Value& error) {
    releaseFile();
    if (success) {
        resolve(_sound);
    } else {
        fail("Failed to decode sound data! Error: " + core::AbstractError::toString(error));
    }
}

} // namespace duzeva::game
