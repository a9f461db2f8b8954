/*
 * Shows what a museum level rewards, either as a material with its amount or as an item card with
 * a picture, a count and attribute rows. update clears the rows, hides both panels and then lets
 * showMaterial or showItem reveal at most one of them. The rows come from a factory bound to the
 * attribute group, and the class of the item's definition decides which are made. clear gives back
 * the pictures and rows, and the controller can be updated again afterwards.
 */
#include "game/view/museum/MuseumLevelRewardControllerZentile.h"

#include "core/log/Logger.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// Wraps one number as the value list that a row takes: 12 becomes a single Value holding the text
// 12.
std::vector<Value> number(int value) {
    return {Value(std::to_string(value))};
}

} // namespace

void MuseumLevelRewardControllerZentile::describe(ClassBuilder<MuseumLevelRewardControllerZentile>& c) {
    using T = MuseumLevelRewardControllerZentile;
    c.component(&T::lgRewardMaterial, "lgRewardMaterial")
        .component(&T::imgRewardMaterial, "imgRewardMaterial")
        .component(&T::lblRewardMaterialCount, "lblRewardMaterialCount")
        .component(&T::lgRewardItem, "lgRewardItem")
        .component(&T::imgRewardItem, "imgRewardItem")
        .component(&T::lgRewardItemAttributes, "lgRewardItemAttributes")
        .component(&T::lblRewardItemCount, "lblRewardItemCount")
        .component(&T::scRewardItemCount, "scRewardItemCount");
}

// Works on the controls of a view that the caller has already built. lgRewardItemAttributes is the
// one control checked for: without it there is no row factory, and showItem stops after the
// picture and count.
MuseumLevelRewardControllerZentile::MuseumLevelRewardControllerZentile(ui::View* view, ui::UIFactory* uiFactory)
    : _uiFactory(uiFactory) {
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    if (lgRewardItemAttributes) {
        _attributesFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory, lgRewardItemAttributes));
    }
}

void MuseumLevelRewardControllerZentile::update(const MuseumLevelDefinition* level) {
    // showItem adds its rows one by one, so those of the previous level have to go first or they
    // would pile up.
    if (_attributesFactory) {
        _attributesFactory->clear();
    }
    lgRewardItem->setVisible(false);
    lgRewardMaterial->setVisible(false);
    if (!level) {
        return;
    }
    const std::string& type = level->rewardType();
    if (type == ObjectType::WHISTLE || type == ObjectType::MATERIAL) {
        showMaterial(*level);
    } else {
        showItem(*level);
    }
}

void MuseumLevelRewardControllerZentile::showMaterial(const MuseumLevelDefinition& level) {
    // A whistle reward is known by its type alone, so its icon id is the fixed whistle material
    // and rewardDefId is not read.
    const std::string materialId =
        level.rewardType() == ObjectType::WHISTLE ? std::string(MaterialId::_WHISTLE) : level.rewardDefId();
    if (const auto images = contentResources()) {
        images->loadMaterialIcon(imgRewardMaterial, _uiFactory, materialId, false);
    }
    lblRewardMaterialCount->setText(std::to_string(level.rewardAmount()));
    scRewardItemCount->setVisible(false);
    lgRewardMaterial->setVisible(true);
}

