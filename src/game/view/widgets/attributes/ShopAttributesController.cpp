/*
 * Builds the rows of an item card by the item's object type, each with a background and a state
 * that tells whether the item is shown alone or as part of a pack. Both ways run through _update,
 * which clears the rows, adds those of the type, then the amount, and lays them out at the end. A
 * pack calls _update again for its first item, so the item's own rows take the place of pack rows.
 * The hide switches are read while rows are built and do not touch rows already shown.
 */
#include "game/view/widgets/attributes/ShopAttributesController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/localization/Localization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/model/items/ExtensionItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "ui/view/UIFactory.h"

#include <cmath>

namespace duzeva::game {

using namespace AttributeRowFormats;

namespace {

// Items without a tier of their own use the background of level 1; only locomotives pass their
// real level.
std::string plainBackground(bool fromBulk) {
    return UITextureSkinFactory::getAttributeBackgroundSkinId(1, false, fromBulk);
}

} // namespace

ShopAttributesController::ShopAttributesController(ui::UIFactory* uiFactory,
                                                   AttributeRendererFactory* attributeRendererFactory)
    : _uiFactory(uiFactory), _attributeRendererFactory(attributeRendererFactory) {}

// The switches return the controller so that calls can be chained at set-up. A change shows only
// after the next update.
ShopAttributesController& ShopAttributesController::hideTrainProfit(bool hide) {
    _hideTrainProfit = hide;
    return *this;
}

ShopAttributesController& ShopAttributesController::hideTrainSets(bool hide) {
    _hideTrainSets = hide;
    return *this;
}

ShopAttributesController& ShopAttributesController::hideTrainDispatch(bool hide) {
    _hideTrainDispatch = hide;
    return *this;
}

ShopAttributesController& ShopAttributesController::hideTrainSlots(bool hide) {
    _hideTrainSlots = hide;
    return *this;
}

void ShopAttributesController::update(const BaseItemDTO* data) {
    _update(data, STATE_ATT_DEFAULT, false);
}

void ShopAttributesController::clear() {
    _attributeRendererFactory->clear();
}

void ShopAttributesController::_update(const BaseItemDTO* data, const std::string& stateForAtt, bool fromBulk) {
    // Clearing comes before the checks, so a null item or one without a definition empties the
    // card. It also means a nested call for a pack removes whatever was added before it.
    clear();
    if (!data || !data->definition()) {
        return;
    }
    const std::string& type = data->definition()->objectTypeId();
    if (type == ObjectType::BUILDING) {
        addBuilding(data, stateForAtt, fromBulk);
    } else if (type == ObjectType::BULK) {
        addBulk(data, fromBulk);
    } else if (type == ObjectType::DECORATION) {
        addXpRow(data, plainBackground(fromBulk), stateForAtt);
        addLimitRow(data, plainBackground(fromBulk), stateForAtt);
    } else if (type == ObjectType::EXTENSION) {
        addExtension(data, stateForAtt, fromBulk);
    } else if (type == ObjectType::FLAG) {
        addFlag(data, stateForAtt, fromBulk);
    } else if (type == ObjectType::LOCOMOTIVE) {
        addLocomotive(data, stateForAtt, fromBulk);
    } else if (type == ObjectType::MYSTERY_DEPOT) {
        addMysteryDepot(data, stateForAtt, fromBulk);
    } else if (type == ObjectType::WAGON) {
        addWagon(data, stateForAtt, fromBulk);
    }
    // This row follows the rows of any type, even one that matched no branch above. For a pack,
    // the inner call adds the item's amount first and the outer call then adds the pack's own.
    if (!data->amount().empty()) {
        row(AttributeRendererId::ATT_GENERIC, data->amount())
            .setBackground(plainBackground(fromBulk))
            .setState(stateForAtt);
    }
    // Runs after the last row is in place; for a pack it runs once for the item and again when the
    // pack's own rows have been added.
    _attributeRendererFactory->forceLayout();
}

IAttributeRenderer& ShopAttributesController::row(const char* rendererId, const Value& value) {
    return *_attributeRendererFactory->create(rendererId, std::vector<Value>{value});
}

IAttributeRenderer& ShopAttributesController::labelled(const Value& value, const std::string& icon, const char* label) {
    auto& made = row(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, value);
    made.setLabel(text(label));
    // With an empty icon setIcon is not called at all, which leaves the row free for
    // loadMaterialIcon, as the tax and cargo rows need.
    if (!icon.empty()) {
        made.setIcon(icon);
    }
    return made;
}

// An item that gives nothing when bought, a reward say, has no such row: "On buying 0" would promise what no one gets.
void ShopAttributesController::addXpRow(const BaseItemDTO* data, const std::string& background,
                                        const std::string& state) {
    // The test is made on the formatted text, so it follows what the row would display.
    const std::string xp = core::NumberFormatUtil::toInteger(data->buyXp());
    if (xp == "0") {
        return;
    }
    labelled(xp, smallIcon("xp"), "TTST18").setBackground(background).setState(state);
}

void ShopAttributesController::addLimitRow(const BaseItemDTO* data, const std::string& background,
                                           const std::string& state) {
    // A limit of 0 or less means no limit row. With 2 owned and a limit of 5 the row reads "2 /
    // 5".
    if (!data->isPlayers() || data->limitStorage() <= 0) {
        return;
    }
    auto& made = row(AttributeRendererId::LIMIT, pair(data->amountTotal(), data->limitStorage()));
    made.setBackground(background);
    if (!state.empty()) {
        made.setState(state);
    }
}

void ShopAttributesController::addBuilding(const BaseItemDTO* data, const std::string& state, bool fromBulk) {
    const auto building = cast<BuildingItemDTO>(data);
    const std::string background = plainBackground(fromBulk);
    // Shared by both branches below, because the grid row stands at a different place in each
    // order.
    const auto gridRow = [&] {
        labelled(std::to_string(building->gridSize()), smallIcon("grid"), "TTST14")
            .setBackground(background)
            .setState(state);
    };
    // A building with a special ability shows its description last and no passenger income, so it
    // returns before the income row.
    if (building->hasSpecialAbility()) {
        addXpRow(data, background, state);
        gridRow();
        addLimitRow(data, background, state);
        row(AttributeRendererId::BUILDING_SECIAL_TEXT, building->specialAbilityLocDesc())
            .setBackground(background)
            .setState(state);
        return;
    }
    // A null owner is the player, so only another's building earns the reduced share.
    labelled(
        passengersPerHour(cast<BuildingDefinition>(data->definition())->generatingPeoplePerHour(), data->isPlayers()),
        smallIcon("passengers_plus"), "TTST15")
        .setBackground(background)
        .setState(state);
    addXpRow(data, background, state);
    gridRow();
    addLimitRow(data, background, state);
}

void ShopAttributesController::addBulk(const BaseItemDTO* data, bool fromBulk) {
    const auto bulk = cast<BulkItemDTO>(data);
    // Only the first item of the pack is described. The inner _update must run before the pack's
    // limit row is added, since it begins by clearing the rows. Without a first item the card
    // keeps just the pack's own rows.
    if (const auto item = bulk->getBulkItemAt(0)) {
        _update(item, STATE_ATT_BULK, true);
    }
    // The limit belongs to the pack and not to its item, yet the row takes the pack state so that
    // it matches the rows above it.
    addLimitRow(data, plainBackground(fromBulk), STATE_ATT_BULK);
}

void ShopAttributesController::addExtension(const BaseItemDTO* data, const std::string& state, bool fromBulk) {
    const std::string background = plainBackground(fromBulk);
    const auto& price = data->priceDefinition();
    // An extension whose price has the fake theme id shows only its description. One without any
    // price still goes through both helpers, which decide for themselves whether a row is due.
    if (!price || price->id() != PriceDefinition::FAKE_THEME_PRICE_ID) {
        addXpRow(data, background, state);
        addLimitRow(data, background, state);
    }
    row(AttributeRendererId::EXTENSIONS_TEXT, cast<ExtensionItemDTO>(data)->descriptionText())
        .setBackground(background)
        .setState(state);
}

void ShopAttributesController::addFlag(const BaseItemDTO* data, const std::string& state, bool fromBulk) {
    const auto flag = cast<FlagDefinition>(data->definition());
    const std::string background = plainBackground(fromBulk);
    labelled(percent(flag->capacityIncrease()), smallIcon("flag_limit"), "SW43")
        .setBackground(background)
        .setState(state);
    labelled(percent(flag->incomeIncrease()), smallIcon("flag_income"), "SW42")
        .setBackground(background)
        .setState(state);
    labelled(TimeFormatUtil::formatFlagLifeTime(flag->lifeTime()), smallIcon("flag_duration"), "SW44")
        .setBackground(background)
        .setState(state);
    addXpRow(data, background, state);
    addLimitRow(data, background, state);
    // The flag count on stations is shown only for the player's own item and only when a limit
    // other than 0 is set.
    if (data->isPlayers() && data->stationsFlagsLimit() != 0) {
        row(AttributeRendererId::FLAGS, pair(data->stationsFlagsLimitCount(), data->stationsFlagsLimit()))
            .setBackground(background)
            .setState(state);
    }
}

void ShopAttributesController::addLocomotive(const BaseItemDTO* data, const std::string& state, bool fromBulk) {
    const auto loco = cast<LocoItemDTO>(data);
    const auto definition = cast<LocomotiveDefinition>(data->definition());
    const auto eraLevel = definition->eraLevelDef();
    // A missing era level gives level 0 here and 0 in the slot row, so the card can still be
    // built.
    const int level = eraLevel ? eraLevel->level() : 0;
    const std::string background = UITextureSkinFactory::getAttributeBackgroundSkinId(level, false, fromBulk);

    // The profit row passes true to the background lookup where the other rows pass false, so it
    // gets its own skin for the same level.
    if (!_hideTrainProfit) {
        row(AttributeRendererId::PROFIT, definition->getProfit())
            .setIcon(UITextureSkinFactory::getLocoTierSkinId(level, true))
            .setBackground(UITextureSkinFactory::getAttributeBackgroundSkinId(level, true, fromBulk))
            .setState(state);
    }
    labelled(std::to_string(loco->powerValue()), smallIcon("wagon"), "TTST06")
        .setBackground(background)
        .setState(state);
    if (!_hideTrainSlots) {
        // The slot row keeps its own state, also inside a pack.
        labelled(std::to_string(eraLevel ? eraLevel->slotOccupation() : 0), "slot-icon", "TTST114")
            .setBackground(background);
    }
    // The icon is left empty here because the material's icon is loaded into the finished row two
    // steps later.
    auto& tax = labelled(core::NumberFormatUtil::toInteger(loco->taxValue()), "", "TTST07");
    tax.setBackground(background).setState(state);
    loadMaterialIcon(tax, _uiFactory, loco->taxMaterialId());
    if (!_hideTrainDispatch) {
        labelled(core::NumberFormatUtil::toInteger(loco->locoDispatchXP()), smallIcon("xp"), "TTST08")
            .setBackground(background)
            .setState(state);
    }
    addXpRow(data, background, state);
    if (!_hideTrainSets) {
        // The names are only counted here; the text comes from getSetLabel, and a set without a
        // label still gets a row with empty text.
        for (int i = 0; i < static_cast<int>(loco->trainSetNamesLocalized().size()); ++i) {
            row(AttributeRendererId::ATT_GENERIC, loco->getSetLabel(i).value_or(""))
                .setBackground(background)
                .setState(state);
        }
    }
    // The empty state makes addLimitRow skip setState, so this row keeps the state its renderer
    // came with, also inside a pack.
    addLimitRow(data, background, "");
}

void ShopAttributesController::addWagon(const BaseItemDTO* data, const std::string& state, bool fromBulk) {
    const auto item = cast<WagonItemDTO>(data);
    const auto wagon = cast<WagonDefinition>(data->definition());
    const std::string background = plainBackground(fromBulk);
    const std::string& type = wagon->wagonType();
    if (type == "passenger_and_mail") {
        const int people = wagon->capacityPeople();
        const int post = wagon->capacityPost();
        // Both capacities share one row only when each is at least 1: 20 people and 10 post give a
        // row with value 20 and 10 as the additional attribute.
        if (people >= 1 && post >= 1) {
            row(AttributeRendererId::WAGON_PASS_MAIL_NUM, std::to_string(people))
                .setAdditionalAttributes({{Value(std::to_string(post))}})
                .setBackground(background)
                .setState(state);
        } else {
            // At most one of the two capacities is above 0 here, so at most one of these rows
            // appears. With 0 people and 10 post only the second does.
            if (people > 0) {
                row(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::to_string(people))
                    .setIcon(smallIcon("3"))
                    .setBackground(background)
                    .setState(state);
            }
            if (post > 0) {
                row(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::to_string(post))
                    .setIcon(smallIcon("4"))
                    .setBackground(background)
                    .setState(state);
            }
        }
        // This row depends on the item's own capacity alone, so it can appear even when the wagon
        // holds neither people nor post.
        if (item->capacity() > 0) {
            labelled(percent(item->capacity()), smallIcon("1"), "SW19").setBackground(background).setState(state);
        }
    } else if (type == "cargo") {
        // A bonus below 1 leaves the value empty instead of showing a zero percentage, but the row
        // stays, because its icon tells which material the wagon carries.
        auto& cargo = labelled(wagon->bonusPct() < 1 ? std::string() : percent(wagon->bonusPct()), "", "SW12");
        cargo.setBackground(background).setState(state);
        loadMaterialIcon(cargo, _uiFactory, wagon->materialId());
    } else if (type == "xp") {
        // Unlike cargo, the percentage is written whatever its value, zero included.
        labelled(percent(wagon->bonusPct()), smallIcon("xp"), "SW19").setBackground(background).setState(state);
    }
    // The rows from here on belong to every wagon, also one whose type matched no branch above.
    addXpRow(data, background, state);
    if (!_hideTrainSets) {
        for (int i = 0; i < static_cast<int>(item->trainSetNamesLocalized().size()); ++i) {
            row(AttributeRendererId::ATT_GENERIC, item->getSetLabel(i).value_or(""))
                .setBackground(background)
                .setState(state);
        }
    }
    addLimitRow(data, background, state);
}

void ShopAttributesController::addMysteryDepot(const BaseItemDTO* data, const std::string& state, bool fromBulk) {
    const std::string background = plainBackground(fromBulk);
    addXpRow(data, background, state);
    addLimitRow(data, background, state);
    // The text differs for a depot inside a pack and one offered alone.
    row(AttributeRendererId::EXTENSIONS_TEXT, text(fromBulk ? "MBC08" : "MBC07"))
        .setBackground(background)
        .setState(state);
}

} // namespace duzeva::game
