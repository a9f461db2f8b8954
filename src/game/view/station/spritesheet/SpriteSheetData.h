#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GRectangle.h"

#include <vector>

namespace duzeva::game {

class TextureDefinition;

/// The free rectangles of a sheet. Entries past `numRects` wait to be used again, so that packing allocates nothing
/// once the pool has grown.
struct RectPool {
    zentile::GRectangle& allocateNew(double x = 0, double y = 0, double width = 0, double height = 0);
    /// The last rectangle in use takes the removed one's place.
    void remove(int index);
    void reset() { numRects = 0; }

    std::vector<zentile::GRectangle> rects;
    int numRects = 0;
};

/// Where the pictures of one sprite sheet lie. Pictures are placed by best area fit into free rectangles, which are cut
/// guillotine fashion; a sheet that wastes too much is then laid out again in a shorter one.
class SpriteSheetData final : public Object {
public:
    /// A free strip survives only when both of its sides are longer than this.
    static constexpr int SMALLEST_FREE_RECT = 5;
    /// Empty pixels to the right of and below every picture.
    static constexpr int TEXTURE_SPACING = 1;
    /// A sheet that wastes more than this share of its used area is made shorter.
    static constexpr double MAX_WASTE = 0.2;

    SpriteSheetData(int width, int height, int buildPlaneIndex);

    /// Places pictures from the end of the list until one does not fit. The placed ones leave the list.
    void addTextures(std::vector<Ref<TextureDefinition>>& textures);
    /// Lays the same pictures out again, in list order, in the current size. Throws when one does not fit.
    void relocateTextures(const std::vector<Ref<TextureDefinition>>& textures);
    /// The waste of the pictures laid out in that size, or -1 when they do not fit or waste nothing.
    double calculateSpriteSheetWasteForSize(int width, int height, const std::vector<Ref<TextureDefinition>>& textures,
                                            RectPool& tempRects) const;
    double getWaste() const;
    /// Shrinks the height while the waste exceeds `MAX_WASTE` and the pictures still fit.
    void optimizeSpriteSheetSize();
    void setSizes(int width, int height);

    /// The index of the best fitting free rectangle, or -1.
    static int findRectangle(const zentile::GRectangle& textureRect, const RectPool& freeRects);
    /// Places the rectangle at the top left of free rectangle `index`, and cuts what is left of it into strips.
    static void splitRectangle(int index, zentile::GRectangle& textureRect, RectPool& freeRects);

    /// The right and bottom edges of the pictures, spacing included: the size of the sheet's texture.
    int usedWidth() const { return _usedWidth; }
    int usedHeight() const { return _usedHeight; }
    int usedSpace() const { return _usedSpace; }
    int getSpace() const { return _usedWidth * _usedHeight; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<Ref<TextureDefinition>>& textureDefinitions() const { return _textureDefinitions; }
    /// Where each picture lies, spacing not included; parallel to `textureDefinitions`.
    std::vector<zentile::GRectangle>& rects() { return _rects; }
    const std::vector<zentile::GRectangle>& rects() const { return _rects; }
    const RectPool& freeRects() const { return _freeRects; }

    const int buildPlaneIndex;

private:
    bool place(const TextureDefinition* texture, zentile::GRectangle& rect, RectPool& freeRects);

    int _maxWidth;
    int _maxHeight;
    int _width;
    int _height;
    int _usedWidth = 0;
    int _usedHeight = 0;
    int _usedSpace = 0;
    std::vector<Ref<TextureDefinition>> _textureDefinitions;
    std::vector<zentile::GRectangle> _rects;
    RectPool _freeRects;
};

/// Fills sheets one after the other.
struct NaivePacker {
    /// Empties the list.
    static std::vector<Ref<SpriteSheetData>> pack(std::vector<Ref<TextureDefinition>>& textures, int maxWidth,
                                                  int maxHeight, int buildPlaneIndex);
};

} // namespace duzeva::game
