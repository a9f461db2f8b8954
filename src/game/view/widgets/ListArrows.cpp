/*
 * Connects arrow buttons to lists in three styles: arrows that vanish at the ends, buttons that
 * are disabled there, and arrows that step by item and keep their look. Clicks only ask the list
 * to move. In the first two styles the buttons are then refreshed from the list's own signals, so
 * they also follow scrolling that did not start with a click. `ArrowsController` applies the first
 * style to as many as two lists of one view.
 */
#include "game/view/widgets/ListArrows.h"

#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

// The list, both containers and both buttons are required, as they are used here without a check.
ListArrowsController::ListArrowsController(ui::ListControl* list, ui::IBaseControl* previousContainer,
                                           ui::IHaveInteraction* previousButton, ui::IBaseControl* nextContainer,
                                           ui::IHaveInteraction* nextButton)
    : _list(list),
      _previousContainer(previousContainer),
      _previousButton(previousButton),
      _nextContainer(nextContainer),
      _nextButton(nextButton) {
    _list->onPageChanged().add(bound(this, &ListArrowsController::onScrollChanged));
    _list->onScrollPositionChanged().add(bound(this, &ListArrowsController::onScrollChanged));
    _previousContainer->setVisible(false);
    _nextContainer->setVisible(false);
    _previousButton->onTriggered().add(bound(this, &ListArrowsController::onPreviousTrigger));
    _nextButton->onTriggered().add(bound(this, &ListArrowsController::onNextTrigger));
    // The signals report only changes, so the starting state has to be set by hand.
    onScrollChanged();
}

// With a maximum of 300, position 0 shows only the next arrow, 120 shows both and 300 only the
// previous one. A list that cannot scroll, with a maximum of 0, shows neither.
void ListArrowsController::onScrollChanged() {
    _previousContainer->setVisible(_list->scrollPosition() > 0);
    _nextContainer->setVisible(_list->scrollPosition() < _list->maxScrollPosition());
}

void ListArrowsController::onPreviousTrigger() {
    _list->setPage(_list->page() - 1);
}

void ListArrowsController::onNextTrigger() {
    _list->setPage(_list->page() + 1);
}

// The names appear twice: once to tie each field to its control, and once to list the controls
// that a view may lack. A new arrow belongs in both places.
void ArrowsController::describe(ClassBuilder<ArrowsController>& c) {
    c.component(&ArrowsController::scTopLeftArrow, "scTopLeftArrow")
        .component(&ArrowsController::btnTopLeftArrow, "btnTopLeftArrow")
        .component(&ArrowsController::scTopRightArrow, "scTopRightArrow")
        .component(&ArrowsController::btnTopRightArrow, "btnTopRightArrow")
        .component(&ArrowsController::scBottomLeftArrow, "scBottomLeftArrow")
        .component(&ArrowsController::btnBottomLeftArrow, "btnBottomLeftArrow")
        .component(&ArrowsController::scBottomRightArrow, "scBottomRightArrow")
        .component(&ArrowsController::btnBottomRightArrow, "btnBottomRightArrow")
        .extension(
            OptionalControls{{"scTopLeftArrow", "btnTopLeftArrow", "scTopRightArrow", "btnTopRightArrow",
                              "scBottomLeftArrow", "btnBottomLeftArrow", "scBottomRightArrow", "btnBottomRightArrow"}});
}

ArrowsController::ArrowsController(const ui::ComponentsMap& componentsMap, ui::ListControl* listMain,
                                   ui::ListControl* listSub) {
    // Fills the fields by name, and has to come before the tests below, which read them.
    ui::ViewFactory::mapComponents(this, componentsMap);
    // The left button stands for its whole group: a view that has it must have the other three
    // controls too. The main list is used only in this case, and the sub list only with the bottom
    // group.
    if (btnTopLeftArrow) {
        _listTopArrowController =
            make<ListArrowsController>(listMain, scTopLeftArrow, btnTopLeftArrow, scTopRightArrow, btnTopRightArrow);
    }
    if (btnBottomLeftArrow) {
        _listBottomArrowController = make<ListArrowsController>(listSub, scBottomLeftArrow, btnBottomLeftArrow,
                                                                scBottomRightArrow, btnBottomRightArrow);
    }
}

// Passes the refresh on to the groups that the view turned out to have.
void ArrowsController::update() {
    if (_listTopArrowController) {
        _listTopArrowController->update();
    }
    if (_listBottomArrowController) {
        _listBottomArrowController->update();
    }
}

