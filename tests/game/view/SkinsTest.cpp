/*
 * Checks which picture ids, textures and colours UITextureSkinFactory chooses for a locomotive's
 * tier, a kind of item, an era and a ground, and that the loaded package holds the textures behind
 * the ids. The fixture builds a small definitions database, seven locomotives of levels 1 to 7 and
 * one wagon, and then loads the interface. The tests hand these definitions or bare keys to the
 * factory's static functions and compare the answers with literals or with textures looked up by
 * name. The fallback colours also depend on the global Config::IS_MOBILE.
 */
#include "GameUITest.h"

#include "game/core/Config.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "support/game/definitions/TestDefinitions.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {
namespace {

class Skins : public GameUITest {
protected:
    Skins() {
        // One number serves as a locomotive's id and as its level, so locomotive(5) is the one of
        // level 5, beside the era level "81_5".
        for (int level = 1; level <= 7; ++level) {
            const std::string eraLevel = "81_" + std::to_string(level);
            definitions.add(ObjectType::ERA_LEVEL, {{"id", eraLevel}, {"era_id", "81"}, {"level", level}});
            definitions.add(ObjectType::LOCOMOTIVE, {{"id", level}, {"locomotive_era_level", level}});
        }
        // The only definition outside era 81; the second test expects the maglev ground for it.
        definitions.add(ObjectType::WAGON, {{"id", 50}, {"era_id", 4}});
        database = definitions.build();
        load(false);
    }

    Ref<Definition> locomotive(int level) const { return database->get<LocomotiveDefinition>(std::to_string(level)); }

    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
};

TEST_F(Skins, EachTierHasItsPicturesAndTheOthersThePlainOnes) {
    // Levels 1 and 7 stand at the two ends and expect the same plain pictures, no badge and white.
    // Levels 2, 5 and 6 have pictures and a colour of their own.
    const struct {
        int level;
        const char* background;
        const char* attributes;
        const char* badge;
        int tabletColor;
    } rows[] = {
        {1, "attributes-skin", "attributes-power-skin", "", 0xFFFFFF},
        {2, "attributes-uncommon-skin", "attributes-power-uncommon-skin", "uncommon-badge-icon", 0xCCE8F7},
        {5, "attributes-epic-skin", "attributes-power-epic-skin", "epic-badge-icon", 0xEBCCF4},
        {6, "attributes-legendary-skin", "attributes-power-legendary-skin", "legendary-badge-icon", 0xF9D1D5},
        {7, "attributes-skin", "attributes-power-skin", "", 0xFFFFFF},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(UITextureSkinFactory::getAttributeBackgroundSkinId(row.level, false, false), row.background);
        EXPECT_EQ(UITextureSkinFactory::getAttributeBackgroundSkinId(row.level, true, false), row.attributes);
        // With both flags set the id is empty at each of these levels, even where the tier has
        // pictures.
        EXPECT_EQ(UITextureSkinFactory::getAttributeBackgroundSkinId(row.level, true, true), "");
        EXPECT_EQ(UITextureSkinFactory::getLocoTierSkinId(row.level, false), row.badge);
        EXPECT_EQ(UITextureSkinFactory::getItemBackgroundColor(locomotive(row.level)), row.tabletColor);
        // Every picture that a tier names is in the package.
        EXPECT_TRUE(UITextureSkinFactory::getItemHeaderTextureSkin(factory, locomotive(row.level)));
        EXPECT_TRUE(UITextureSkinFactory::getBPItemHeaderTextureSkin(factory, locomotive(row.level)));
        EXPECT_TRUE(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, locomotive(row.level), true));
        EXPECT_TRUE(factory->getTexture(row.attributes));
        // A plain level's badge is "", whose first character is the closing zero, so there is no
        // picture to look up. For the others the second variant of the badge is checked by its
        // texture alone, not by its name.
        if (*row.badge != 0) {
            EXPECT_TRUE(factory->getTexture(UITextureSkinFactory::getLocoTierSkinId(row.level, true)));
        }
    }
    EXPECT_EQ(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, locomotive(7), true),
              factory->getTexture("background-skin"))
        << "Without a tier, the train lists' background does not stretch";

    // The flag is global and outlives this test, so it is put back before the last check. The
    // checks in between are EXPECT and not ASSERT, so a failed one does not skip the reset.
    Config::IS_MOBILE = true;
    EXPECT_EQ(UITextureSkinFactory::getItemBackgroundColor(nullptr), 0x4B4C4E);
    EXPECT_EQ(UITextureSkinFactory::getItemInfoColor(nullptr), 0x4B4C4E);
    Config::IS_MOBILE = false;
    EXPECT_EQ(UITextureSkinFactory::getItemInfoColor(nullptr), 0x92D0F7);
}

TEST_F(Skins, KindsErasAndGroundsHaveIconsAndAnUnknownOneFails) {
    for (const char* type : {"building", "decoration", "material", "train_set", "passenger-wagon-icon", "xp"}) {
        EXPECT_TRUE(factory->getTexture(UITextureSkinFactory::getCommonSkinId(type))) << type;
    }
    for (const char* era : {"81", "82", "83", "144", "581"}) {
        EXPECT_TRUE(factory->getTexture(UITextureSkinFactory::getEraTypeSkinId(era))) << era;
    }
    // An unknown key throws instead of giving an empty id, so a mistyped kind or era shows up
    // where it is asked for.
    EXPECT_THROW(UITextureSkinFactory::getCommonSkinId("wagon"), std::invalid_argument);
    EXPECT_THROW(UITextureSkinFactory::getEraTypeSkinId("99"), std::invalid_argument);

    // The definition decides the ground: the wagon of era 4 gets another texture than the
    // locomotive of era 81.
    EXPECT_EQ(UITextureSkinFactory::getGroundSkin(factory, database->getDefinition(ObjectType::WAGON, "50")),
              factory->getTexture("128x210-under-maglev-skin"));
    EXPECT_EQ(UITextureSkinFactory::getGroundSkin(factory, locomotive(1)),
              factory->getTexture("128x210-under-locomotive-skin"));
    EXPECT_TRUE(UITextureSkinFactory::getCYSetSkin(factory, false));
}

} // namespace
} // namespace duzeva::game
