/*
 * Describes pictures as regions of shared textures, and cuts pieces from them without copying
 * pixels.
 */
#include "display/PixelData.h"

#include "host/Texture.h"

namespace duzeva::display {

PixelData::PixelData(host::Texture* texture, const Bounds& region, std::optional<Bounds> frame, bool ownsTexture)
    : _texture(texture), _region(region), _frame(frame), _ownsTexture(ownsTexture) {}

Ref<PixelData> PixelData::fromTexture(host::Texture* texture) {
    const Ref<host::Texture> held(texture);
    return make<PixelData>(texture, Bounds{0, 0, double(held->width()), double(held->height())}, std::nullopt, true);
}

Bounds PixelData::trimmedArea() const {
    // The frame is relative to the region, so its negated corner is the region's place in the
    // whole picture.
    return _frame ? Bounds{-_frame->x, -_frame->y, _region.width, _region.height}
                  : Bounds{0, 0, _region.width, _region.height};
}

Ref<PixelData> PixelData::subData(const Bounds& area) const {
    const Bounds trimmed = trimmedArea();
    const Bounds covered = area.intersection(trimmed);
    // With region {10, 10, 8, 8} and frame {-2, -2, 12, 12}, area {0, 0, 6, 6} covers {2, 2, 4,
    // 4}. The piece gets region {10, 10, 4, 4} and frame {-2, -2, 6, 6}.
    const Bounds region{_region.x + covered.x - trimmed.x, _region.y + covered.y - trimmed.y, covered.width,
                        covered.height};
    std::optional<Bounds> frame;
    if (covered != area) {
        frame = Bounds{area.x - covered.x, area.y - covered.y, area.width, area.height};
    }
    return make<PixelData>(_texture.get(), region, frame, false);
}

void PixelData::dispose() {
    if (std::exchange(_disposed, true)) {
        return;
    }
    if (_ownsTexture && _texture) {
        _texture->dispose();
    }
    // Dropped even when not owned; the size stays readable.
    _texture = nullptr;
}

} // namespace duzeva::display
