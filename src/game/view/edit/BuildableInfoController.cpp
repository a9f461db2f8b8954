/*
 * Looks up the panel's labels once by id, then rewrites them for one item at a time. For an item,
 * update writes the texts first and picks the view state last, by the item's type. The constructor
 * ends with a null update, so the panel starts hidden; a non-null item leaves the visibility as it
 * was.
 */
#include "game/view/edit/BuildableInfoController.h"

#include "game/core/Config.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/BuildableDTO.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

// Falls back to the key itself when there is no localization service; values then goes unused.
std::string localized(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

// Gives null for an id that the view lacks. update writes to the labels without a test, so the
// view needs the ids that the constructor asks for.
template <class T>
Ref<T> control(const ui::ComponentsMap& components, const std::string& id) {
    const auto* found = components.find(id);
    return found ? as<T>(*found) : nullptr;
}

} // namespace

BuildableInfoController::BuildableInfoController(ui::NestedView* cfcInfo, IGameSettingsDefinitions* gameSettings)
    : _gameSettings(gameSettings), _cfcInfo(cfcInfo) {
    const auto& components = cfcInfo->componentsMap();
    lblCaption = control<ui::IHaveText>(components, "lblCaption");
    lblPassengersNumber = control<ui::IHaveText>(components, "lblPassengersNumber");
    lblGridNumber = control<ui::IHaveText>(components, "lblGridNumber");
    lblLimitNumber = control<ui::IHaveText>(components, "lblLimitNumber");
    lblIncomeNumber = control<ui::IHaveText>(components, "lblIncomeNumber");
    lblDurationNumber = control<ui::IHaveText>(components, "lblDurationNumber");
    lblSpecialText = control<ui::IHaveText>(components, "lblSpecialText");
    update(nullptr, false);
}

void BuildableInfoController::update(BuildableDTO* buildable, bool isContractor) {
    if (!buildable) {
        // With nothing to describe, the panel would stand empty over the station.
        _cfcInfo->setState(STATE_DEFAULT);
        _cfcInfo->setVisible(false);
        return;
    }
    const auto& definition = buildable->definition;
    std::string caption = localized(definition->nameLocaKey());
    if (Config::SHOW_IDS) {
        caption += " (" + definition->id() + ")";
    }
    lblCaption->setText(caption);
    const std::string& type = buildable->getObjTypeId();
    // The type id decides the cast below, so it has to match the class of the definition. Labels
    // that a branch does not write keep the text of an earlier item.
    if (type == ObjectType::BUILDING) {
        const auto building = cast<BuildingDefinition>(definition);
        const int perHour = building->generatingPeoplePerHour();
        int shown = perHour;
        if (isContractor && _gameSettings) {
            const int share = _gameSettings->getSettingInt(GameSettingId::PRC_QUEST_STATION_INCOME);
            // Divides as a double and rounds up, so a small positive share still shows at least 1:
            // 45 passengers at 15 percent give 675 / 100 = 6.75, shown as 7/h.
            shown = static_cast<int>(std::ceil(static_cast<double>(perHour * share) / 100));
        }
        lblPassengersNumber->setText(std::to_string(shown) + "/h");
        lblGridNumber->setText(std::to_string(definition->contentWidth()));
        // The passengers and width are already written, so both building states can use them.
        if (building->hasSpecialAbility()) {
            lblSpecialText->setText(localized(building->specialAbilityLoca(), {Value(building->specialValue())}));
            _cfcInfo->setState(STATE_SPECIAL_BUILDING);
        } else {
            _cfcInfo->setState(STATE_BUILDING);
        }
    } else if (type == ObjectType::DECORATION) {
        _cfcInfo->setState(STATE_DECORATION);
    } else if (type == ObjectType::FLAG) {
        const auto flag = cast<FlagDefinition>(definition);
        lblLimitNumber->setText("+" + std::to_string(flag->capacityIncrease()) + "%");
        lblIncomeNumber->setText("+" + std::to_string(flag->incomeIncrease()) + "%");
        lblDurationNumber->setText(TimeFormatUtil::formatFlagLifeTime(buildable->validUntil));
        _cfcInfo->setState(STATE_FLAG);
    } else {
        // An unknown kind still gets its caption, and unlike the null case the panel is not
        // hidden.
        _cfcInfo->setState(STATE_DEFAULT);
    }
}

} // namespace duzeva::game
