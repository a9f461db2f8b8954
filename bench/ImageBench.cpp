#include "AllocationHook.h"
#include "host/BandedPng.h"
#include "host/Image.h"
#include "host/Services.h"
#include "host/WorkerThreads.h"
#include "host/processor/ProcessorDevice.h"
#include "host/processor/ProcessorTexture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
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

/// An atlas as the content tool packs the game's art: a sky that darkens downwards, hills with soft edges, round
/// shapes lit from one side, a fine grain of detail, and clear texels between the shapes.
host::Image flatArt(int width, int height) {
    host::Image image(width, height);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245 + 12345;
            const int detail = static_cast<int>(grain >> 31);
            const double hill = height * (0.55 + 0.08 * std::sin(x / 97.0) + 0.03 * std::sin(x / 23.0));
            const double ground = std::clamp(y - hill + 0.5, 0.0, 1.0);
            const double sky = 200.0 - 120.0 * y / height;
            const int cellX = x % 128 - 64;
            const int cellY = y % 128 - 64;
            const double round = std::sqrt(cellX * cellX + cellY * cellY);
            // Brighter towards the shape's upper left.
            const double light = std::sqrt((cellX + 30.0) * (cellX + 30.0) + (cellY + 30.0) * (cellY + 30.0));
            const double shade = x > width / 2 ? 180 - light : sky;
            const auto channel = [&](double value) {
                return static_cast<std::uint8_t>(std::clamp(value + detail, 0.0, 255.0));
            };
            host::Pixel pixel{channel(shade / 2 + ground * 40), channel(shade - ground * 60),
                              channel(230 - ground * 150 - shade / 4), 255};
            if (x > width / 2 && round > 60) {
                pixel.alpha = static_cast<std::uint8_t>(std::clamp(62 - round, 0.0, 2.0) * 127);
            }
            image.at(x, y) = pixel;
        }
    }
    return image;
}

/// A large atlas in bands decoded into a texture of the processor's device, as when it is first drawn: the time is
/// the whole decoding, the workers' too; the figure "nsPerTexel" is that time for each of its texels.
void decodeBandedAtlas(benchmark::State& state) {
    constexpr int WIDTH = 1600;
    constexpr int HEIGHT = 1800;
    const host::Bytes file = host::writeBandedPng(flatArt(WIDTH, HEIGHT));
    host::ProcessorDevice device(WIDTH, HEIGHT);
    for (auto _ : state) {
        const Ref<host::Texture> texture = device.decodeTexture(file);
        cast<host::ProcessorTexture>(texture)->decodeIfWaiting();
        benchmark::DoNotOptimize(texture->width());
    }
    state.counters["nsPerTexel"] =
        benchmark::Counter(static_cast<double>(WIDTH) * HEIGHT,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fileBytes"] = static_cast<double>(file.size());
}
BENCHMARK(decodeBandedAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same atlas read through the readers alone, on this thread only, so that each reader's own work is timed: with
/// the argument 1 band by band as the devices read such a file, with 0 by the plain reader. The figure "nsPerTexel" is
/// the time for each of its texels.
void decodeAtlasOnOneThread(benchmark::State& state) {
    constexpr int WIDTH = 1600;
    constexpr int HEIGHT = 1800;
    const host::Bytes file = host::writeBandedPng(flatArt(WIDTH, HEIGHT));
    const std::optional<host::PngBands> bands = host::PngBands::of(file);
    host::WorkerThreads none(0);
    const bool inBands = state.range(0) == 1;
    std::vector<host::Pixel> rows(static_cast<std::size_t>(WIDTH) * host::PNG_BAND_ROWS);
    const auto ignore = [](std::size_t, std::span<host::Pixel>) {};
    for (auto _ : state) {
        if (inBands) {
            if (!bands || !host::readBands(*bands, none, ignore, ignore)) {
                state.SkipWithError("the atlas was not read in bands");
                return;
            }
        } else {
            host::ImageReader reader(file);
            while (reader.read(rows) > 0) {
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["nsPerTexel"] =
        benchmark::Counter(static_cast<double>(WIDTH) * HEIGHT,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(decodeAtlasOnOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace duzeva::bench
