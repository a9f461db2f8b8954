#pragma once

#include "runtime/Callback.h"
#include "ui/view/IView.h"

#include <map>
#include <vector>

namespace duzeva::ui {
class ICanHaveChildren;
class IBaseControl;
class IHaveSkin;
class IHaveText;
class ToggleButton;
class UIFactory;
class Label;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class IStorageItemDTO;
class Definition;

/// A filter button with a menu of locomotive levels: all of them, then each from "Common" up. It filters nothing
/// itself; its owner hears the choice and filters its own list. Only the levels that some locomotive has are offered.
///
/// The owner's view holds the button's three looks, the menu "grpMultislotButtonsMenu" and, for k = 0, 1, ..., the
/// option "btnMultiSlotOption" + k with its three decorations, which show on the chosen option alone.
class MultiSlotDropDownFilter final : public virtual Object {
public:
    static void describe(ClassBuilder<MultiSlotDropDownFilter>& c);

    /// `onOpen` may be null.
    MultiSlotDropDownFilter(ui::IView* view, ui::UIFactory* uiFactory, const Callback<>& onOpen,
                            const Callback<int>& onChange);

    /// 0 for all levels, or the level.
    int selected() const { return _selected; }
    /// Closes the menu after a change; with `dispatch`, the owner hears of it first.
    void setSelected(int selected, bool dispatch);
    /// Hiding also goes back to all levels, without telling the owner.
    void setVisible(bool visible);

    bool isOpen() const;
    void openDropDown();
    void closeDropDown();

private:
    void updateState();
    void setUpMouseUp();
    void onMouseUp(double x, double y, bool down);
    void onButtonTriggered();

    Ref<ui::ToggleButton> btnShowMultiSlot;
    Ref<ui::IHaveSkin> imgMultiSlotButtonIcon;
    Ref<ui::IHaveText> lblMultiSlotButtonText;
    Ref<ui::IHaveSkin> imgMultiSlotButtonMouseOverIcon;
    Ref<ui::IHaveText> lblMultiSlotButtonMouseOverText;
    Ref<ui::IHaveSkin> imgMultiSlotButtonSelectedIcon;
    Ref<ui::IHaveText> lblMultiSlotButtonSelectedText;
    Ref<ui::ICanHaveChildren> grpMultislotButtonsMenu;

    Callback<> _onOpen;
    Callback<int> _onChange;
    int _selected = 0;
    std::vector<Ref<ui::ToggleButton>> _options;
    Ref<ui::UIFactory> _uiFactory;
    /// By option: its default, mouse-over and selected decorations.
    std::map<int, std::vector<Ref<ui::IBaseControl>>> _additionalComponents;
};

/// Sets the two badges of an item's tile: whether the train part belongs to a set, and the tier of a locomotive.
class SetAndMultiSlotBadgeController final : public virtual Object {
public:
    /// `imgMultiSlotBadge` may be null.
    SetAndMultiSlotBadgeController(ui::UIFactory* factory, ui::IHaveSkin* imgSetBadge, ui::IHaveSkin* imgMultiSlotBadge,
                                   bool small);

    /// A pack shows the badges of its first item; an empty one leaves them as they are.
    void updateBaseItem(const BaseItemDTO* data);
    /// A train yard's storage entry, by its locomotive or wagon.
    void updateStorageItem(const IStorageItemDTO* storageItem);
    void updateDefinition(const Definition* def);

private:
    Ref<ui::UIFactory> _factory;
    Ref<ui::IHaveSkin> _imgSetBadge;
    Ref<ui::IHaveSkin> _imgMultiSlotBadge;
    bool _small;
};

/// Fills the pack-specific part of an item card: the pack's total amount and, when the pack saves gems, how many.
class BulkAttributesController final : public virtual Object {
public:
    static void describe(ClassBuilder<BulkAttributesController>& c);

    /// On a phone both saving labels lean by this much, in degrees.
    static constexpr double PHONE_TILT = 10;

    /// The card's controls by id; any of the four may be missing.
    explicit BulkAttributesController(const ui::ComponentsMap& componentsMap);

    /// Leaves everything alone for an item that is no pack.
    void update(const BaseItemDTO* data);

private:
    Ref<ui::IBaseControl> grpSave;
    Ref<ui::IHaveText> lblBulkAmount;
    Ref<ui::Label> lblSave;
    Ref<ui::Label> lblSaveTitle;
};

} // namespace duzeva::game
