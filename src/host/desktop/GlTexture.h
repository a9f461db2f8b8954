#pragma once

#include "host/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace duzeva::host {

class GlTextureOwner;
class PngBands;
class WorkerThreads;

/// A texture of a `GlDevice`, with a framebuffer if it is a render target.
class GlTexture final : public Texture {
public:
    /// The device lives as long as `device` can be locked.
    GlTexture(std::weak_ptr<GlTextureOwner*> device, const Image& image, bool renderTarget);
    /// Reads the picture a band at a time, so that it is never held whole. Throws `HostError` for a damaged one.
    GlTexture(std::weak_ptr<GlTextureOwner*> device, ImageReader& picture);
    /// Keeps the file of a `width` by `height` picture, and decodes it when it is first drawn or read: a picture that
    /// is loaded and never shown then costs no more than its file.
    GlTexture(std::weak_ptr<GlTextureOwner*> device, Bytes file, int width, int height);
    ~GlTexture() override;

    /// Selects it for drawing, with its current wrap and filter. Decodes a kept file first; one that turns out
    /// damaged is logged, and the texture stays transparent.
    void bind();

    /// Whether the device holds its picture, rather than a file that waits to be decoded.
    bool holdsPicture() const { return _decoded; }
    /// Whether it may rest while undrawn: it keeps its file, which it can decode again.
    bool mayRest() const { return _mayRest; }
    /// The device tells this when a frame draws it, by the number of that frame.
    void noteDrawn(std::uint64_t frame) {
        _drawnInFrame = frame;
        _restsAtNextFrame = false;
    }
    /// Whether it was told to rest as the next frame begins (`Texture::restAtNextFrame`), and not drawn since.
    bool restsAtNextFrame() const { return _restsAtNextFrame; }
    std::uint64_t drawnInFrame() const { return _drawnInFrame; }
    /// Gives the device's copy of its picture back, keeping its file for the next draw or read; only where
    /// `mayRest`. What it knows of its opaque texels stays, as the file gives the same picture again.
    void rest();

    /// Whether every one of its pixels has an alpha of 1; never for a render target.
    bool isOpaque() const { return opaqueTexels().all(); }

    /// 0, the screen, unless it is a live render target.
    unsigned framebuffer() const { return _framebuffer; }

    /// Reads the bound framebuffer.
    static Image readFramebuffer(int width, int height);

    /// The same into `into`, which keeps its memory when it already has that size.
    static void readFramebuffer(int width, int height, Image& into);

private:
    GlTexture(std::weak_ptr<GlTextureOwner*> device, int width, int height, bool renderTarget);

    void decodeKeptFile();
    void upload(const Image& image) override;
    /// Gives the device the picture's rows that `nextRows` gives, from the top, and finds which texels are opaque.
    void store(const std::function<int(std::span<Pixel>)>& nextRows);
    /// Decodes the bands of a file on the workers and this thread at once, and gives the device each one as it comes.
    /// False when they turn out not to be what the file's record of them says.
    bool storeBands(const PngBands& bands, WorkerThreads& workers);
    Image download() const override;
    void releaseStorage() override;
    void allowResting() override;
    void restSoon() override { _restsAtNextFrame = _mayRest; }
    /// Drops the kept file, and with it the leave to rest.
    void forgetFile();

    std::weak_ptr<GlTextureOwner*> _device;
    unsigned _name = 0;
    unsigned _framebuffer = 0;
    std::optional<std::pair<TextureWrap, TextureFilter>> _appliedSampling;
    /// The picture's file: until it is decoded, and after that while it may rest.
    std::optional<Bytes> _file;
    bool _decoded = true;
    bool _mayRest = false;
    std::uint64_t _drawnInFrame = 0;
    bool _restsAtNextFrame = false;
};

} // namespace duzeva::host
