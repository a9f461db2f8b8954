#pragma once

#include "ui/list/BaseListController.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class Button;
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class NestedView;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class BulkAttributesController;
class IShopItemRendererViewDelegateZentile;
class MaterialsButton;
class RequirementsAttributesController;
class SetAndMultiSlotBadgeController;
class StampFade;
class ShopAttributesController;
class TimeCountdown;

/// One tile of the shop: the item's picture and name, what the player owns of it, what it still needs, its price
/// button, the marks of offers and limits, a countdown for a price that ends, and a stamp after a purchase. Tiles are
/// pooled by the list and bound to one item at a time.
class ShopItemRendererViewControllerZentile final : public ui::BaseListController {
public:
    static constexpr const char* BULK_STATE = "BULK";
    static constexpr const char* LIMITED_STATE = "LIMITED";
    static constexpr const char* DEFAULT_STATE = "default";

    static void describe(ClassBuilder<ShopItemRendererViewControllerZentile>& c);

    /// The view state for the item: a bulk pack, a price that ends, or neither.
    static std::string calculateCurrentState(const BaseItemDTO& item);

    void destroy() override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void setContext(const Value& context) override;

    const Ref<BaseItemDTO>& item() const { return _dataItemDTO; }
    bool isStampShown() const;

    Ref<ui::IBaseControl> imgStamp;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblCaptionProfit;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveInteraction> btnThumb;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveSkin> imgSpecialIcon;
    Ref<ui::ICanHaveChildren> lgAttributes;
    Ref<ui::ICanHaveChildren> lgRequirements;
    Ref<ui::IBaseControl> imgItemAmount;
    Ref<ui::IHaveText> lblItemAmount;
    Ref<ui::NestedView> cfcBuyForMaterial;
    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IBaseControl> imgSpecialOffer;
    Ref<ui::IHaveText> lblCountdown;
    Ref<ui::IBaseControl> scCountdown;
    Ref<ui::Button> btnRequireInfo;
    Ref<ui::IBaseControl> scComingSoon;
    Ref<ui::IBaseControl> scLimitReached;
    Ref<ui::ICanHaveChildren> grpShopTooltip;
    Ref<ui::ICanHaveChildren> grpMaterials;
    Ref<ui::IBaseControl> scAttributesBackground;

private:
    /// Whether a requirement of the price is unmet: a level, a theme's extension or a locomotive's era.
    bool isInvalid() const;
    void updateRequiredImages(bool invalid);
    void hideCountDownTime();
    void showCountDownTime();
    void setCountDownTime(double remainingMs);
    void disposeCDTimer();
    void onCDTimer();
    void showButton(bool canBuy);
    void onBuyButton();
    void onThumbTrigger();
    void showPurchaseAnimation();
    void cancelPurchaseAnim();
    void onDeinitSignal();
    void onUpdateSignal(const std::string& itemKey);
    void restoreAttributesPlace();
    void placeRows(bool invalid);

    /// Where the view puts the attribute rows in the state shown.
    struct RowsPlace {
        double y;
        double height;
    };

    Ref<IShopItemRendererViewDelegateZentile> _listContext;
    Ref<BaseItemDTO> _dataItemDTO;
    int _lastDTOUid = -1;
    /// The widths of the row containers as the view draws them, before any row widens them.
    double _attributesWidth = 0;
    double _requirementsWidth = 0;
    double _requirementsHeight = 0;
    /// Where the view puts the owned count, under the picture; a countdown that shows moves it up.
    double _amountY = 0;
    /// How tall the view draws the picture; a countdown that shows shortens it to end above the countdown.
    double _pictureHeight = 0;
    /// Set while a locked tile has moved its attribute rows below the requirement rows, to be put back first.
    std::optional<RowsPlace> _attributesPlace;
    Ref<MaterialsButton> _btnMaterialsBuy;
    Ref<TimeCountdown> _timer;
    Ref<StampFade> _stampFade;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    Ref<BulkAttributesController> _bulkAttributesController;
    Ref<ShopAttributesController> _itemAttributesController;
    Ref<RequirementsAttributesController> _itemRequirementsController;
};

} // namespace duzeva::game
