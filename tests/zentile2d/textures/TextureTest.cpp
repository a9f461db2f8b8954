/*
 * Checks how textures are cut, registered, disposed and sampled. Regions come from a parent
 * texture or from atlas XML, share the parent's native texture and hold their place in it as
 * fractions. A registry maps ids to textures, so the cases follow what disposal, a reused id or a
 * failed creation leaves in it. The last ones read alpha from pixels and rebuild a render target
 * whose regions must move to the new native texture.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/assets/GImageAsset.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

using testing::FieldsAre;

using Textures = SceneTest;

TEST_F(Textures, AnAtlasCutsItsRegionsFromXml) {
    const auto atlas = GTextureManager::createTextureAtlas(addTexture(256, 128, "ui"), Xml::parse(R"(
        <TextureAtlas>
            <SubTexture name="icon" x="10" y="0x14" width="30.7" height="40" frameX="0" frameY="0" frameWidth="40" frameHeight="40"/>
            <SubTexture name="plain" x="oops" width="8" height="8" frameX="5" frameY="5"/>
        </TextureAtlas>)"));
    const auto icon = atlas->getSubTexture("ui_icon");
    EXPECT_EQ(icon, GTextureManager::getTexture("ui_icon"));
    // Numbers are cut to integers, with hex allowed: 0x14 is 20 and 30.7 is 30. Each is then
    // divided by the sheet's size, 256 by 128.
    EXPECT_THAT(std::tuple(icon->z2d_u, icon->z2d_v, icon->z2d_uScale, icon->z2d_vScale),
                FieldsAre(10.0 / 256, 20.0 / 128, 30.0 / 256, 40.0 / 128));
    // The frame is 40 wide around a region of 30, so the pivot moves by half of the 10 left over;
    // the heights are equal and leave 0.
    EXPECT_THAT(std::tuple(icon->pivotX(), icon->pivotY()), FieldsAre(5, 0));
    // The unreadable x becomes 0, and a frame offset without a frame size makes no frame.
    EXPECT_EQ(atlas->getSubTexture("ui_plain")->z2d_region, (GRectangle{0, 0, 8, 8}));
    EXPECT_FALSE(atlas->getSubTexture("ui_plain")->getFrame());
    EXPECT_THAT([&] { GTextureManager::createTextureAtlas(atlas->getTexture(), Xml::parse("<a/>")); },
                raises("Duplicate textures id: ui"));
    EXPECT_EQ(GTextureManager::getTextureAtlas("ui"), atlas);
}

TEST_F(Textures, AnInvertedParentFlipsTheRegion) {
    const auto parent = addTexture(256, 128);
    parent->z2d_inverted = true;
    // Measured from the other edge of the 128 high parent: 128 - 20 - 40 = 68.
    EXPECT_EQ(GTextureManager::createSubTexture("x", parent, {10, 20, 30, 40})->z2d_region.y, 68);
}

TEST_F(Textures, DisposalRunsDownTheTreeButSparesWhatTookAFreedId) {
    const auto sheet = addTexture(8, 8, "sheet");
    const auto pixels = sheet->z2d_nativeTexture;
    const auto child = GTextureManager::createSubTexture("child", sheet, {0, 0, 4, 4});
    GTextureManager::createSubTexture("leaf", child, {0, 0, 2, 2});
    // With false as the last argument the id is taken as it stands, without the parent's id in
    // front. Disposing this region frees the id but must leave the sheet's pixels alone.
    GTextureManager::createSubTexture("early", sheet, {0, 0, 2, 2}, {}, false)->dispose();
    EXPECT_FALSE(pixels->isDisposed());
    // Takes over the freed id, so the disposal of the sheet must not remove it by name.
    const auto successor = addTexture(1, 1, "early");

    sheet->dispose();
    EXPECT_TRUE(pixels->isDisposed());
    EXPECT_FALSE(GTextureManager::getTexture("sheet_child_leaf"));
    EXPECT_EQ(GTextureManager::getTexture("early"), successor);
}

TEST_F(Textures, WhatCannotBeMadeIsAnErrorAndLeavesTheRegistryAsItWas) {
    const auto taken = addTexture(2, 2, "taken");
    const auto parent = addTexture(2, 2);
    const auto asset = make<GImageAsset>();
    asset->_nativeAsset.texture = taken->z2d_nativeTexture;
    EXPECT_THAT([&] { GTextureManager::createTexture("", asset); }, raises("Invalid texture id"));
    EXPECT_THAT([&] { GTextureManager::createSubTexture("taken", parent, {}, {}, false); },
                raises("Duplicate textures id: taken"));
    asset->type = GImageAssetType::ATF;
    EXPECT_THAT([&] { GTextureManager::createTexture("new", asset); }, raises("Invalid texture source."));
    EXPECT_THROW(GTextureManager::createRenderTexture("new", 0, 5), host::HostError);

    // A child left attached by the failed call would be disposed here too and could take "taken"
    // out of the registry.
    parent->dispose();
    EXPECT_EQ(GTextureManager::getTexture("taken"), taken);
    EXPECT_FALSE(GTextureManager::getTexture("new"));
}

TEST_F(Textures, AlphaIsReadFromTheTopAtClampedCoordinates) {
    host::Image image(2, 2);
    image.at(0, 0).alpha = 10;
    image.at(1, 1).alpha = 200;
    const auto texture = addTexture(image);
    // Coordinates are clamped to 0 through 1: -3 reads the first column and 0.4 of two rows the
    // first row, while 1 and 7 read the last of each.
    EXPECT_EQ(texture->getAlphaAtUV(-3, 0.4), 10);
    EXPECT_EQ(texture->getAlphaAtUV(1, 7), 200);
    EXPECT_EQ(GTextureManager::createRenderTexture("target", 2, 2)->getAlphaAtUV(0, 0), 0);
}

TEST_F(Textures, AResizedRenderTargetFreesItsOldPixelsAndTakesItsRegionsAlong) {
    const auto target = GTextureManager::createRenderTexture("target", 4, 4);
    const auto corner = GTextureManager::createSubTexture("corner", target, {0, 0, 2, 2});
    const auto oldPixels = target->z2d_nativeTexture;
    target->setSource(GRectangle{0, 0, 8, 8});
    target->invalidateNativeTexture();
    EXPECT_TRUE(oldPixels->isDisposed());
    EXPECT_TRUE(corner->hasSameGPUTexture(target));
    // The region keeps its 2 pixels while the target grows from 4 to 8, so its share falls from
    // 0.5 to 2 / 8.
    EXPECT_EQ(corner->z2d_uScale, 0.25);
}

} // namespace
} // namespace duzeva::zentile
