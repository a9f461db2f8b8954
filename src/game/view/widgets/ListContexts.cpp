/*
 * Stores selected indexes, announces accepted writes through signals, and looks the selected item
 * up only when asked. The single-selection contexts share one lookup, which reads the data that
 * the list has at that moment, so the answer can change while the index stays the same. The
 * setters store before they dispatch, so that a listener reads the new selection.
 */
#include "game/view/widgets/ListContexts.h"

#include "ui/list/ListControl.h"
#include "ui/view/UIFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// The index goes to the provider unchecked, -1 included.
Value itemAt(const ui::ListControl* list, int index) {
    if (list == nullptr || !list->dataProvider()) {
        return {};
    }
    return list->dataProvider()->getItemAt(index);
}

} // namespace

SelectableListRendererContext::SelectableListRendererContext(Object* rendererContext, ui::ListControl* listControl)
    : ListRendererContext(rendererContext), _listControl(listControl) {}

void SelectableListRendererContext::setSelectedIndex(int index) {
    _selectedIndex = index;
    onSelected().dispatch();
}

Value SelectableListRendererContext::selectedItem() const {
    // The list is held weakly, so a strong reference keeps it for the length of the call.
    const Ref<ui::ListControl> list = _listControl.get();
    return itemAt(list, _selectedIndex);
}

SelectableListControlContext::SelectableListControlContext(ui::ListControl* listControl, ui::UIFactory* uiFactory)
    : _listControl(listControl), _uiFactory(uiFactory) {}

void SelectableListControlContext::setSelectedIndex(int value, bool silent) {
    if (!_isSelectable) {
        return;
    }
    _selectedIndex = value;
    if (silent) {
        _signalOnRefresh.dispatch();
    } else {
        _signalOnChange.dispatch();
    }
}

Value SelectableListControlContext::selectedItem() const {
    const Ref<ui::ListControl> list = _listControl.get();
    return itemAt(list, _selectedIndex);
}

void MultiSelectableListControlContext::setSelectedIndexes(std::vector<int> indexes) {
    _selectedIndexes = std::move(indexes);
    _signalOnChange.dispatch();
}

void MultiSelectableListControlContext::selectIndex(int index) {
    // Keeps the indexes free of duplicates; setSelectedIndexes, in contrast, takes its vector as
    // given.
    if (std::ranges::find(_selectedIndexes, index) != _selectedIndexes.end()) {
        return;
    }
    _selectedIndexes.push_back(index);
    _signalOnChange.dispatch();
}

void MultiSelectableListControlContext::deselectIndex(int index) {
    // std::erase returns how many entries it removed, so 0 means that the index was not selected.
    if (std::erase(_selectedIndexes, index) > 0) {
        _signalOnChange.dispatch();
    }
}

} // namespace duzeva::game
