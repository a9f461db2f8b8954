#include "game/view/widgets/attributes/AttributeRowFormats.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/localization/Localization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/services/content/MaterialIcons.h"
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
        row.setIcon(smallIcon(materialId));
    }
}

} // namespace duzeva::game::AttributeRowFormats
