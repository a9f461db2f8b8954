#pragma once

#include "display/Affine.h"
#include "runtime/Object.h"

#include <optional>

namespace duzeva::host {
class Texture;
}

namespace duzeva::display {

/// A picture that display objects show: a region of a host texture, in pixels from its top left, perhaps trimmed from
/// a larger picture whose rectangle, relative to the region, is its frame.
class PixelData final : public virtual Object {
public:
    /// All of the texture, which it owns: disposing it disposes the texture.
    static Ref<PixelData> fromTexture(host::Texture* texture);

    /// The part of this picture that `area` covers, in its untrimmed pixels. It shares the texture and owns nothing;
    /// what `area` covers beyond the trimmed region becomes its frame.
    Ref<PixelData> subData(const Bounds& area) const;

    /// The untrimmed picture's size: the frame's when there is one, else the region's. Kept after `dispose`.
    double width() const { return _frame ? _frame->width : _region.width; }
    double height() const { return _frame ? _frame->height : _region.height; }
    const Bounds& region() const { return _region; }
    const std::optional<Bounds>& frame() const { return _frame; }
    /// Where the region lies in the untrimmed picture.
    Bounds trimmedArea() const;

    /// Null once disposed.
    const Ref<host::Texture>& texture() const { return _texture; }
    bool ownsTexture() const { return _ownsTexture; }
    bool isDisposed() const { return _disposed; }
    /// Releases the texture when it owns it. Harmless twice.
    void dispose();

    PixelData(host::Texture* texture, const Bounds& region, std::optional<Bounds> frame, bool ownsTexture);

private:
    Ref<host::Texture> _texture;
    Bounds _region;
    std::optional<Bounds> _frame;
    bool _ownsTexture;
    bool _disposed = false;
};

} // namespace duzeva::display
