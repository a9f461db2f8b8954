/*
 * Checks which texture a Loot draws on each of the two backends and who may dispose it. On the
 * display list the loot wraps the package's native texture in an engine texture of its own, which
 * goes with the loot; on the engine it uses the package's texture directly. In both cases the
 * package's picture must survive the loot.
 */
#include "../GameUITest.h"
#include "display/PixelData.h"
#include "game/core/MaterialId.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/station/loot/Loot.h"
#include "host/Texture.h"
#include "ui/base/UITexture.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureRegistry.h"

namespace duzeva::game {
namespace {

using LootPicture = GameUITest;

// The station is the engine's on both backends, so on the display list the loot draws the package's pixel data
// through an engine texture over it, and leaves the package's picture as it found it.
TEST_F(LootPicture, OnTheDisplayListTheEngineDrawsThePackagesIconOfEachRideMaterial) {
    loadOnDisplayList(true);
    for (const std::string materialId : {MaterialId::_XP, MaterialId::GOLD}) {
        SCOPED_TRACE(materialId);
        const Ref picture =
            cast<display::PixelData>(factory->getTexture(MaterialIcons::getTextureId(materialId, false))->source());
        // Counted after the package's picture is fetched and before the loot is made, so the
        // comparison below covers just what the loot registers.
        const std::size_t engineTextures = zentile::GTextureRegistry::z2d_textures.size();

        const auto loot = make<Loot>(factory, make<LootVO>(materialId, 10, LootVO::FAR_FROM_END, "loot-1"), nullptr);
        const Ref<zentile::GTexture> texture = loot->image()->texture;
        ASSERT_TRUE(texture);
        // The engine texture shares the native one instead of holding a copy, so disposing the
        // wrapper must not dispose what lies beneath it.
        EXPECT_EQ(texture->z2d_nativeTexture.get(), picture->texture().get());
        EXPECT_DOUBLE_EQ(texture->width(), picture->width());
        EXPECT_DOUBLE_EQ(texture->height(), picture->height());

        loot->dispose();
        EXPECT_EQ(zentile::GTextureRegistry::z2d_textures.size(), engineTextures);
        EXPECT_FALSE(picture->isDisposed());
        EXPECT_FALSE(picture->texture()->isDisposed());
    }
}

TEST_F(LootPicture, OnTheEngineTheLootDrawsThePackagesOwnTexture) {
    load(true);
    const Ref<Object> source = factory->getTexture(MaterialIcons::getTextureId(MaterialId::_XP, false))->source();
    const auto loot = make<Loot>(factory, make<LootVO>(MaterialId::_XP, 10, LootVO::FAR_FROM_END, "loot-1"), nullptr);
    EXPECT_EQ(loot->image()->texture.get(), as<zentile::GTexture>(source).get());
    loot->dispose();
    // The source belongs to the package, which may hand it out again after this loot is gone.
    EXPECT_FALSE(cast<zentile::GTexture>(source)->z2d_disposed);
}

} // namespace
} // namespace duzeva::game
