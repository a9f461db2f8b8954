/*
 * Packs named pictures into one image and records the rectangle where each one lies. `pack` checks
 * the pictures, turns each into a box with its margin, sorts the boxes, has `layOut` place them at
 * several widths and draws the pictures into the smallest result. The recorded regions leave out
 * margins and rings, and `description` writes them as XML. A picture named in `ringed` must
 * already carry its one-pixel ring, as `withRepeatedEdge` draws it.
 */
#include "pack/Atlas.h"

#include "runtime/Exception.h"
#include "runtime/Number.h"
#include "runtime/Sort.h"
#include "runtime/Xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace duzeva::pack {

namespace {

/// The repeated edge around each picture, for `Edges::Repeated`.
constexpr int REPEATED_EDGE = 1;

// Walks the top and bottom rows together, then the left and right columns; a single pixel with any
// alpha above 0 is enough to fail.
bool hasClearBorder(const host::Image& picture) {
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    for (int x = 0; x <= right; ++x) {
        if (picture.at(x, 0).alpha > 0 || picture.at(x, bottom).alpha > 0) {
            return false;
        }
    }
    for (int y = 0; y <= bottom; ++y) {
        if (picture.at(0, y).alpha > 0 || picture.at(right, y).alpha > 0) {
            return false;
        }
    }
    return true;
}

/// Filtering blends in the colour of a clear pixel, so one beside a visible pixel takes that pixel's colour.
host::Pixel bledPixel(const host::Image& picture, int x, int y) {
    const host::Pixel own = picture.at(x, y);
    if (own.alpha > 0) {
        return own;
    }
    // The first visible neighbour wins: left, right, above, below. A pixel that meets a visible
    // one only at a corner keeps its own colour.
    for (const auto& [nearX, nearY] : {std::pair(x - 1, y), {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nearX < 0 || nearY < 0 || nearX >= picture.width() || nearY >= picture.height()) {
            continue;
        }
        if (const host::Pixel near = picture.at(nearX, nearY); near.alpha > 0) {
            // The alpha stays 0, so the pixel lends its colour to filtering but is still not seen.
            return {near.red, near.green, near.blue, 0};
        }
    }
    return own;
}

// Clamping repeats the nearest edge pixel outside the picture: with a width of 4 and a margin of
// 1, x runs from -1 to 4 and reads columns 0, 0, 1, 2, 3, 3. The region must have the picture's
// size and lie at least `margin` inside the atlas. A margin of 0 draws the picture alone.
void drawWithMargin(host::Image& atlas, const host::Image& picture, const Atlas::Region& region, int margin) {
    for (int y = -margin; y < region.height + margin; ++y) {
        for (int x = -margin; x < region.width + margin; ++x) {
            atlas.at(region.x + x, region.y + y) =
                bledPixel(picture, std::clamp(x, 0, region.width - 1), std::clamp(y, 0, region.height - 1));
        }
    }
}

/// A picture with its margin, to be placed.
struct Box {
    // Points at a key of the map given to `pack`, which outlives the boxes.
    const std::string* name;
    int width;
    int height;
};

// A rectangle whose right and bottom lie just past its last pixel, so two that share only an edge
// do not overlap. `holds` is also true of equal rectangles.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool overlaps(const Place& other) const {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    bool holds(const Place& other) const {
        return x <= other.x && y <= other.y && other.right() <= right() && other.bottom() <= bottom();
    }
};

/// Where each box went, in the order given, in an image of `width` by `height`.
struct Layout {
    int width = 0;
    int height = 0;
    std::vector<Place> places;

    // Widened before multiplying, as the product may not fit an int.
    long long area() const { return static_cast<long long>(width) * height; }
};

// The widths tried, as percentages of the side of a square with the boxes' total area: for 10000
// pixels the side is 100, and the widths run 70, 75 and so on up to 160.
constexpr int FIRST_WIDTH_PERCENT = 70;
constexpr int LAST_WIDTH_PERCENT = 160;
constexpr int WIDTH_STEP_PERCENT = 5;

