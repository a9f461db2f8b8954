#pragma once

#include "core/signals/Signal.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::ui {
class ListControl;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

// The renderer contexts through which a list's owner and its rows share the selection. The owner makes one, listens
// to it and sets it as the list's renderer context; each row keeps it, redraws on its signals and selects itself when
// tapped. An index is a position in the list's data, and -1 means none. Nothing checks an index against the data:
// the owner resets the selection when it gives the list other data.

/// Hands an owner through to the rows, with a change signal; it keeps no selection.
class ListRendererContext : public virtual Object {
public:
    explicit ListRendererContext(Object* rendererContext) : _rendererContext(rendererContext) {}

    core::Signal0& onSelected() { return _signalOnChange; }
    Object* rendererContext() const { return _rendererContext.get(); }

private:
    Weak<Object> _rendererContext;
    core::Signal0 _signalOnChange;
};

/// One selected row. Every write of the index is announced, also one that changes nothing.
class SelectableListRendererContext final : public ListRendererContext {
public:
    SelectableListRendererContext(Object* rendererContext, ui::ListControl* listControl);

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    /// Null without data, and for an index outside it.
    Value selectedItem() const;

private:
    Weak<ui::ListControl> _listControl;
    int _selectedIndex = -1;
};

/// One selected row, with a switch that turns selecting off, and a silent change that only the rows hear.
class SelectableListControlContext final : public virtual Object {
public:
    SelectableListControlContext(ui::ListControl* listControl, ui::UIFactory* uiFactory);

    /// A selection by the player or the owner.
    core::Signal0& onSelected() { return _signalOnChange; }
    /// A silent one, for the rows alone.
    core::Signal0& onRefresh() { return _signalOnRefresh; }

    /// Ignored while selecting is off. Otherwise announced on exactly one of the two signals.
    void setSelectedIndex(int value, bool silent = false);
    int selectedIndex() const { return _selectedIndex; }
    Value selectedItem() const;

    ui::UIFactory* uiFactory() const { return _uiFactory; }
    bool isSelectable() const { return _isSelectable; }
    void setSelectable(bool value) { _isSelectable = value; }
    /// Whatever the owner wants the rows to have.
    const Value& userData() const { return _userData; }
    void setUserData(const Value& value) { _userData = value; }

private:
    Weak<ui::ListControl> _listControl;
    bool _isSelectable = true;
    int _selectedIndex = -1;
    core::Signal0 _signalOnChange;
    core::Signal0 _signalOnRefresh;
    Ref<ui::UIFactory> _uiFactory;
    Value _userData;
};

/// Any number of selected rows, in the order in which they were selected.
class MultiSelectableListControlContext final : public virtual Object {
public:
    explicit MultiSelectableListControlContext(Object* rendererContext) : _rendererContext(rendererContext) {}

    core::Signal0& onSelected() { return _signalOnChange; }
    Object* rendererContext() const { return _rendererContext.get(); }

    const std::vector<int>& selectedIndexes() const { return _selectedIndexes; }
    /// Announced, even when the selection stays the same.
    void setSelectedIndexes(std::vector<int> indexes);
    /// Each is announced only when it changes the selection.
    void selectIndex(int index);
    void deselectIndex(int index);

private:
    Weak<Object> _rendererContext;
    std::vector<int> _selectedIndexes;
    core::Signal0 _signalOnChange;
};

} // namespace duzeva::game
