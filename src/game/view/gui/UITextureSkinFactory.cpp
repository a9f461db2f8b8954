/*
 * Turns definitions, type ids and era levels into texture ids, textures and colours of the UI
 * package. A definition is first reduced to an era level by `tierLevelOf`, and `hasTier` then
 * chooses between the tier's name or colours and the plain ones. Ids with a tier in the middle are
 * put together by `tiered`, and `stretched` fetches a texture and cuts it for stretching between
 * caps. Nothing is kept between calls; the tables are constant.
 */
#include "game/view/gui/UITextureSkinFactory.h"

#include "game/core/Config.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UITexture.h"
#include "ui/view/UIFactory.h"

#include <array>
#include <stdexcept>

namespace duzeva::game {

namespace {

// The names and the colour rows are both indexed by the level minus this value, so the range,
// `TIER_NAMES` and `COLORS` have to change together.
constexpr int FIRST_TIER = 2;
constexpr int LAST_TIER = 6;
constexpr std::array<const char*, 5> TIER_NAMES = {"uncommon", "grand", "superb", "epic", "legendary"};

// The phone pair is used when `Config::IS_MOBILE` is set, the other pair otherwise.
struct TierColors {
    int phoneBackground;
    int background;
    int phoneInfo;
    int info;
};

// By tier, then the plain colours last.
constexpr std::array<TierColors, 6> COLORS = {{
    {0x44658D, 0xCCE8F7, 0x5984AA, 0x92D0F7},
    {0x28A499, 0xD4F7D4, 0x1D6F68, 0x85DBA4},
    {0xA48300, 0xF8F6CB, 0x6F5901, 0xE8CF6B},
    {0x5D3DA2, 0xEBCCF4, 0x3E2A6A, 0xBB92E4},
    {0x903750, 0xF9D1D5, 0x6D2A3D, 0xE68B92},
    {0x4B4C4E, 0xFFFFFF, 0x4B4C4E, 0x92D0F7},
}};

// The caps of the stretched pictures, in pixels.
constexpr int HEADER_CAP = 10;
constexpr int TABLET_OFFER_HEADER_CAP = 28;
constexpr int TRAIN_LIST_BACKGROUND_CAP = 13;

// Guards the indexing of both tables: levels 1 and 7 fail, as does the 0 that `tierLevelOf` gives
// for a definition without a level.
bool hasTier(int eraLevel) {
    return eraLevel >= FIRST_TIER && eraLevel <= LAST_TIER;
}

/// "uncommon" and the like, or empty.
std::string tierName(int eraLevel) {
    // Level 2 reads index 0, "uncommon", and level 6 reads index 4, "legendary".
    return hasTier(eraLevel) ? TIER_NAMES[eraLevel - FIRST_TIER] : "";
}

/// The tier's id between a prefix and a suffix, or the plain id.
std::string tiered(int eraLevel, const std::string& prefix, const std::string& suffix) {
    // Level 5 with "header" and "-skin" gives "header-epic-skin"; level 0 gives "header-skin".
    return hasTier(eraLevel) ? prefix + "-" + tierName(eraLevel) + suffix : prefix + suffix;
}

const TierColors& colorsOf(const Definition* def) {
    const int level = UITextureSkinFactory::tierLevelOf(def);
    // The plain row sits at index 5, one past the row of level 6, so no tier can reach it by its
    // index.
    return hasTier(level) ? COLORS[level - FIRST_TIER] : COLORS.back();
}

Ref<ui::UITexture> stretched(ui::UIFactory* uiFactory, const std::string& id, int cap) {
    const auto texture = uiFactory->getTexture(id);
    // A picture that is not found comes back as null and is not handed to the framework for
    // scaling.
    return texture ? uiFactory->framework()->scale3From(texture, cap, cap, true) : nullptr;
}

} // namespace

int UITextureSkinFactory::tierLevelOf(const Definition* def) {
    const auto locomotive = as<LocomotiveDefinition>(def);
    if (!locomotive) {
        return 0;
    }
    // A locomotive without an era level gets the same 0 as an object of another kind, and so the
    // plain look.
    const auto eraLevel = locomotive->eraLevelDef();
    return eraLevel ? eraLevel->level() : 0;
}

std::string UITextureSkinFactory::getAttributeBackgroundSkinId(int eraLevel, bool isBoldColor, bool isBulk) {
    if (isBulk) {
        return "";
    }
    // A bold level 3 gives "attributes-power-grand-skin", a level 0 that is not bold
    // "attributes-skin".
    return tiered(eraLevel, isBoldColor ? "attributes-power" : "attributes", "-skin");
}

namespace {

// The one lookup behind both `getCommonSkinId` and `hasCommonSkinId`, so that they cannot disagree
// about a kind. Null means that the kind has no icon.
const char* commonSkinIdOf(const std::string& objectTypeId) {
    static const std::array<std::pair<const char*, const char*>, 6> icons = {{
        {ObjectType::BUILDING, "building-icon"},
        {ObjectType::DECORATION, "decoration-icon"},
        {"material", "material-wagon-icon"},
        {"train_set", "train-icon"},
        // The key is the icon itself.
        {"passenger-wagon-icon", "passenger-wagon-icon"},
        {"xp", "xp-wagon-icon"},
    }};
    for (const auto& [type, icon] : icons) {
        if (objectTypeId == type) {
            return icon;
        }
    }
    return nullptr;
}

} // namespace

std::string UITextureSkinFactory::getCommonSkinId(const std::string& objectTypeId) {
    if (const char* icon = commonSkinIdOf(objectTypeId)) {
        return icon;
    }
    throw std::invalid_argument("UITextureSkinFactory.getCommonSkinId: " + objectTypeId);
}

bool UITextureSkinFactory::hasCommonSkinId(const std::string& objectTypeId) {
    return commonSkinIdOf(objectTypeId) != nullptr;
}

std::string UITextureSkinFactory::getEraTypeSkinId(const std::string& locoEraId) {
    // The keys are compared as whole text and not as numbers, so "081" would not find "81".
    static const std::array<std::pair<const char*, const char*>, 5> icons = {{
        {"144", "maglev-locomotive-icon"},
        {"581", "hyperloop-locomotive-icon"},
        {"81", "steam-locomotive-icon"},
        {"82", "diesel-locomotive-icon"},
        {"83", "electric-locomotive-icon"},
    }};
    for (const auto& [era, icon] : icons) {
        if (locoEraId == era) {
            return icon;
        }
    }
    throw std::invalid_argument("UITextureSkinFactory.getEraTypeSkinId: " + locoEraId);
}

std::string UITextureSkinFactory::getLocoTierSkinId(int eraLevel, bool small) {
    // Without this return the id would lack its tier name and start with a hyphen. Level 4 with
    // `small` gives "superb-badge-icon-small".
    if (!hasTier(eraLevel)) {
        return "";
    }
    return tierName(eraLevel) + (small ? "-badge-icon-small" : "-badge-icon");
}

Ref<ui::UITexture> UITextureSkinFactory::getGroundSkin(ui::UIFactory* uiFactory, const Definition* def) {
    // The definition may be null here, so its type is read only when there is one.
    const std::string type = def ? def->objectTypeId() : "";
    if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG) {
        return uiFactory->getTexture("128x210-under-building-skin");
    }
    if (const auto part = as<TrainPartDefinition>(def)) {
        const std::string rail = part->railType();
        // Both of these rail types share the maglev ground; a train part on another rail falls
        // through to the locomotive ground.
        if (rail == "2" || rail == "3") {
            return uiFactory->getTexture("128x210-under-maglev-skin");
        }
    }
    return uiFactory->getTexture("128x210-under-locomotive-skin");
}