/// Places the boxes in turn, each as high up as it fits and then as far left, in the free space that those before
/// left. The free space is kept as every largest free rectangle, which may overlap one another, so that a box finds
/// any gap that holds it.
Layout layOut(const std::vector<Box>& boxes, int width) {
    Layout layout{.width = width};
    long long tallest = 0;
    for (const Box& box : boxes) {
        tallest += box.height;
    }
    // As high as all the boxes stacked, so that each finds room as long as `width` is no less than
    // the widest box; `chosen` is read below without a check and relies on this.
    std::vector<Place> free{{0, 0, width, static_cast<int>(std::min<long long>(tallest, INT_MAX))}};
    std::vector<Place> split;
    for (const Box& box : boxes) {
        const Place* chosen = nullptr;
        for (const Place& space : free) {
            if (space.width < box.width || space.height < box.height) {
                continue;
            }
            if (!chosen || space.y < chosen->y || (space.y == chosen->y && space.x < chosen->x)) {
                chosen = &space;
            }
        }
        // Copied out here because `chosen` points into `free`, which is refilled below.
        const Place placed{chosen->x, chosen->y, box.width, box.height};
        layout.places.push_back(placed);
        layout.height = std::max(layout.height, placed.bottom());

        split.clear();
        for (const Place& space : free) {
            if (!space.overlaps(placed)) {
                split.push_back(space);
                continue;
            }
            // What is left of a cut space is up to four strips, each keeping the space's full
            // height or width, so they overlap at the corners. A 30 by 20 box in the corner of a
            // 100 by 500 space leaves {30, 0, 70, 500} and {0, 20, 100, 480}.
            if (placed.x > space.x) {
                split.push_back({space.x, space.y, placed.x - space.x, space.height});
            }
            if (placed.right() < space.right()) {
                split.push_back({placed.right(), space.y, space.right() - placed.right(), space.height});
            }
            if (placed.y > space.y) {
                split.push_back({space.x, space.y, space.width, placed.y - space.y});
            }
            if (placed.bottom() < space.bottom()) {
                split.push_back({space.x, placed.bottom(), space.width, space.bottom() - placed.bottom()});
            }
        }
        // A rectangle inside another adds nothing; of two alike, the first stays.
        free.clear();
        for (std::size_t i = 0; i < split.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < split.size() && !inside; ++j) {
                // Two equal rectangles hold each other, so without the comparison of indices both
                // would be dropped and their space lost.
                inside = j != i && split[j].holds(split[i]) && (!split[i].holds(split[j]) || j < i);
            }
            if (!inside) {
                free.push_back(split[i]);
            }
        }
    }
    return layout;
}

} // namespace

// Grows the picture by one pixel on each side, so 10 by 6 becomes 12 by 8, with the picture itself
// starting at (1, 1).
host::Image Atlas::withRepeatedEdge(const host::Image& picture) {
    host::Image margined(picture.width() + 2 * REPEATED_EDGE, picture.height() + 2 * REPEATED_EDGE);
    drawWithMargin(margined, picture, {REPEATED_EDGE, REPEATED_EDGE, picture.width(), picture.height()}, REPEATED_EDGE);
    return margined;
}

