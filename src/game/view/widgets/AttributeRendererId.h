/*
 * Names the row models as plain strings that serve two purposes: the UI factory builds a row from
 * the id, and the row factory pools finished rows under the same id. Changing a value therefore
 * changes both the view that is asked for and the pool entry that its rows share. The second
 * struct holds the text patterns for some of the values.
 */
#pragma once

namespace duzeva::game {

/// The shared models of attribute rows, by the names of their views in the game's UI package.
struct AttributeRendererId {
    // The strings must match the view names letter for letter, while the constant names are free
    // and do not always follow them: `DESTINATION_TRAIN_EFFECTIVITY` stands for
    // "itemAttTrainEfficiency", and `FLAGS` for "itemAttFlagsLimit". Look a view up by its string,
    // not by its constant.
    static constexpr const char* WAGON_PASS_MAIL_NUM = "itemAttWagonPassMailNum";
    static constexpr const char* BUILDING_SECIAL_TEXT = "itemAttBuildingSpecialText";
    static constexpr const char* DESTINATION_TRAIN_MATERIAL_AMOUNT = "itemAttTrainMaterial";
    static constexpr const char* DESTINATION_TRAIN_EFFECTIVITY = "itemAttTrainEfficiency";
    static constexpr const char* MANAGEMENT_TRAIN_MATERIAL_AMOUNT = "trainManagementAttTrainMaterial";
    static constexpr const char* PROFIT = "itemAttProfit";
    static constexpr const char* LIMIT = "itemAttLimit";
    static constexpr const char* LOCKED = "itemAttLocked";
    static constexpr const char* UNLOCKED = "itemAttUnlocked";
    static constexpr const char* FLAGS = "itemAttFlagsLimit";
    static constexpr const char* SHOP_TOOLTIP = "itemAttShopTooltip";
    static constexpr const char* EXTENSIONS_TEXT = "itemAttExtensionsText";
    static constexpr const char* CT_LOCOMOTIVE_POWER = "itemAttCTLocomotivePower";
    static constexpr const char* CT_LOCOMOTIVE_TAX = "itemAttCTLocomotiveTax";
    static constexpr const char* CT_WAGON_MATERIAL_NUM = "itemAttCTWagonMaterialNum";
    static constexpr const char* CT_WAGON_MAIL_NUM = "itemAttCTWagonMailNum";
    static constexpr const char* CT_WAGON_PROFIT = "itemAttCTWagonProfit";
    static constexpr const char* CT_WAGON_PASSMAIL_NUM = "itemAttCTWagonPassMailNum";
    static constexpr const char* CT_WAGON_PASSANGERS_NUM = "itemAttCTWagonPassangersNum";
    static constexpr const char* CT_WAGON_XPPROFIT_NUM = "itemAttCTWagonXPProfitNum";
    static constexpr const char* CT_BUILDING_PASSENGERS = "itemAttCTBuildingPassengers";
    static constexpr const char* CT_BUILDING_GRID_SIZE = "itemAttCTBuildingGridSize";
    static constexpr const char* CT_GENERIC_LABEL_ICON_VALUE = "itemAttCTGenericLabelIconValue";
    static constexpr const char* ATT_GENERIC = "itemAttGeneric";
    static constexpr const char* ATT_GENERIC_LABEL_ICON_VALUE = "itemAttGenericLabelIconValue";
    static constexpr const char* ATT_GENERIC_ICON_VALUE = "itemAttGenericIconValue";
    static constexpr const char* ATT_PB_GENERIC = "itemAttPBGeneric";
    static constexpr const char* ATT_PB_GENERIC_VALUE_ICON = "itemAttPBGenericValueIcon";
    // The constants ending in `ZENTILE` carry "CY" in their strings where the `CT_` ones carry
    // "CT". They are separate models, so their rows are never pooled together.
    static constexpr const char* LOCO_POWER_RENDERER_NAME_ZENTILE = "itemAttCYLocomotivePower";
    static constexpr const char* LOCO_TAX_RENDERER_NAME_ZENTILE = "itemAttCYLocomotiveTax";
    static constexpr const char* PIC_NUM_RENDERER_NAME_ZENTILE = "itemAttCYWagonPicNum";
    static constexpr const char* PASS_MAIL_RENDERER_NAME_ZENTILE = "itemAttCYWagonPassMailNum";
    static constexpr const char* PROFIT_RENDERER_NAME_ZENTILE = "itemAttCYWagonProfit";
};

/// Value formats of attribute rows, filled with `Localization::replaceSpecials`.
struct LocalizationSpecial {
    // The value takes the place of `%s`: 120 reads "+120/h".
    static constexpr const char* BUILDING_LBL_PASSENGERS_NUMBER = "+%s/h";
    // The closing percent sign is literal text, so 25 reads "+25%". That makes these patterns
    // unfit for `printf`, which would take the sign for the start of another conversion.
    static constexpr const char* SHOP_LBL_FLAG_INCOME_NUMBER = "+%s%";
    static constexpr const char* SHOP_LBL_FLAG_LIMIT_NUMBER = "+%s%";
    static constexpr const char* WAGON_LBL_PROFIT_NUMBER = "+%s%";
};

} // namespace duzeva::game
