#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class Group;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class GiftRendererAttributes;
class SelectableListRendererContext;
class ISendGiftsRendererDelegate;

/// One tile of the gifts that can be sent: the gift's picture with its count or its numbers, or a lock with the level
/// that opens it, and the mark of the one selected tile. It shows a gift of the day or the gift of the box that is
/// being passed on.
///
/// The mark shows exactly on the tile whose index the list's context selects, never on a locked one, and a tap on a
/// locked tile changes nothing.
class GiftsSendRendererControllerZentile final : public ui::BaseListController {
public:
    static constexpr const char* LOCKED_STATE = "LOCKED";
    static constexpr const char* ATTRIBUTES_STATE = "ATTRIBUTES";

    static void describe(ClassBuilder<GiftsSendRendererControllerZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    bool selected() const;
    bool isLocked() const;
    /// A tap: selects this tile, unless it is selected already or locked.
    void onBtnTriggered();

    Ref<ui::IHaveInteraction> btnSelect;
    Ref<ui::IBaseControl> scSelected;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IBaseControl> scBottom;
    Ref<ui::IHaveText> lblGiftCount;
    Ref<ui::IHaveText> lblLevelMsg;
    Ref<ui::Group> scAttributes;

private:
    static void display(ui::IBaseControl* control, bool show);
    void setSelected(bool selected);
    void onChange();
    void updateSelection();
    void deinit();
    ISendGiftsRendererDelegate* sendController() const;

    Weak<SelectableListRendererContext> _listContext;
    Ref<GiftRendererAttributes> _attributes;
};

} // namespace duzeva::game
