/*
 * Packs pictures into sheets of bounded size. Each sheet keeps a pool of free rectangles; place()
 * pads a picture, picks the free rectangle it fills best, cuts the remainder into at most two
 * strips and updates the used extents, which give the texture its size. NaivePacker::pack opens
 * sheets and fills them through addTextures until the list is empty. optimizeSpriteSheetSize tries
 * lower heights on a scratch pool and then lays the sheet out again with relocateTextures, which
 * relies on definitions and rects staying parallel and in placing order.
 */
#include "game/view/station/spritesheet/SpriteSheetData.h"

#include "game/view/station/spritesheet/TextureDefinition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace duzeva::game {

using zentile::GRectangle;

namespace {

// Whole pixels plus the spacing: 10.4 by 20 becomes 12 by 21. place() and the trial layout share
// this, so both work with the same sizes.
GRectangle paddedRect(const TextureDefinition* texture) {
    return {0, 0, std::ceil(texture->drawingWidth()) + SpriteSheetData::TEXTURE_SPACING,
            std::ceil(texture->drawingHeight()) + SpriteSheetData::TEXTURE_SPACING};
}

} // namespace

// The returned reference holds only until the pool next grows.
GRectangle& RectPool::allocateNew(double x, double y, double width, double height) {
    if (static_cast<int>(rects.size()) == numRects) {
        rects.push_back({x, y, width, height});
    } else {
        rects[static_cast<std::size_t>(numRects)] = {x, y, width, height};
    }
    return rects[static_cast<std::size_t>(numRects++)];
}

void RectPool::remove(int index) {
    rects[static_cast<std::size_t>(index)] = rects[static_cast<std::size_t>(numRects - 1)];
    --numRects;
}

SpriteSheetData::SpriteSheetData(int width, int height, int buildPlaneIndex)
    : buildPlaneIndex(buildPlaneIndex), _maxWidth(width), _maxHeight(height), _width(width), _height(height) {
    _freeRects.allocateNew(0, 0, _width, _height);
}

int SpriteSheetData::findRectangle(const GRectangle& textureRect, const RectPool& freeRects) {
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < freeRects.numRects; ++i) {
        const GRectangle& free = freeRects.rects[static_cast<std::size_t>(i)];
        if (textureRect.width > free.width || textureRect.height > free.height) {
            continue;
        }
        // The share of the free rectangle that the picture fills, 1 being an exact fit: 12 by 12
        // scores 0.5 in 24 by 12 and 0.25 in 48 by 12. On a tie the lower index stays.
        const double score = (textureRect.width * textureRect.height) / (free.width * free.height);
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

void SpriteSheetData::splitRectangle(int index, GRectangle& textureRect, RectPool& freeRects) {
    const GRectangle free = freeRects.rects[static_cast<std::size_t>(index)];
    const int fx = static_cast<int>(free.x);
    const int fy = static_cast<int>(free.y);
    const int fw = static_cast<int>(free.width);
    const int fh = static_cast<int>(free.height);
    const int w = static_cast<int>(textureRect.width);
    const int h = static_cast<int>(textureRect.height);
    const int remW = fw - w;
    const int remH = fh - h;
    // The side with the larger leftover gets the strip of full length. A 40 by 20 picture in a
    // free 100 by 100 at 0, 0 gives below = 40 * 80 = 3200 and right = 20 * 60 = 1200, so the
    // strips are 100 by 80 at 0, 20 and 60 by 20 at 40, 0.
    const int below = w * remH;
    const int right = h * remW;
    if (below > right) {
        // The full-width strip below survives, and the picture's right side is cut off it.
        if (fw > SMALLEST_FREE_RECT && remH > SMALLEST_FREE_RECT) {
            freeRects.rects[static_cast<std::size_t>(index)] = {static_cast<double>(fx), static_cast<double>(fy + h),
                                                                static_cast<double>(fw), static_cast<double>(remH)};
        } else {
            freeRects.remove(index);
        }
        if (remW > SMALLEST_FREE_RECT && h > SMALLEST_FREE_RECT) {
            freeRects.allocateNew(fx + w, fy, remW, h);
        }
    } else {
        // Here the lower strip is only as wide as the picture. It is appended, so `index` still
        // names the rectangle that the next step replaces or removes.
        if (w > SMALLEST_FREE_RECT && remH > SMALLEST_FREE_RECT) {
            freeRects.allocateNew(fx, fy + h, w, remH);
        }
        if (remW > SMALLEST_FREE_RECT && fh > SMALLEST_FREE_RECT) {
            freeRects.rects[static_cast<std::size_t>(index)] = {static_cast<double>(fx + w), static_cast<double>(fy),
                                                                static_cast<double>(remW), static_cast<double>(fh)};
        } else {
            freeRects.remove(index);
        }
    }
    textureRect.x = fx;
    textureRect.y = fy;
}

bool SpriteSheetData::place(const TextureDefinition* texture, GRectangle& rect, RectPool& freeRects) {
    rect = paddedRect(texture);
    const int index = findRectangle(rect, freeRects);
    if (index < 0) {
        return false;
    }
    splitRectangle(index, rect, freeRects);
    // Extents and space include the spacing, the stored rectangle does not: 10.4 by 20 in an empty
    // sheet gives a used size of 12 by 21, a space of 252 and a rectangle of 11 by 20.
    _usedWidth = std::max(_usedWidth, static_cast<int>(rect.x + rect.width));
    _usedHeight = std::max(_usedHeight, static_cast<int>(rect.y + rect.height));
    _usedSpace += static_cast<int>(rect.width * rect.height);
    rect.width -= TEXTURE_SPACING;
    rect.height -= TEXTURE_SPACING;
    return true;
}

void SpriteSheetData::addTextures(std::vector<Ref<TextureDefinition>>& textures) {
    // Going from the back leaves the unplaced pictures as the front of the list: if index 2 of
    // five does not fit, 4 and 3 are placed and 0 to 2 stay.
    for (auto i = static_cast<std::ptrdiff_t>(textures.size()) - 1; i >= 0; --i) {
        const Ref<TextureDefinition> texture = textures[static_cast<std::size_t>(i)];
        GRectangle rect;
        if (!place(texture, rect, _freeRects)) {
            // Smaller pictures further down the list wait for the next sheet, too.
            textures.erase(textures.begin() + i + 1, textures.end());
            return;
        }
        _rects.push_back(rect);
        _textureDefinitions.push_back(texture);
    }
    textures.clear();
}

// The list must match the one that `_rects` was built from, as entry i is overwritten in place.
void SpriteSheetData::relocateTextures(const std::vector<Ref<TextureDefinition>>& textures) {
    _usedWidth = 0;
    _usedHeight = 0;
    _usedSpace = 0;
    _freeRects.reset();
    _freeRects.allocateNew(0, 0, _width, _height);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (!place(textures[i], _rects[i], _freeRects)) {
            throw std::runtime_error("ERROR in spritesheet computing!");
        }
    }
}

