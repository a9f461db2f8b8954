/*
 * Works out how many pixels a picture takes in a sheet and orders pictures by that area.
 */
#include "game/view/station/spritesheet/TextureDefinition.h"

#include <cmath>

namespace duzeva::game {

TextureDefinition::TextureDefinition(std::string key, int width, int height, bool highResolution, double scale)
    : _key(std::move(key)), _width(width), _height(height), _scale(scale) {
    const double factor = highResolution ? 2 : 1;
    // Rounded up to whole pixels: a width of 45 at scale 0.5 is 22.5, so 23, while in high
    // resolution it is exactly 45.
    _drawingWidth = std::ceil(factor * width * scale);
    _drawingHeight = std::ceil(factor * height * scale);
}

int TextureDefinition::getPixelsCount() const {
    return static_cast<int>(_drawingWidth * _drawingHeight);
}

int TextureDefinition::sortImagesBySizeAsc(const TextureDefinition* a, const TextureDefinition* b) {
    const int countA = a->getPixelsCount();
    const int countB = b->getPixelsCount();
    if (countA < countB) {
        return -1;
    }
    return countA > countB ? 1 : 0;
}

} // namespace duzeva::game
