/*
 * Compares two pictures pixel by pixel, either counting the pixels that differ or painting them
 * into a copy of the first. Both paths check the sizes first and share one test for a pixel, so
 * with equal tolerances the count matches the marked pixels.
 */
#include "host/testing/PixelComparison.h"

#include "host/Services.h"

#include <cstdlib>

namespace duzeva::host {

namespace {

bool differ(Pixel a, Pixel b, int tolerance) {
    // The limit itself still passes: with a tolerance of 8, 100 against 108 is equal and 100
    // against 109 differs.
    const auto apart = [tolerance](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)) > tolerance; };
    return apart(a.red, b.red) || apart(a.green, b.green) || apart(a.blue, b.blue);
}

// The loops index both pictures by the first one's pixel count, so they rely on this check.
void requireSameSize(const Image& first, const Image& second) {
    if (first.width() != second.width() || first.height() != second.height()) {
        throw HostError("Pictures of " + std::to_string(first.width()) + "x" + std::to_string(first.height()) +
                        " and " + std::to_string(second.width()) + "x" + std::to_string(second.height()) +
                        " pixels cannot be compared.");
    }
}

} // namespace

PixelComparison PixelComparison::of(const Image& first, const Image& second, int tolerance) {
    requireSameSize(first, second);
    const std::span<const Pixel> a = first.pixels();
    const std::span<const Pixel> b = second.pixels();
    PixelComparison comparison{.pixels = static_cast<long long>(a.size())};
    for (std::size_t i = 0; i < a.size(); ++i) {
        comparison.differing += differ(a[i], b[i], tolerance) ? 1 : 0;
    }
    return comparison;
}

Image PixelComparison::differences(const Image& first, const Image& second, int tolerance) {
    requireSameSize(first, second);
    Image marked = first;
    const std::span<Pixel> pixels = marked.pixels();
    const std::span<const Pixel> others = second.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        Pixel& shown = pixels[i];
        // Dimmed channels reach at most 85 (255 / 3), so the marks stand out even where the first
        // picture is magenta itself.
        shown = differ(shown, others[i], tolerance) ? Pixel{255, 0, 255, 255}
                                                    : Pixel{std::uint8_t(shown.red / 3), std::uint8_t(shown.green / 3),
                                                            std::uint8_t(shown.blue / 3), 255};
    }
    return marked;
}

} // namespace duzeva::host
