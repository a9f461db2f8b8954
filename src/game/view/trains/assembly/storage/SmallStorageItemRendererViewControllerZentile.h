#pragma once

#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class Button;
class Group;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class DragDropSource;
class ICYStorageListControllerZentile;
class ItemCountDisplay;
class SetAndMultiSlotBadgeController;
class SmallStorageItemDTO;

/// One tile of the yard's storage list: a locomotive or wagon with its counts and attributes, its add buttons, and
/// the picture that a drag onto the train starts from; or, last in the list, the tile that opens the shop.
class SmallStorageItemRendererViewControllerZentile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<SmallStorageItemRendererViewControllerZentile>& c);

    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_BUY = "BUY";

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;
    /// Lets go of the picture and the attribute rows while the screen is closed.
    void deinit();

    const Ref<SmallStorageItemDTO>& entry() const { return _smallStorageItemDTOZentile; }
    const Ref<DragDropSource>& dragDropSource() const { return _dragDropSource; }

    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::Group> scMainGroup;
    Ref<ui::ICanHaveChildren> scAttributes;
    Ref<ui::ICanHaveChildren> scPreview;
    Ref<ui::IHaveText> lblItemName;
    Ref<ui::IHaveInteraction> btnAddOneBig;
    Ref<ui::IHaveInteraction> btnSwapBig;
    Ref<ui::IHaveInteraction> btnAddOneSmall;
    Ref<ui::IHaveInteraction> btnAddMax;
    Ref<ui::Button> btnBuy;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveSkin> imgItemPreview;

private:
    void show(const Ref<SmallStorageItemDTO>& entry);
    void onMouseDown();
    void onMouseUp();
    void onBtnBuy();
    void onBtnAddMaxTriggered();
    void onBtnAddOneTriggered();
    void updateItems();
    void createLocoAttributes();
    void createXpAttributes();
    void createPeopleAttributes();
    void createCargoAttributes();
    void release();

    Ref<ui::IView> _tileView;
    Weak<ICYStorageListControllerZentile> _listContext;
    Ref<DragDropSource> _dragDropSource;
    Ref<SmallStorageItemDTO> _smallStorageItemDTOZentile;
    /// The object type, id and kind of the entry shown.
    std::string _shown;
    /// An entry given before the context, shown when the context comes.
    Ref<SmallStorageItemDTO> _waiting;
    Ref<AttributeRendererFactory> _attributesFactory;
    Ref<ItemCountDisplay> _countDisplay;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
};

} // namespace duzeva::game
