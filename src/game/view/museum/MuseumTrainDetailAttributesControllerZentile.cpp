/*
 * Turns a locomotive definition into attribute rows made by the row factory. Each update empties
 * the factory first and then adds the rows in their order on screen: profit, power, tax,
 * experience and, if asked for, the train sets. The era level gives the backgrounds and the tax
 * icon.
 */
#include "game/view/museum/MuseumTrainDetailAttributesControllerZentile.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

// The factory must not be null, as update and clear use it without a test.
MuseumTrainDetailAttributesControllerZentile::MuseumTrainDetailAttributesControllerZentile(
    ui::UIFactory* uiFactory, Ref<AttributeRendererFactory> rows, bool showSets)
    : _uiFactory(uiFactory), _attributeRendererFactory(std::move(rows)), _showSets(showSets) {}

// Clearing comes before the test, so null or a part that is no locomotive leaves an empty list
// rather than the rows of the part before.
void MuseumTrainDetailAttributesControllerZentile::update(const TrainPartDefinition* trainPartDef) {
    AttributeRendererFactory& rows = *_attributeRendererFactory;
    rows.clear();
    if (!trainPartDef || trainPartDef->objectTypeId() != ObjectType::LOCOMOTIVE) {
        return;
    }
    // The cast is unchecked and relies on the object type tested above.
    const auto& locomotive = static_cast<const LocomotiveDefinition&>(*trainPartDef);
    const auto eraLevel = locomotive.eraLevelDef();
    // Without an era level the skins are chosen for level 0.
    const int level = eraLevel ? eraLevel->level() : 0;

    rows.create(AttributeRendererId::PROFIT, std::vector<Value>{locomotive.getProfit()})
        ->setIcon(UITextureSkinFactory::getLocoTierSkinId(level, true))
        .setBackground(UITextureSkinFactory::getAttributeBackgroundSkinId(level, true, false));

    const std::string background = UITextureSkinFactory::getAttributeBackgroundSkinId(level, false, false);
    // Makes a row with the common background and a label, and returns it so that the caller can
    // add an icon.
    const auto labelled = [&](const std::string& value, const char* label) {
        auto row = rows.create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, std::vector<Value>{value});
        row->setBackground(background).setLabel(AttributeRowFormats::text(label));
        return row;
    };
    labelled(std::to_string(locomotive.power()), "TTST06")
        ->setIcon(MaterialIcons::getTextureId(MaterialId::_WAGON, true));
    const auto tax = labelled(core::NumberFormatUtil::toInteger(locomotive.dispatchTax()), "TTST07");
    // The icon depends on the era's charge material, so without an era level the tax row keeps its
    // value and label but gets no icon.
    if (eraLevel) {
        AttributeRowFormats::loadMaterialIcon(*tax, _uiFactory, eraLevel->chargeMaterialId());
    }
    labelled(core::NumberFormatUtil::toInteger(locomotive.dispatchXp()), "TTST08")
        ->setIcon(MaterialIcons::getTextureId(MaterialId::_XP, true));

    if (!_showSets) {
        return;
    }
    for (const auto& set : locomotive.trainSets()) {
        // A set named Alpine with a bonus of 15 reads "Alpine (+15%)".
        const std::string name =
            AttributeRowFormats::text(set->nameLocaKey()) + " (+" + std::to_string(set->bonus()) + "%)";
        rows.create(AttributeRendererId::ATT_GENERIC, std::vector<Value>{name})->setBackground(background);
    }
}

void MuseumTrainDetailAttributesControllerZentile::clear() {
    _attributeRendererFactory->clear();
}

} // namespace duzeva::game