// Throws when the pictures do not suit `edges` or `ringed`. Without pictures the result is an
// image of one pixel and no regions.
Atlas Atlas::pack(const std::map<std::string, host::Image>& pictures, Edges edges,
                  const std::set<std::string>& ringed) {
    if (edges == Edges::OwnClearBorder && !ringed.empty()) {
        throw Exception("Pictures that touch cannot stand beside the rings of pictures cut from larger ones");
    }
    const int margin = edges == Edges::Repeated ? REPEATED_EDGE : 0;
    // A ringed picture's box is itself, ring and all.
    const auto marginOf = [&](const std::string& name) { return ringed.contains(name) ? 0 : margin; };
    // A ring is part of the picture's own pixels, whereas a margin is added around them, so a
    // picture has one or the other and never both.
    const auto ringOf = [&](const std::string& name) { return ringed.contains(name) ? REPEATED_EDGE : 0; };
    std::vector<Box> boxes;
    double area = 0;
    int widest = 1;
    for (const auto& [name, picture] : pictures) {
        // A width or height of 2 would leave a region of size 0 inside the ring.
        if (ringOf(name) > 0 && (picture.width() <= 2 * REPEATED_EDGE || picture.height() <= 2 * REPEATED_EDGE)) {
            throw Exception(fmt::format("The picture \"{}\" is no more than its ring", name));
        }
        if (edges == Edges::OwnClearBorder && !hasClearBorder(picture)) {
            throw Exception(fmt::format("The picture \"{}\" has visible pixels on its edge, which its neighbours would "
                                        "show",
                                        name));
        }
        boxes.push_back({&name, picture.width() + 2 * marginOf(name), picture.height() + 2 * marginOf(name)});
        area += static_cast<double>(boxes.back().width) * boxes.back().height;
        widest = std::max(widest, boxes.back().width);
    }
    // Large ones first, as small ones fill the gaps that they leave.
    stableSort(boxes, [](const Box& a, const Box& b) {
        // Compares the longer sides first and then the shorter, so 64 by 16 goes before 32 by 32.
        // Boxes alike in both keep the map's order by name.
        const int longer = std::max(b.width, b.height) - std::max(a.width, a.height);
        return longer != 0 ? longer : std::min(b.width, b.height) - std::min(a.width, a.height);
    });

    // Some widths about the square that holds them all, and the one that gives the smallest image.
    std::optional<Layout> best;
    for (int percent = FIRST_WIDTH_PERCENT; percent <= LAST_WIDTH_PERCENT; percent += WIDTH_STEP_PERCENT) {
        const int width = std::max(widest, ceilToInt(std::sqrt(area) * percent / 100));
        // Where the widest box sets the width, successive percentages give the same one, and
        // laying out again would change nothing.
        if (best && width == best->width) {
            continue;
        }
        Layout layout = layOut(boxes, width);
        // The widths never shrink from one step to the next, so of equal areas the narrower stays.
        if (!best || layout.area() < best->area()) {
            best = std::move(layout);
        }
    }

    Atlas atlas;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string& name = *boxes[i].name;
        const host::Image& picture = pictures.at(name);
        const int inset = marginOf(name) + ringOf(name);
        // `layOut` adds one place per box in the same order, so the indices match. A 12 by 8
        // ringed picture placed at (0, 0) gets the region {1, 1, 10, 6}, as does a plain 10 by 6
        // one with a margin of 1.
        atlas.regions[name] = {best->places[i].x + inset, best->places[i].y + inset, picture.width() - 2 * ringOf(name),
                               picture.height() - 2 * ringOf(name)};
    }
    // With no boxes the layout's height is 0, and the image still needs a row.
    atlas.image = host::Image(best->width, std::max(best->height, 1));
    for (const auto& [name, picture] : pictures) {
        const Region& region = atlas.regions.at(name);
        if (ringOf(name) == 0) {
            drawWithMargin(atlas.image, picture, region, margin);
            continue;
        }
        // Copied pixel for pixel from one pixel outside the region, so that the picture's own ring
        // is kept; `drawWithMargin` would draw repeats of an edge instead.
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                atlas.image.at(region.x - REPEATED_EDGE + x, region.y - REPEATED_EDGE + y) = picture.at(x, y);
            }
        }
    }
    return atlas;
}

// Each entry gives the rectangle of the picture proper, so a reader that cuts it out gets neither
// margin nor ring.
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

// The encoded bytes are a temporary, so the string takes a copy of them before they go.
std::string pngOf(const host::Image& image) {
    return std::string(host::viewAsText(image.encodePng()));
}

} // namespace duzeva::pack
