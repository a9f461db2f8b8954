#pragma once

#include "ui/view/IView.h"

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

// Arrow buttons that page or scroll a list, and follow its position. They own neither the list nor the buttons.

/// A "previous" and a "next" arrow, each a container that shows only while the list can move that way, and a button
/// that turns one page. It does not follow changes of the list's length: the owner calls `update` after those.
class ListArrowsController final : public virtual Object {
public:
    /// A container may be its own button.
    ListArrowsController(ui::ListControl* list, ui::IBaseControl* previousContainer,
                         ui::IHaveInteraction* previousButton, ui::IBaseControl* nextContainer,
                         ui::IHaveInteraction* nextButton);

    void update() { onScrollChanged(); }

private:
    void onScrollChanged();
    void onPreviousTrigger();
    void onNextTrigger();

    Ref<ui::ListControl> _list;
    Ref<ui::IBaseControl> _previousContainer;
    Ref<ui::IHaveInteraction> _previousButton;
    Ref<ui::IBaseControl> _nextContainer;
    Ref<ui::IHaveInteraction> _nextButton;
};

/// The arrows of a screen's main list, above, and of its sub list, below, from the view's controls
/// "scTopLeftArrow", "btnTopLeftArrow", "scTopRightArrow", "btnTopRightArrow" and the four "Bottom" ones. A pair is
/// made only when its left button is there.
class ArrowsController final : public virtual Object {
public:
    static void describe(ClassBuilder<ArrowsController>& c);

    /// Either list may be null when the view has no arrows for it.
    ArrowsController(const ui::ComponentsMap& componentsMap, ui::ListControl* listMain, ui::ListControl* listSub);

    void update();

private:
    Ref<ui::IBaseControl> scTopLeftArrow;
    Ref<ui::IHaveInteraction> btnTopLeftArrow;
    Ref<ui::IBaseControl> scTopRightArrow;
    Ref<ui::IHaveInteraction> btnTopRightArrow;
    Ref<ui::IBaseControl> scBottomLeftArrow;
    Ref<ui::IHaveInteraction> btnBottomLeftArrow;
    Ref<ui::IBaseControl> scBottomRightArrow;
    Ref<ui::IHaveInteraction> btnBottomRightArrow;
    Ref<ListArrowsController> _listTopArrowController;
    Ref<ListArrowsController> _listBottomArrowController;
};

/// Next, previous, end and begin buttons that stay in sight and are disabled at the list's edges.
class ListControlArrows final : public virtual Object {
public:
    ListControlArrows(ui::ListControl* list, ui::IHaveInteraction* btnNext, ui::IHaveInteraction* btnPrev,
                      ui::IHaveInteraction* btnEnd, ui::IHaveInteraction* btnBegin);

    /// Shows or hides all four; they go on following the list meanwhile.
    void setVisible(bool visible);
    bool visible() const { return _visible; }
    /// Lets go of the list and the buttons.
    void dispose();

private:
    void onMoved();
    void onBegin();
    void onEnd();
    void onPrev();
    void onNext();

    Ref<ui::ListControl> _list;
    Ref<ui::IHaveInteraction> _btnNext, _btnPrev, _btnEnd, _btnBegin;
    bool _visible = true;
};

/// Two buttons that scroll a list by one item, at once. Any of the three may be null.
class ListControlSliderArrows final : public virtual Object {
public:
    ListControlSliderArrows(ui::ListControl* list, ui::IHaveInteraction* btnPrev, ui::IHaveInteraction* btnNext);

    void dispose();

private:
    void onNext();
    void onPrev();

    Ref<ui::ListControl> _list;
    Ref<ui::IHaveInteraction> _btnNext, _btnPrev;
};

} // namespace duzeva::game
