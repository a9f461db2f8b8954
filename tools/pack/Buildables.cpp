#include "pack/Buildables.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "host/PngChunk.h"
#include "pack/Atlas.h"
#include "pack/Definitions.h"
#include "pack/Svg.h"

#include <zlib.h>

namespace duzeva::pack {

namespace {

using game::ObjectType;
using Ids = game::ResourcesIdsFactory;

/// The large picture, which is also the preview, has two pixels to a unit.
constexpr double LARGE_SCALE = 2;
constexpr double THUMBNAIL_SIDE = 128;
constexpr int OPAQUE_FROM = 128;

/// A one-bit PNG of where the picture is opaque. The client's reader takes unfiltered rows only.
std::string maskOf(const host::Image& picture) {
    const int rowBytes = 1 + (picture.width() + 7) / 8;
    host::Bytes rows(rowBytes * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.at(x, y).alpha >= OPAQUE_FROM) {
                rows[y * rowBytes + 1 + x / 8] |= 0x80 >> x % 8;
            }
        }
    }
    uLongf size = compressBound(rows.size());
    host::Bytes packed(size);
    if (compress(packed.data(), &size, rows.data(), rows.size()) != Z_OK) {
        throw Exception("A touch mask could not be compressed.");
    }
    packed.resize(size);

    host::Bytes header;
    host::putBigEndian(header, static_cast<std::uint32_t>(picture.width()));
    host::putBigEndian(header, static_cast<std::uint32_t>(picture.height()));
    // One bit of grey a pixel, neither filtered otherwise nor interlaced.
    header.insert(header.end(), {1, 0, 0, 0, 0});
    host::Bytes file(host::PNG_SIGNATURE.begin(), host::PNG_SIGNATURE.end());
    host::putPngChunk(file, "IHDR", header);
    host::putPngChunk(file, "IDAT", packed);
    host::putPngChunk(file, "IEND", {});
    return std::string(host::viewAsText(file));
}

Files draw(const std::string& type, const std::string& id, const Source& svg, bool highResolution) {
    // The player can neither buy nor select a blocker.
    const bool isForSale = type != ObjectType::BLOCKER;
    Files files;
    for (const bool isDay : {true, false}) {
        const Source variant = isDay ? svg : atNight(svg);
        files[Ids::getBuildableTextureResourceId(type, id, isDay, false)] = pngOf(rasterise(variant));
        // What is for sale has its large picture as its preview; a blocker has one only to be drawn from.
        if (isForSale || highResolution) {
            files[Ids::getBuildableTextureResourceId(type, id, isDay, true)] = pngOf(rasterise(variant, LARGE_SCALE));
        }
    }
    if (isForSale) {
        const ViewBox box = viewBoxOf(svg);
        const double thumbnailScale = THUMBNAIL_SIDE / std::max(box.width, box.height);
        files[Ids::getBuildableThumbResourceId(type, id)] = pngOf(rasterise(svg, thumbnailScale));
        files[Ids::getBuildableSelectionMapResourceId(type, id)] = maskOf(rasterise(svg));
    }
    return files;
}

} // namespace

void packBuildables(Job& job) {
    for (const std::string type :
         {ObjectType::BUILDING, ObjectType::DECORATION, ObjectType::FLAG, ObjectType::BLOCKER}) {
        for (const auto& [id, svg] : definedPictures(job, type)) {
            const bool highResolution =
                job.definitions &&
                job.definitions->hasDefinition(ObjectType::HIGH_RESOLUTION_OBJECT_REGISTRY, type + "_" + id);
            const Files files = job.cache.getFiles(type + "-" + id, {type, id, svg.text, highResolution ? "large" : ""},
                                                   [&] { return draw(type, id, svg, highResolution); });
            for (const auto& [resourceId, bytes] : files) {
                job.output.serve(FileList::Content, resourceId, bytes);
            }
        }
    }
}

} // namespace duzeva::pack
