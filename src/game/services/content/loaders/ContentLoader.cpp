/*
 * Keeps what an attempt has taken in one file, a list of images and a list of textures, which
 * `destroy` empties and `fail` clears before it rejects. A callback must not act for an attempt
 * that has ended, so `releaseFile` removes its listener and `decodeImage` checks that its image is
 * still listed.
 */
#include "game/services/content/loaders/ContentLoader.h"

#include "core/net/AbstractError.h"
#include "core/platform/IImage.h"
#include "core/resources/ResourceManager.h"
#include "core/util/ArrayUtils.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/MVTextureManager.h"
#include "host/Texture.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

void ContentLoader::destroy() {
    _foreground.cancel();
    releaseFile();
    // Each list is emptied before its items are disposed, so a second call finds nothing to
    // dispose twice. Textures go before the images they were made from.
    for (const auto& texture : std::exchange(_textures, {})) {
        texture->dispose();
    }
    for (const auto& image : std::exchange(_images, {})) {
        image->dispose();
    }
}

void ContentLoader::loadFile(const std::string& fileId, const char* dataType,
                             const core::ResourceHandle::Listener& onLoaded) {
    releaseFile();
    _onFileLoaded = onLoaded;
    _file = _resourceManager->internal_getFileResource(fileId, dataType);
    _file->detain(this);
    // Comes last, so that `onFileComplete` finds the file and its listener in place even if the
    // handle calls back at once.
    _file->addOnCompletePromise(bound(this, &ContentLoader::onFileComplete));
}

void ContentLoader::onFileComplete(core::ResourceHandle* file) {
    if (file->isReady()) {
        // Cleared before the call, because the listener may itself call `loadFile` or
        // `releaseFile`, which write to this field.
        std::exchange(_onFileLoaded, nullptr)(file);
    } else {
        fail(file->error());
    }
}

void ContentLoader::releaseFile() {
    _onFileLoaded = nullptr;
    if (const auto file = std::exchange(_file, nullptr)) {
        file->onCompleteRemove(bound(this, &ContentLoader::onFileComplete));
        file->release(this);
    }
}

void ContentLoader::decodeImage(const Value& source, const ImageListener& onReady) {
    decodeImage(source, onReady, "Error: ImageLoader error (" + _resourceId + ").");
}

void ContentLoader::decodeImage(const Value& source, const ImageListener& onReady, const std::string& failure) {
    Ref<core::IImage> image;
    if (!guarded([&] { image = MVResourceBuilder::getImage(source); })) {
        return;
    }
    if (!image) {
        failWithMessage(failure);
        return;
    }
    // Listed before the listener is added: the listener gives up silently on an image that is not
    // in the list. It holds the image weakly, so the list, not the callback, keeps it for the
    // attempt.
    _images.push_back(image);
    image->addOnIsReadyNotify(bound(this, [this, decoded = Weak(image.get()), onReady, failure](bool ready) {
        // An attempt that has ended has let go of its images.
        if (core::ArrayUtils::indexOf(_images, decoded.lock()) < 0) {
            return;
        }
        if (ready) {
            // A picture may be refused only when first drawn, long after this; the log then names it.
            if (const auto texture = decoded.get()->nativePart()) {
                texture->setLabel(_resourceId);
            }
            onReady(decoded.get());
        } else {
            failWithMessage(failure);
        }
    }));
}

void ContentLoader::forgetImage(core::IImage* image) {
    core::ArrayUtils::removeItem(_images, image);
}

Ref<zentile::GTexture> ContentLoader::createTexture(const std::string& textureId, core::IImage* image) {
    if (!image->isReady()) {
        failWithMessage("Error: Image not loaded (" + _resourceId + ").");
        return nullptr;
    }
    const auto texture = MVTextureManager::createTexture(textureId, image);
    if (texture) {
        _textures.push_back(texture);
    } else {
        failWithMessage("Error: Texture not loaded (" + _resourceId + ").");
    }
    return texture;
}

bool ContentLoader::guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& exception) {
        fail(core::AbstractError::fromException(exception));
        return false;
    }
}

// `destroy` is virtual, so what a derived loader has built goes too, and all of it before the
// owners hear of the failure.
void ContentLoader::fail(const Value& error) {
    destroy();
    reject(error);
}

void ContentLoader::failWithMessage(const std::string& message) {
    fail(core::AbstractError::create(std::nullopt, message));
}

} // namespace duzeva::game
