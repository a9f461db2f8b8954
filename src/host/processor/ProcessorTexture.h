#pragma once

#include "host/Texture.h"
#include "host/processor/PixelOrder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace duzeva::host {

/// A texture of a `ProcessorDevice`: its texels in main memory, in the device's order, the BOTTOM row first, as
/// texture coordinates count them. A render target is drawn into there.
class ProcessorTexture final : public Texture {
public:
    /// Where a texture tells its device that it is about to change, for as long as the device lives.
    using ChangeWatcher = std::weak_ptr<std::function<void(const Texture&)>>;

    ProcessorTexture(ChangeWatcher device, PixelOrder order, const Image& image, bool renderTarget);
    /// Reads the picture a band of rows at a time, so that it is never held whole beside the texels. Throws
    /// `HostError` for a damaged one.
    ProcessorTexture(ChangeWatcher device, PixelOrder order, ImageReader& picture);

    /// Row `y` from the bottom; empty once disposed.
    std::uint32_t* texels() { return _texels.data(); }
    const std::uint32_t* texels() const { return _texels.data(); }

    /// For each row from the bottom, the first and the last column whose texel is not wholly clear, or the width and
    /// -1 where none is; null for a render target.
    const std::int32_t* visibleColumns() const { return _visibleColumns.empty() ? nullptr : _visibleColumns.data(); }

    /// Whether every one of its pixels has an alpha of 1; never for a render target.
    bool isOpaque() const { return opaqueTexels().all(); }

private:
    void upload(const Image& image) override;
    Image download() const override;
    void releaseStorage() override;
    /// Takes the picture's rows from the top, in bands, into the texels, and finds which are opaque.
    void storeRows(int firstFromTop, std::span<const Pixel> rows);

    /// Tells the device before the texels change or go.
    void beforeChanging() const;

    ChangeWatcher _device;
    PixelOrder _order;
    std::vector<std::uint32_t> _texels;
    std::vector<std::int32_t> _visibleColumns;
};

} // namespace duzeva::host
