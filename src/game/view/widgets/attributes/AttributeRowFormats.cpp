/*
 * Builds the text and icon pieces that attribute panels share, and the complete set of rows for a
 * locomotive. The formatting helpers return plain strings, while loadMaterialIcon and
 * addLocomotiveRows write straight into rows made by the caller's factory. Services come from
 * StaticContext on each call, so nothing here keeps state between calls.
 */
#include "game/view/widgets/attributes/AttributeRowFormats.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"

#include <cmath>

namespace duzeva::game::AttributeRowFormats {

std::string text(const std::string& key, const std::vector<Value>& values) {
    return StaticContext::getLocalization()->getString(key, values);
}

std::string smallIcon(const std::string& materialId) {
    return MaterialIcons::getTextureId(materialId, true);
}

std::string percent(int value) {
    return Localization::replaceSpecials(LocalizationSpecial::WAGON_LBL_PROFIT_NUMBER, {Value(std::to_string(value))});
}

std::string pair(int first, int second) {
    return std::to_string(first) + " / " + std::to_string(second);
}

std::string passengersPerHour(int perHour, bool isPlayers) {
    if (!isPlayers) {
        // The product is divided by 100.0 and not by 100, because integer division would drop the
        // fraction before ceil could round it up. With a share of 30, 25 per hour gives 750 /
        // 100.0 = 7.5, shown as 8.
        const int share =
            StaticContext::getGameSettingsDefinitions()->getSettingInt(GameSettingId::PRC_QUEST_STATION_INCOME);
        perHour = static_cast<int>(std::ceil(static_cast<double>(perHour * share) / 100.0));
    }
    return Localization::replaceSpecials(LocalizationSpecial::BUILDING_LBL_PASSENGERS_NUMBER,
                                         {Value(core::NumberFormatUtil::toInteger(perHour))});
}

void loadMaterialIcon(IAttributeRenderer& row, ui::UIFactory* factory, const std::string& materialId) {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIconRenderer(&row, factory, materialId, true);
    } else {
        // Without a content service the row still gets an icon, through the plain texture id of
        // the material.
        row.setIcon(smallIcon(materialId));
    }
}

void addLocomotiveRows(AttributeRendererFactory& rows, ui::UIFactory* factory, const BaseItemDTO* data, bool showSets) {
    const auto definition = cast<LocomotiveDefinition>(data->definition());
    const auto eraLevel = definition->eraLevelDef();
    // A locomotive without an era level counts as level 0, which picks its badge and backgrounds;
    // its slot row then shows 0.
    const int level = eraLevel ? eraLevel->level() : 0;
    rows.create(AttributeRendererId::PROFIT, std::vector<Value>{definition->getProfit()})
        ->setIcon(UITextureSkinFactory::getLocoTierSkinId(level, true))
        .setBackground(UITextureSkinFactory::getAttributeBackgroundSkinId(level, true, false));
    const auto loco = as<LocoItemDTO>(data);
    // The profit row needs only the definition, so it is already in place here; a plain item DTO
    // gets that row and no other.
    if (!loco) {
        return;
    }
    const std::string background = UITextureSkinFactory::getAttributeBackgroundSkinId(level, false, false);
    // Returns the new row so that each caller sets the icon its own way: the tax row has to go
    // through loadMaterialIcon, the others take a texture id directly.
    const auto labelled = [&](const std::string& value, const char* label) {
        auto made = rows.create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, std::vector<Value>{value});
        made->setLabel(text(label)).setBackground(background);
        return made;
    };
    labelled(std::to_string(loco->powerValue()), "TTST06")->setIcon(smallIcon("wagon"));
    labelled(std::to_string(eraLevel ? eraLevel->slotOccupation() : 0), "TTST114")->setIcon("slot-icon");
    loadMaterialIcon(*labelled(core::NumberFormatUtil::toInteger(loco->taxValue()), "TTST07"), factory,
                     loco->taxMaterialId());
    labelled(std::to_string(loco->locoDispatchXP()), "TTST08")->setIcon(smallIcon("xp"));
    if (!showSets) {
        return;
    }
    for (int i = 0; i < static_cast<int>(loco->trainSetNamesLocalized().size()); ++i) {
        // A set without a label still takes up a row, with empty text.
        rows.create(AttributeRendererId::ATT_GENERIC, std::vector<Value>{loco->getSetLabel(i).value_or("")})
            ->setBackground(background);
    }
}

} // namespace duzeva::game::AttributeRowFormats
