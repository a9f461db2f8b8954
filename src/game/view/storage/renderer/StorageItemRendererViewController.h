#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class IStorageScreenControllerDelegate;
class ItemCountDisplay;
class SetAndMultiSlotBadgeController;
class StorageAttributesController;

/// The skins of the train-set badge, by the era of a locomotive.
struct SetIcons {
    static constexpr const char* DEFAULT = "set-icon";
    static constexpr const char* DIESEL = "set-diesel-icon";
    static constexpr const char* ELECTRIC = "set-electric-icon";
    static constexpr const char* MAGLEV = "set-maglev-icon";
    static constexpr const char* STEAM = "set-steam-icon";
    static constexpr const char* HYPERLOOP = "set-hyperloop-icon";
};

/// One card of the storage's list: the item's name and picture, how many lie in storage, its attributes and badge,
/// and its preview, sell and use buttons, which it reports to the screen without checking anything itself. Cards are
/// reused as the list scrolls; an item other than the last is loaded anew and reported once.
class StorageItemRendererViewController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<StorageItemRendererViewController>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;
    /// Lets go of the pictures and attribute rows while the screen is closed.
    void deinit();

    const Ref<BaseItemDTO>& item() const { return _dataDTO; }

    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblCaptionProfit;
    Ref<ui::IHaveInteraction> btnThumb;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveSkin> imgSpecialIcon;
    Ref<ui::IHaveInteraction> btnSellItem;
    Ref<ui::IHaveInteraction> btnUse;
    Ref<ui::IHaveText> lblReward;
    Ref<ui::ICanHaveChildren> scAttributes;
    Ref<ui::IBaseControl> scAttributesBackground;

private:
    void onPreviewTriggered();
    void onBtnSellItemTriggered();
    void onBtnUseItemTriggered();
    void release();

    Ref<BaseItemDTO> _dataDTO;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    int _dtoId = -1;
    Ref<StorageAttributesController> _attributesController;
    Ref<ItemCountDisplay> _storageCount;
    Weak<IStorageScreenControllerDelegate> _listContext;
    /// The width of the rows' container as the view draws it, before any row widens it.
    double _attributesWidth = 0;
};

} // namespace duzeva::game
