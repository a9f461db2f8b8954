/*
 * Counts the engine's registered textures around an overlay's life, to show that the overlay adds
 * its own and gives back just those while the package keeps its arrow picture.
 */
#include "game/view/hints/GameHintsOverlay.h"
#include "../GameUITest.h"
#include "display/PixelData.h"
#include "host/Texture.h"
#include "ui/base/UITexture.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/textures/GTextureRegistry.h"

namespace duzeva::game {
namespace {

using HintArrow = GameUITest;

TEST_F(HintArrow, OnTheDisplayListTheEngineDrawsThePackagesPictureAndLeavesItToThePackage) {
    loadOnDisplayList(false);
    const Ref picture = cast<display::PixelData>(factory->getTexture(GameHintsOverlay::ARROW_TEXTURE)->source());
    const std::size_t engineTextures = zentile::GTextureRegistry::z2d_textures.size();

    const auto overlay = make<GameHintsOverlay>(factory);
    EXPECT_DOUBLE_EQ(overlay->arrowHalfHeight(), picture->height() / 2);
    // Building the overlay registers two textures. The count falls back to the first figure after
    // dispose, so both must go then.
    EXPECT_EQ(zentile::GTextureRegistry::z2d_textures.size(), engineTextures + 2);

    overlay->dispose();
    EXPECT_EQ(zentile::GTextureRegistry::z2d_textures.size(), engineTextures);
    EXPECT_FALSE(picture->isDisposed());
    EXPECT_FALSE(picture->texture()->isDisposed());
}

} // namespace
} // namespace duzeva::game
