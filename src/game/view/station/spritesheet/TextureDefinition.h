#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// One picture to be packed into a sprite sheet: its key, its size on screen and its size in the sheet, which is twice
/// as large for a high-resolution picture.
class TextureDefinition final : public Object {
public:
    TextureDefinition(std::string key, int width, int height, bool highResolution, double scale);

    /// The picture's resource id. A key always names the same picture.
    const std::string& key() const { return _key; }
    /// Pixels in the sheet, whole numbers.
    double drawingWidth() const { return _drawingWidth; }
    double drawingHeight() const { return _drawingHeight; }
    /// The size on the build plane, its scale applied.
    double width() const { return _width * _scale; }
    double height() const { return _height * _scale; }
    int getPixelsCount() const;

    /// -1, 0 or 1 by pixel count: with it, a sort puts the smallest pictures first.
    static int sortImagesBySizeAsc(const TextureDefinition* a, const TextureDefinition* b);

private:
    std::string _key;
    double _width;
    double _height;
    double _scale;
    double _drawingWidth;
    double _drawingHeight;
};

} // namespace duzeva::game
