#include "pack/Atlas.h"

#include "runtime/Number.h"
#include "runtime/Sort.h"
#include "runtime/Xml.h"

#include <algorithm>
#include <cmath>

namespace duzeva::pack {

namespace {

constexpr int MARGIN = 1;

/// Filtering blends in the colour of a clear pixel, so one beside a visible pixel takes that pixel's colour.
host::Pixel bledPixel(const host::Image& picture, int x, int y) {
    const host::Pixel own = picture.at(x, y);
    if (own.alpha > 0) {
        return own;
    }
    for (const auto& [nearX, nearY] : {std::pair(x - 1, y), {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nearX < 0 || nearY < 0 || nearX >= picture.width() || nearY >= picture.height()) {
            continue;
        }
        if (const host::Pixel near = picture.at(nearX, nearY); near.alpha > 0) {
            return {near.red, near.green, near.blue, 0};
        }
    }
    return own;
}

void drawWithMargin(host::Image& atlas, const host::Image& picture, const Atlas::Region& region) {
    for (int y = -MARGIN; y < region.height + MARGIN; ++y) {
        for (int x = -MARGIN; x < region.width + MARGIN; ++x) {
            atlas.at(region.x + x, region.y + y) =
                bledPixel(picture, std::clamp(x, 0, region.width - 1), std::clamp(y, 0, region.height - 1));
        }
    }
}

} // namespace

Atlas Atlas::pack(const std::map<std::string, host::Image>& pictures) {
    Atlas atlas;
    std::vector<Region*> tallestFirst;
    double area = 0;
    int width = 1;
    for (const auto& [name, picture] : pictures) {
        tallestFirst.push_back(&(atlas.regions[name] = {0, 0, picture.width(), picture.height()}));
        area += (picture.width() + 2 * MARGIN) * (picture.height() + 2 * MARGIN);
        width = std::max(width, picture.width() + 2 * MARGIN);
    }
    stableSort(tallestFirst, [](const Region* a, const Region* b) { return b->height - a->height; });
    width = std::max(width, ceilToInt(std::sqrt(area)));

    int x = 0;
    int rowTop = 0;
    int height = 1;
    for (Region* region : tallestFirst) {
        if (x + region->width + 2 * MARGIN > width) {
            x = 0;
            rowTop = height;
        }
        region->x = x + MARGIN;
        region->y = rowTop + MARGIN;
        x += region->width + 2 * MARGIN;
        height = std::max(height, rowTop + region->height + 2 * MARGIN);
    }

    atlas.image = host::Image(width, height);
    for (const auto& [name, picture] : pictures) {
        drawWithMargin(atlas.image, picture, atlas.regions.at(name));
    }
    return atlas;
}

std::string Atlas::description() const {
    Xml root = Xml::createElement("TextureAtlas");
    for (const auto& [name, region] : regions) {
        Xml entry = Xml::createElement("SubTexture");
        entry.set("name", name);
        entry.set("x", std::to_string(region.x));
        entry.set("y", std::to_string(region.y));
        entry.set("width", std::to_string(region.width));
        entry.set("height", std::to_string(region.height));
        root.addChild(entry);
    }
    return root.toString(true);
}

std::string pngOf(const host::Image& image) {
    return std::string(host::viewAsText(image.encodePng()));
}

} // namespace duzeva::pack