// The order is next, previous, end, begin, while `ListControlSliderArrows` takes previous first.
// All have the same type, so the compiler does not notice a swap.
ListControlArrows::ListControlArrows(ui::ListControl* list, ui::IHaveInteraction* btnNext,
                                     ui::IHaveInteraction* btnPrev, ui::IHaveInteraction* btnEnd,
                                     ui::IHaveInteraction* btnBegin)
    : _list(list), _btnNext(btnNext), _btnPrev(btnPrev), _btnEnd(btnEnd), _btnBegin(btnBegin) {
    _list->onScrollPositionChanged().add(bound(this, &ListControlArrows::onMoved));
    // Adding or removing content can move the end while the position stays, which changes whether
    // the list is at its end.
    _list->onMaxScrollPositionChanged().add(bound(this, &ListControlArrows::onMoved));
    _btnNext->onTriggered().add(bound(this, &ListControlArrows::onNext));
    _btnPrev->onTriggered().add(bound(this, &ListControlArrows::onPrev));
    _btnEnd->onTriggered().add(bound(this, &ListControlArrows::onEnd));
    _btnBegin->onTriggered().add(bound(this, &ListControlArrows::onBegin));
    onMoved();
}

// In a list that fits, position and maximum are both 0, so it is at both ends and all four buttons
// are disabled.
void ListControlArrows::onMoved() {
    const bool atBegin = _list->scrollPosition() == 0;
    _btnPrev->setEnabled(!atBegin);
    _btnBegin->setEnabled(!atBegin);
    const bool atEnd = _list->scrollPosition() == _list->maxScrollPosition();
    _btnNext->setEnabled(!atEnd);
    _btnEnd->setEnabled(!atEnd);
}

void ListControlArrows::onBegin() {
    _list->setPage(0);
}

void ListControlArrows::onEnd() {
    _list->setPage(_list->lastPage());
}

void ListControlArrows::onPrev() {
    _list->setPage(_list->page() - 1);
}

void ListControlArrows::onNext() {
    _list->setPage(_list->page() + 1);
}

// Needs the buttons, so it must not be called after `dispose`, which lets go of them.
void ListControlArrows::setVisible(bool visible) {
    for (ui::IHaveInteraction* button : {_btnNext.get(), _btnPrev.get(), _btnEnd.get(), _btnBegin.get()}) {
        button->setVisible(visible);
    }
    _visible = visible;
}

// Each part is tested and then set to null, so a second call does nothing. Handlers are removed
// with the same object and method that they were added with.
void ListControlArrows::dispose() {
    if (_list) {
        _list->onScrollPositionChanged().remove(bound(this, &ListControlArrows::onMoved));
        _list->onMaxScrollPositionChanged().remove(bound(this, &ListControlArrows::onMoved));
        _list = nullptr;
    }
    // The four buttons are set and released together, so testing one is enough.
    if (_btnNext) {
        _btnNext->onTriggered().remove(bound(this, &ListControlArrows::onNext));
        _btnPrev->onTriggered().remove(bound(this, &ListControlArrows::onPrev));
        _btnEnd->onTriggered().remove(bound(this, &ListControlArrows::onEnd));
        _btnBegin->onTriggered().remove(bound(this, &ListControlArrows::onBegin));
    }
    _btnNext = _btnPrev = _btnEnd = _btnBegin = nullptr;
}

ListControlSliderArrows::ListControlSliderArrows(ui::ListControl* list, ui::IHaveInteraction* btnPrev,
                                                 ui::IHaveInteraction* btnNext)
    : _list(list) {
    // Without a list the buttons are not even stored, so no click can reach the handlers, which
    // use the list unchecked. With one, either button may be missing.
    if (!_list) {
        return;
    }
    _btnNext = btnNext;
    _btnPrev = btnPrev;
    if (_btnNext) {
        _btnNext->onTriggered().add(bound(this, &ListControlSliderArrows::onNext));
    }
    if (_btnPrev) {
        _btnPrev->onTriggered().add(bound(this, &ListControlSliderArrows::onPrev));
    }
}

// Moves by one item, where the other two styles turn a whole page.
void ListControlSliderArrows::onNext() {
    _list->scrollToNextItem();
}

void ListControlSliderArrows::onPrev() {
    _list->scrollToPreviousItem();
}

// The handlers come off before the list is released, so no later click finds it null. Safe to
// repeat, since the buttons are null by then.
void ListControlSliderArrows::dispose() {
    if (_btnNext) {
        _btnNext->onTriggered().remove(bound(this, &ListControlSliderArrows::onNext));
    }
    if (_btnPrev) {
        _btnPrev->onTriggered().remove(bound(this, &ListControlSliderArrows::onPrev));
    }
    _list = nullptr;
    _btnNext = _btnPrev = nullptr;
}

} // namespace duzeva::game