// Repeats the steps of place() on the caller's pool, so the sheet itself stays as it is.
double SpriteSheetData::calculateSpriteSheetWasteForSize(int width, int height,
                                                         const std::vector<Ref<TextureDefinition>>& textures,
                                                         RectPool& tempRects) const {
    tempRects.reset();
    tempRects.allocateNew(0, 0, width, height);
    int right = 0;
    int bottom = 0;
    int area = 0;
    for (const auto& texture : textures) {
        GRectangle rect = paddedRect(texture);
        const int index = findRectangle(rect, tempRects);
        if (index < 0) {
            return -1;
        }
        splitRectangle(index, rect, tempRects);
        right = std::max(right, static_cast<int>(rect.x + rect.width));
        bottom = std::max(bottom, static_cast<int>(rect.y + rect.height));
        area += static_cast<int>(rect.width * rect.height);
    }
    const double waste = 1 - static_cast<double>(area) / (right * bottom);
    return waste == 0 ? -1 : waste;
}

double SpriteSheetData::getWaste() const {
    const int used = _usedWidth * _usedHeight;
    return 1 - static_cast<double>(_usedSpace) / used;
}

void SpriteSheetData::optimizeSpriteSheetSize() {
    RectPool scratch;
    const int width = _maxWidth;
    int height = _maxHeight;
    double waste = getWaste();
    // An empty sheet has a waste of 0.0 / 0, which is NaN; the negated comparison makes it return
    // here as well.
    if (!(waste > MAX_WASTE)) {
        return;
    }
    for (;;) {
        // Takes half of the wasted share off the height: 1024 with a waste of 0.5 becomes 768.
        // MAX_WASTE only decides whether the loop is entered; after that it runs until a trial
        // fails or gets no lower.
        const int trialHeight = static_cast<int>((1 - 0.5 * waste) * height);
        const double trialWaste = calculateSpriteSheetWasteForSize(width, trialHeight, _textureDefinitions, scratch);
        if (trialWaste < 0 || trialHeight >= height) {
            break;
        }
        height = trialHeight;
        waste = trialWaste;
    }
    if (width != _width || height != _height) {
        setSizes(width, height);
        relocateTextures(_textureDefinitions);
    }
}

void SpriteSheetData::setSizes(int width, int height) {
    // Changes the numbers only; free rectangles and placements follow with the next
    // relocateTextures.
    _width = width;
    _height = height;
}

std::vector<Ref<SpriteSheetData>> NaivePacker::pack(std::vector<Ref<TextureDefinition>>& textures, int maxWidth,
                                                    int maxHeight, int buildPlaneIndex) {
    std::vector<Ref<SpriteSheetData>> sheets;
    while (!textures.empty()) {
        const auto sheet = make<SpriteSheetData>(maxWidth, maxHeight, buildPlaneIndex);
        // An unchanged length means that the last picture did not fit even an empty sheet. Each
        // round shortens the list by at least one picture, which ends the loop.
        const std::size_t before = textures.size();
        sheet->addTextures(textures);
        if (textures.size() == before) {
            // A picture that fits no empty sheet (one of exactly the sheet's size, with its spacing) is left out
            // rather than opening empty sheets for ever.
            textures.pop_back();
            continue;
        }
        sheets.push_back(sheet);
    }
    return sheets;
}

} // namespace duzeva::game
