/*
 * Wraps one asynchronous image decode in a start, report and clear cycle. `start` keeps both
 * callbacks and creates the image, whose ready notice leads to either success or failure. Clearing
 * then drops the name and content too, so a loader serves one load.
 */
#include "platform/services/HostTextureLoader.h"

#include "core/platform/Image.h"
#include "host/Texture.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::platform {

void HostTextureLoader::describe(ClassBuilder<HostTextureLoader>& c) {
    c.constructor<std::string, Ref<core::ByteArray>>();
}

void HostTextureLoader::start(const Callback<ui::ITextureLoader*>& success, const Callback<ui::UIError>& failure) {
    _success = success;
    _failure = failure;
    _image = core::Image::createImageFromResource(_content, false);
    _image->addOnIsReadyNotify(bound(this, &HostTextureLoader::onImageReady));
}

Ref<Object> HostTextureLoader::getResult() const {
    return _image->nativePart();
}

void HostTextureLoader::onImageReady() {
    if (_image->isReady()) {
        // A picture may be refused only when first drawn, long after this; the log then names it.
        if (const auto texture = _image->nativePart()) {
            texture->setLabel(_name);
        }
        // The callback runs before `clear` because `getResult` reads the image that `clear`
        // disposes.
        std::exchange(_success, nullptr)(this);
    } else {
        std::exchange(_failure, nullptr)(ui::UIError("Failed to load texture " + _name + "."));
    }
    clear();
}

void HostTextureLoader::clear() {
    // Swapping the image out first means that a second call, as after a cancel inside the
    // callback, finds nothing to dispose.
    if (const auto image = std::exchange(_image, nullptr)) {
        image->dispose();
    }
    _success = nullptr;
    _failure = nullptr;
    _name.clear();
    _content = nullptr;
}

} // namespace duzeva::platform
