/*
 * Draws a row of grid cells from a list of states. A refresh first makes sure that the static
 * atlas and its sub-textures exist, then replaces the child sprites with one for each drawable
 * entry. The textures are shared between instances, so resetTextures affects every row, while the
 * states and the scale belong to the single row.
 */
#include "game/view/edit/GridRenderer.h"

#include "core/platform/IImage.h"
#include "core/platform/Image.h"
#include "game/core/StationViewConfig.h"
#include "game/model/station/GridColors.h"
#include "game/services/content/MVTextureManager.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

void GridRenderer::describe(ClassBuilder<GridRenderer>& c) {
    c.base<zentile::GNode>();
}

GridRenderer::GridRenderer(double planeScale)
    : _oneGridItemWidth(StationViewConfig::BASE_GRID_SIZE / 2), _planeScale(planeScale) {}

Ref<zentile::GTexture> GridRenderer::stateTexture(int state) {
    if (state < 0 || state >= GridColors::STATES) {
        return nullptr;
    }
    return _textures[static_cast<std::size_t>(state)];
}

void GridRenderer::resetTextures() {
    if (_textureAtlas) {
        std::exchange(_textureAtlas, nullptr)->dispose();
    }
    // The sub-textures are cut from the atlas, so they are dropped together with it.
    _textures = {};
    _gridTexturesCreated = false;
}

void GridRenderer::refresh() {
    createTextures();
    createImages();
}

void GridRenderer::createTextures() {
    if (_gridTexturesCreated) {
        return;
    }
    // The atlas is a column of strips, one for each state and 5 pixels high: state 3 takes pixel
    // rows 15 to 19.
    const int width = StationViewConfig::BASE_GRID_SIZE / 2;
    const int height = 5;
    auto image = core::Image::createEmptyImageData(width, GridColors::STATES * height);
    for (int state = 0; state < GridColors::STATES; ++state) {
        // Colours come in pairs, fill and then border: state 2 uses entries 4 and 5. An invalid
        // fill leaves the strip undrawn and its texture null.
        if (GridColors::isInvalid(state * 2)) {
            continue;
        }
        const unsigned fill = GridColors::getARGBColor(state * 2);
        const unsigned border = GridColors::getARGBColor(state * 2 + 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                image->setPixel(x, state * height + y, edge ? border : fill);
            }
        }
    }
    image->apply(false);
    _textureAtlas = MVTextureManager::createTexture(PROTOTYPE_NAME, image);
    for (int state = 0; state < GridColors::STATES; ++state) {
        auto& texture = _textures[static_cast<std::size_t>(state)];
        texture = nullptr;
        if (!_textureAtlas || GridColors::isInvalid(state * 2)) {
            continue;
        }
        texture = zentile::GTextureManager::createSubTexture(
            std::string(PROTOTYPE_NAME) + "_" + std::to_string(state), _textureAtlas,
            {0, static_cast<double>(state * height), static_cast<double>(width), static_cast<double>(height)});
    }
    _gridTexturesCreated = true;
}

void GridRenderer::createImages() {
    // Relies on dispose taking the child out of this node; otherwise the loop would not end.
    while (const auto child = firstChild()) {
        child->dispose();
    }
    for (std::size_t i = 0; i < _grids.size(); ++i) {
        const auto texture = stateTexture(_grids[i]);
        if (!texture) {
            continue;
        }
        const auto sprite = zentile::GNode::createWithGSpriteComponent();
        sprite->texture = texture;
        const auto& node = sprite->node();
        // Places the sprite by its centre. With cells 30 wide and a scale of 0.5, cell 2 is at 0.5
        // * (60 + 15) = 37.5. A skipped state still takes its index, so it leaves a gap.
        node->setX(_planeScale * (static_cast<double>(i) * _oneGridItemWidth + _oneGridItemWidth / 2.0));
        node->setY(0);
        node->setScale(_planeScale, _planeScale);
        addChild(node);
    }
}

} // namespace duzeva::game
