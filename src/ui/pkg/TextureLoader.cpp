/*
 * Decodes the bytes and creates the texture within `start`, then reports through one of the two
 * callbacks.
 */
#include "ui/pkg/TextureLoader.h"

#include "host/GraphicsDevice.h"

namespace duzeva::ui {

void TextureLoader::describe(ClassBuilder<TextureLoader>& c) {
    c.constructor<std::string, Ref<core::ByteArray>>();
}

void TextureLoader::start(const Callback<ITextureLoader*>& success, const Callback<UIError>& failure) {
    try {
        const host::Image image = host::Image::decode(_content->bytes);
        _hostTexture = host::graphics().createTexture(image);
    } catch (const host::HostError&) {
        failure(UIError("Failed to load texture " + _name));
        return;
    }
    // Called outside the `try`, so a `HostError` from the callback itself does not also trigger
    // `failure`.
    success(this);
}

} // namespace duzeva::ui
