/*
 * Turns a gift's kind into attribute rows: setAttributes drops the rows of the last item, then
 * adds those that the item's giftType calls for, and a type outside its four branches gets none.
 * The rows come from one AttributeRendererFactory built on the given UI factory and container,
 * which is why the same factory can take them back in clear.
 */
#include "game/view/gifts/GiftRendererAttributes.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/localization/Localization.h"
#include "game/view/gifts/GiftBoxDefinition.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "runtime/Number.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

namespace {

std::string filled(const char* format, const std::string& value) {
    return Localization::replaceSpecials(format, {Value(value)});
}

} // namespace

GiftRendererAttributes::GiftRendererAttributes(ui::UIFactory* uiFactory, ui::ICanHaveChildren* container)
    : _uiFactory(uiFactory),
      _attributeRendererFactory(make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory, container))) {}

// The value is shown as given, so a sign or unit has to be in the text before the call.
void GiftRendererAttributes::labelled(const std::string& value, const std::string& materialId, const char* labelKey) {
    _attributeRendererFactory->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, std::vector<Value>{value})
        ->setIcon(AttributeRowFormats::smallIcon(materialId))
        .setLabel(AttributeRowFormats::text(labelKey));
}

void GiftRendererAttributes::setAttributes(const GiftBoxDefinition& item) {
    // Without this the new rows would be added to those of the item shown before.
    clear();
    const std::string& type = item.giftType();
    if (type == GiftBoxDefinition::BUILDING) {
        // The attribute is text: one that is missing a readable number counts as 0, and the row
        // still appears.
        const double perHour = parseDouble(item.attribute(GiftBoxDefinition::GENERATING_PEOPLE_PER_HOUR)).value_or(0);
        labelled(
            filled(LocalizationSpecial::BUILDING_LBL_PASSENGERS_NUMBER, core::NumberFormatUtil::toInteger(perHour)),
            MaterialId::_PASSENGER, "TTST15");
        labelled(item.attribute(GiftBoxDefinition::CONTENT_WIDTH), MaterialId::_GRID, "TTST14");
    } else if (type == GiftBoxDefinition::FLAG) {
        labelled(filled(LocalizationSpecial::SHOP_LBL_FLAG_LIMIT_NUMBER,
                        item.attribute(GiftBoxDefinition::CAPACITY_INCREASE)),
                 MaterialId::_FLAG_LIMIT, "SW43");
        labelled(filled(LocalizationSpecial::SHOP_LBL_FLAG_INCOME_NUMBER,
                        item.attribute(GiftBoxDefinition::INCOME_INCREASE)),
                 MaterialId::_FLAG_INCOME, "SW42");
    } else if (type == GiftBoxDefinition::WAGON_XP) {
        labelled(filled(LocalizationSpecial::WAGON_LBL_PROFIT_NUMBER, item.attribute(GiftBoxDefinition::BONUS_XP)),
                 MaterialId::_XP, "SW19");
    } else if (type == GiftBoxDefinition::WAGON_PEOPLE) {
        // Two numbers share this row, the seats as its value and the mail as an additional
        // attribute, so labelled, which passes on a single value, does not fit.
        _attributeRendererFactory
            ->create(AttributeRendererId::WAGON_PASS_MAIL_NUM,
                     std::vector<Value>{Value(item.attribute(GiftBoxDefinition::CAPACITY_PEOPLE))})
            ->setAdditionalAttributes({{Value(item.attribute(GiftBoxDefinition::CAPACITY_POST))}});
    }
}

void GiftRendererAttributes::clear() {
    _attributeRendererFactory->clear();
}

} // namespace duzeva::game
