#pragma once

#include "host/Image.h"
#include "host/OpaqueTexels.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::host {

class HostError;

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Point, Bilinear };

/// A picture on the graphics device, or a render target. It starts clamped and bilinear.
///
/// Texture coordinates run from (0, 0) at the picture's BOTTOM left to (1, 1) at its top right.
class Texture : public virtual Object {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    bool isRenderTarget() const { return _renderTarget; }
    bool isDisposed() const { return _disposed; }

    /// Whether `alphaAt` has anything to report.
    bool isReadable() const { return !_renderTarget && !_disposed; }

    TextureWrap wrap() const { return _wrap; }
    TextureFilter filter() const { return _filter; }
    void setWrap(TextureWrap wrap) {
        if (wrap != _wrap) {
            _wrap = wrap;
            ++_batchedChanges;
        }
    }
    void setFilter(TextureFilter filter) { _filter = filter; }

    /// Replaces the content. Throws `HostError` when the size differs or the texture is disposed.
    void setPixels(const Image& image);

    /// Fetches the content back from the device, which is slow. Throws `HostError` when disposed.
    Image readPixels() const;

    /// The alpha, 0 to 255, of the pixel in column `x` and row `y` from the TOP, both clamped to the texture.
    /// 0 when it is not readable. The first call makes a copy of the alpha channel, which is kept.
    int alphaAt(int x, int y);

    /// Which of its texels are opaque, as the device found when it was given them; none for a render target.
    const OpaqueTexels& opaqueTexels() const { return _opaqueTexels; }

    /// Gives the device's memory back. Drawing with a disposed texture draws nothing.
    void dispose();

    /// Lets the device give back its copy of a picture that was decoded from a file while the frames that it draws
    /// leave the picture out, and decode the file again when the picture is next drawn or read. For a picture that
    /// shows only now and then, such as a loading screen's: its file is kept beside it from then on. Does nothing
    /// for a texture that was not given as a file, or whose pixels were set since, or on a device that keeps no files.
    void mayRestWhileUndrawn() {
        if (!_disposed) {
            allowResting();
        }
    }

    /// Tells the device that the frames to come leave the picture out, as when the screen that showed it gives way to
    /// another: one that may rest (`mayRestWhileUndrawn`) gives its pixels back as the next frame begins, rather than
    /// once two drawn frames have left it out, so that it is not held beside the pictures that take its place. The
    /// draw or read that next needs it decodes it again, as after any rest. Does nothing for a picture that may not
    /// rest, or one that is drawn again before that frame begins.
    void restAtNextFrame() {
        if (!_disposed) {
            restSoon();
        }
    }

    /// Tells the device that the picture is to be drawn soon, so that one that keeps its file until the first draw or
    /// read (see `GraphicsDevice::decodeTexture`) may begin to decode it now, on threads of its own, beside the work of
    /// the frames before. What it shows, when it shows it, and a damaged file's refusal are as without it. Does nothing
    /// for a texture without a file to decode.
    void decodeSoon() {
        if (!_disposed) {
            startDecoding();
        }
    }

    /// Has a texture that keeps its file until it is first drawn or read (see `GraphicsDevice::decodeTexture`) decode
    /// it now, as that draw would, so that which of its texels are opaque (`opaqueTexels`) is known to whoever makes
    /// the draw. What it shows, and a damaged file's refusal, are as at the draw. Does nothing for a texture without a
    /// file waiting.
    void decodeNow() {
        if (!_disposed) {
            decodeWaiting();
        }
    }

    /// What the log calls it when its file is refused: the name that its loader knows it by, or its size when none
    /// was given.
    void setLabel(std::string label) { _label = std::move(label); }

    /// Counts the changes, in any texture, of what a batcher reads of it as it gathers draws: which texels are
    /// opaque, how it wraps, whether it is disposed. While it stands, pieces batched as before batch the same.
    static std::uint64_t batchedChanges() { return _batchedChanges; }

    /// Grows with each change of what it shows: new pixels, being drawn into, being disposed.
    std::uint64_t revision() const { return _revision; }
    /// The device tells this when it draws into the render target, or clears it.
    void noteDrawnInto() { ++_revision; }

protected:
    Texture(int width, int height, bool renderTarget) : _width(width), _height(height), _renderTarget(renderTarget) {}

    /// Each texture calls this with what it found of the pixels that it is given, its first ones too.
    void setOpaqueTexels(OpaqueTexels found) {
        _opaqueTexels = std::move(found);
        ++_batchedChanges;
    }
    /// What it shows changed: its alpha is read again when asked, and its revision grows. `setPixels` calls this, as
    /// does a device that clears a picture whose file could not be decoded again.
    void noteNewPixels();

    /// A device calls this, once, when the file that it kept cannot be decoded at a draw or read, the first or one
    /// after the picture rested: it logs the refusal, so that the frame goes on with the picture transparent rather
    /// than ending in the error window.
    void noteRefused(const HostError& error) const;

    virtual void upload(const Image& image) = 0;
    virtual Image download() const = 0;
    virtual void releaseStorage() = 0;
    virtual void allowResting() {}
    virtual void restSoon() {}
    virtual void startDecoding() {}
    virtual void decodeWaiting() {}

private:
    void requireAlive() const;

    int _width;
    int _height;
    bool _renderTarget;
    bool _disposed = false;
    TextureWrap _wrap = TextureWrap::Clamp;
    TextureFilter _filter = TextureFilter::Bilinear;
    Bytes _alpha;
    OpaqueTexels _opaqueTexels;
    std::uint64_t _revision = 0;
    std::string _label;
    static inline std::uint64_t _batchedChanges = 0;
};

} // namespace duzeva::host
