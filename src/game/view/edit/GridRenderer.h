#pragma once

#include "zentile2d/node/GNode.h"

#include <array>
#include <vector>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

/// One row of build-grid cells: a small tile for each entry of `grids`, coloured by its state, and nothing for a
/// state that is not drawn. All rows share one texture, made at the first refresh from the colours of that moment.
class GridRenderer final : public zentile::GNode {
public:
    static constexpr const char* PROTOTYPE_NAME = "GridRenderer";
    static constexpr const char* PROTOTYPE_DEFAULT_CHILD_GROUP = "default";
    static void describe(ClassBuilder<GridRenderer>& c);

    explicit GridRenderer(double planeScale = 1);

    /// The cell states from left to right, which `GridsManager` writes.
    std::vector<int>& grids() { return _grids; }
    /// Draws the row again from `grids`.
    void refresh();
    double planeScale() const { return _planeScale; }

    /// Unscaled pixels.
    int oneGridItemWidth() const { return _oneGridItemWidth; }
    int oneGridItemHeight() const { return _oneGridItemHeight; }

    /// The shared textures; null for a state that is not drawn.
    static Ref<zentile::GTexture> stateTexture(int state);
    /// Lets the next refresh make the textures afresh. For tests.
    static void resetTextures();

private:
    static void createTextures();
    void createImages();

    static inline Ref<zentile::GTexture> _textureAtlas;
    static inline std::array<Ref<zentile::GTexture>, 6> _textures;
    static inline bool _gridTexturesCreated = false;

    int _oneGridItemWidth;
    int _oneGridItemHeight = 5;
    double _planeScale;
    std::vector<int> _grids;
};

} // namespace duzeva::game
