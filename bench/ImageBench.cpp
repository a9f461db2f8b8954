#include "AllocationHook.h"
#include "host/Image.h"
#include "host/Services.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace duzeva::bench {
namespace {

constexpr int REFUSED_FILES = 1000;

/// Files that each decoder refuses at another step: the header, the chunk after it, the missing end, the data.
std::vector<host::Bytes> refusedFiles() {
    const host::Bytes png = host::Image(64, 64, {1, 2, 3, 4}).encodePng();
    host::Bytes wrongHeader = png;
    // The header's height, which its checksum no longer matches.
    wrongHeader[8 + 8 + 5] ^= 1;
    constexpr std::size_t END_CHUNK = 12;
    const host::Bytes noEnd(png.begin(), png.end() - END_CHUNK);
    const host::Bytes cutShort(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    constexpr std::string_view JPEG_START = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00";
    host::Bytes wrongJpeg(JPEG_START.begin(), JPEG_START.end());
    // A marker that no JPEG holds.
    wrongJpeg.insert(wrongJpeg.end(), {0xFF, 0x01, 0x00, 0x04, 0x00, 0x00});
    host::Bytes endlessJpeg(JPEG_START.begin(), JPEG_START.end());
    return {wrongHeader, noEnd, cutShort, wrongJpeg, endlessJpeg};
}

/// A thousand refused files must leave the heap as it was: the figure "heldBytes" is what they left in it, in all.
void decodeAThousandRefusedImages(benchmark::State& state) {
    const std::vector<host::Bytes> files = refusedFiles();
    std::int64_t refused = 0;
    const auto decodeAll = [&] {
        for (int i = 0; i < REFUSED_FILES; ++i) {
            try {
                benchmark::DoNotOptimize(host::Image::decode(files[static_cast<std::size_t>(i) % files.size()]));
            } catch (const host::HostError&) {
                ++refused;
            }
        }
    };
    // Once first, for what the libraries set up a single time.
    decodeAll();
    refused = 0;
    const std::int64_t before = static_cast<std::int64_t>(heapBytesInUse());
    for (auto _ : state) {
        decodeAll();
    }
    state.counters["heldBytes"] = static_cast<double>(static_cast<std::int64_t>(heapBytesInUse()) - before);
    state.counters["refused"] = benchmark::Counter(static_cast<double>(refused), benchmark::Counter::kAvgIterations);
}
BENCHMARK(decodeAThousandRefusedImages)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace duzeva::bench