Ref<ui::UITexture> UITextureSkinFactory::getCYSetSkin(ui::UIFactory* uiFactory, bool isFullSet) {
    return uiFactory->getTexture(isFullSet ? "set-icon" : "set-incomplete-icon");
}

Ref<ui::UITexture> UITextureSkinFactory::getItemHeaderTextureSkin(ui::UIFactory* uiFactory, const Definition* def) {
    return stretched(uiFactory, tiered(tierLevelOf(def), "header", "-skin"), HEADER_CAP);
}

Ref<ui::UITexture> UITextureSkinFactory::getBPItemHeaderTextureSkin(ui::UIFactory* uiFactory, const Definition* def) {
    return stretched(uiFactory, tiered(tierLevelOf(def), "bp-header", "-skin"),
                     Config::IS_MOBILE ? HEADER_CAP : TABLET_OFFER_HEADER_CAP);
}

Ref<ui::UITexture> UITextureSkinFactory::getItemBackgroundTextureSkin(ui::UIFactory* uiFactory, const Definition* def,
                                                                      bool isTM) {
    const int level = tierLevelOf(def);
    // The plain background has no variant for the train lists: `isTM` makes no difference here,
    // and the picture is not stretched.
    if (!hasTier(level)) {
        return uiFactory->getTexture("background-skin");
    }
    if (isTM) {
        // Level 2 gives "background-uncommon-tm-skin" here and "background-uncommon-skin" below.
        return stretched(uiFactory, tiered(level, "background", "-tm-skin"), TRAIN_LIST_BACKGROUND_CAP);
    }
    return uiFactory->getTexture(tiered(level, "background", "-skin"));
}

int UITextureSkinFactory::getItemBackgroundColor(const Definition* def) {
    const auto& colors = colorsOf(def);
    // Level 2 gives 0x44658D on a phone and 0xCCE8F7 elsewhere.
    return Config::IS_MOBILE ? colors.phoneBackground : colors.background;
}

int UITextureSkinFactory::getItemInfoColor(const Definition* def) {
    const auto& colors = colorsOf(def);
    // Off the phone, the plain row and the "uncommon" row give the same 0x92D0F7.
    return Config::IS_MOBILE ? colors.phoneInfo : colors.info;
}

} // namespace duzeva::game
