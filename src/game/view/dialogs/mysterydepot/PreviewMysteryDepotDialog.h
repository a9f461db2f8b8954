#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributesController;
class IViewControllerDelegate;
class ListControlArrows;

/// Lets the player look into a mystery depot before buying it: its name, and a paged list of all that it may give,
/// each with its rarity. It only ever answers "close".
class PreviewMysteryDepotDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<PreviewMysteryDepotDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

private:
    void onBtnClose();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::ListControl> listMysteryDepotCrates;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ListControlArrows> _arrows;
};

/// One possible or won reward of a mystery depot in a list: name, era, picture, rarity and attribute rows. The list's
/// context is the dialog, whose factory makes the rows; it must come before the first item.
class PreviewMysteryDepotRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<PreviewMysteryDepotRenderer>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;
    /// Lets go of the picture and the rows; the dialog tells it as it closes.
    void deinit();

private:
    Ref<ui::ICanHaveChildren> lgAttributes;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblCaptionProfit;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblChance;
    Ref<ui::IHaveSkin> imgRibbon;

    Ref<AttributesController> _itemAttributesController;
    Weak<IViewControllerDelegate> _listContext;
    /// The rows' width: the card's inside, whatever width each kind of row is drawn at.
    double _attributesWidth = 0;
};

} // namespace duzeva::game
