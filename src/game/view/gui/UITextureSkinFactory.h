#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::ui {
class UIFactory;
class UITexture;
} // namespace duzeva::ui

namespace duzeva::game {

class Definition;

/// Picks the pictures of the UI package for a game object, so that every screen shows a locomotive's tier, an
/// object's kind and an era the same way. Only locomotives of era levels 2 to 6 have a tier: "uncommon", "grand",
/// "superb", "epic" and "legendary". Everything else takes the plain pictures and colours.
struct UITextureSkinFactory {
    /// Empty for a bulk item, whatever its level.
    static std::string getAttributeBackgroundSkinId(int eraLevel, bool isBoldColor, bool isBulk);
    /// Throws for a kind that has no icon.
    static std::string getCommonSkinId(const std::string& objectTypeId);
    /// Whether `getCommonSkinId` has an icon for that kind.
    static bool hasCommonSkinId(const std::string& objectTypeId);
    /// Throws for an era that has no icon.
    static std::string getEraTypeSkinId(const std::string& locoEraId);
    /// Empty for a level without a tier.
    static std::string getLocoTierSkinId(int eraLevel, bool small);

    static Ref<ui::UITexture> getGroundSkin(ui::UIFactory* uiFactory, const Definition* def);
    static Ref<ui::UITexture> getCYSetSkin(ui::UIFactory* uiFactory, bool isFullSet);
    /// Stretches sideways between two caps.
    static Ref<ui::UITexture> getItemHeaderTextureSkin(ui::UIFactory* uiFactory, const Definition* def);
    static Ref<ui::UITexture> getBPItemHeaderTextureSkin(ui::UIFactory* uiFactory, const Definition* def);
    /// With `isTM`, the variant of the train lists, whose tier pictures stretch sideways.
    static Ref<ui::UITexture> getItemBackgroundTextureSkin(ui::UIFactory* uiFactory, const Definition* def,
                                                           bool isTM = false);
    /// 0xRRGGBB.
    static int getItemBackgroundColor(const Definition* def);
    static int getItemInfoColor(const Definition* def);

    /// The tier's era level of a locomotive; 0 for anything else.
    static int tierLevelOf(const Definition* def);
};

} // namespace duzeva::game