void MuseumLevelRewardControllerZentile::showItem(const MuseumLevelDefinition& level) {
    const std::string& type = level.rewardType();
    const auto definitions = StaticContext::getDefinitions();
    // A reward of a kind that storage does not hold, or of an unknown item, would show an empty card and fail on its
    // rows: it shows nothing instead.
    const auto definition = definitions && definitions->hasDefinition(type, level.rewardDefId())
                                ? definitions->getDefinition(type, level.rewardDefId())
                                : nullptr;
    if (!definition) {
        core::Logger::getLogger(getClass())
            ->warn("Museum level {0} rewards {1} {2}, which has no definition",
                   {level.level(), type, level.rewardDefId()});
        return;
    }
    if (const auto images = contentResources()) {
        images->loadSkinThumb(imgRewardItem, definition);
    }
    lblRewardItemCount->setText(std::to_string(level.rewardAmount()) + "x");
    // An amount of 3 shows 3x; for a single item the text is set to 1x, but its holder stays
    // hidden.
    scRewardItemCount->setVisible(level.rewardAmount() > 1);
    lgRewardItem->setVisible(true);
    if (!_attributesFactory) {
        return;
    }
    AttributeRendererFactory& rows = *_attributesFactory;
    // The first class that matches decides the rows; a definition of another class keeps its
    // picture and count without rows.
    if (const auto building = as<BuildingDefinition>(definition.get())) {
        rows.create(AttributeRendererId::CT_BUILDING_GRID_SIZE, number(building->contentWidth()));
        rows.create(AttributeRendererId::CT_BUILDING_PASSENGERS, number(building->generatingPeoplePerHour()));
    } else if (const auto flag = as<FlagDefinition>(definition.get())) {
        // Both rows of a flag use the generic row type, so the label, the icon and the formatted
        // value are supplied here.
        const auto limit = rows.create(
            AttributeRendererId::CT_GENERIC_LABEL_ICON_VALUE,
            std::vector{Value(Localization::replaceSpecials(LocalizationSpecial::SHOP_LBL_FLAG_LIMIT_NUMBER,
                                                            {Value(std::to_string(flag->capacityIncrease()))}))});
        limit->setLabel(AttributeRowFormats::text("SW43"));
        AttributeRowFormats::loadMaterialIcon(*limit, _uiFactory, MaterialId::_FLAG_LIMIT);
        const auto income = rows.create(
            AttributeRendererId::CT_GENERIC_LABEL_ICON_VALUE,
            std::vector{Value(Localization::replaceSpecials(LocalizationSpecial::SHOP_LBL_FLAG_INCOME_NUMBER,
                                                            {Value(std::to_string(flag->incomeIncrease()))}))});
        income->setLabel(AttributeRowFormats::text("SW42"));
        AttributeRowFormats::loadMaterialIcon(*income, _uiFactory, MaterialId::_FLAG_INCOME);
    } else if (const auto locomotive = as<LocomotiveDefinition>(definition.get())) {
        rows.create(AttributeRendererId::CT_LOCOMOTIVE_POWER, number(locomotive->power()));
        const auto tax = rows.create(AttributeRendererId::CT_LOCOMOTIVE_TAX, number(locomotive->dispatchTax()));
        // The icon on the tax row is the material that the era level charges; without an era level
        // the row is left as created.
        if (const auto era = locomotive->eraLevelDef()) {
            AttributeRowFormats::loadMaterialIcon(*tax, _uiFactory, era->chargeMaterialId());
        }
    } else if (const auto wagon = as<WagonDefinition>(definition.get())) {
        showWagonAttributes(*wagon);
    }
}

// Uses _attributesFactory unchecked, so it may be called only after showItem has made sure that
// there is one. A wagon type not named here gets no rows.
void MuseumLevelRewardControllerZentile::showWagonAttributes(const WagonDefinition& wagon) {
    AttributeRendererFactory& rows = *_attributesFactory;
    const std::string& type = wagon.wagonType();
    if (type == WagonType::XP) {
        rows.create(AttributeRendererId::CT_WAGON_XPPROFIT_NUM, number(wagon.bonusPct()));
    } else if (type == WagonType::PASSENGER_AND_MAIL) {
        // The combined case is tested first, since either single test would also match it. With 40
        // people and 20 mail there is one row holding both numbers, with 0 and 20 a mail row
        // alone, and with 0 and 0 none.
        if (wagon.capacityPeople() >= 1 && wagon.capacityPost() >= 1) {
            rows.create(AttributeRendererId::CT_WAGON_PASSMAIL_NUM, number(wagon.capacityPeople()))
                ->setAdditionalAttributes({number(wagon.capacityPost())});
        } else if (wagon.capacityPost() >= 1) {
            rows.create(AttributeRendererId::CT_WAGON_MAIL_NUM, number(wagon.capacityPost()));
        } else if (wagon.capacityPeople() >= 1) {
            rows.create(AttributeRendererId::CT_WAGON_PASSANGERS_NUM, number(wagon.capacityPeople()));
        }
        // The bonus is a row of its own, added after whichever capacity row was made and left out
        // below 1.
        if (wagon.bonusPct() >= 1) {
            rows.create(AttributeRendererId::CT_WAGON_PROFIT, number(wagon.bonusPct()));
        }
    } else if (type == WagonType::CARGO) {
        const auto row = rows.create(AttributeRendererId::CT_WAGON_MATERIAL_NUM, number(wagon.bonusPct()));
        AttributeRowFormats::loadMaterialIcon(*row, _uiFactory, wagon.materialId());
    }
}

// Releases both pictures, whichever was shown, and keeps the factory for later use. The panels'
// visibility is not touched; the next update sets it.
void MuseumLevelRewardControllerZentile::clear() {
    if (const auto images = contentResources()) {
        images->releaseSkin(imgRewardMaterial);
        images->releaseSkin(imgRewardItem);
    }
    if (_attributesFactory) {
        _attributesFactory->clear();
    }
}

} // namespace duzeva::game
