#pragma once

namespace duzeva::host {

class GlTexture;
class Texture;
class WorkerThreads;

/// What a `GlTexture` asks of the device that made it, so that a texture knows nothing else of the device.
class GlTextureOwner {
public:
    virtual ~GlTextureOwner() = default;

    /// Its textures call this before their pixels change or go: a draw that waits for the end of the frame must be
    /// made with the pixels that it was given.
    virtual void beforeChanging(const Texture& texture) = 0;
    /// Its textures that may rest while undrawn tell it so, and when they no longer may.
    virtual void noteRestable(GlTexture* texture) = 0;
    virtual void forgetRestable(GlTexture* texture) = 0;
    /// The threads that help its textures decode their pictures.
    virtual WorkerThreads& decodingThreads() = 0;
};

} // namespace duzeva::host
