#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class IBaseControl;
class ComponentsMap;
class ICanBeSelected;
class ListProvider;
class TextInput;
class TextInputWrapper;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// Turns typing in a filter bar's search field into one signal per settled text: once the text has stood for half a
/// second, and neither empty, nor the prompt, nor the text signalled last. The sort toggle signals at once. The screen
/// behind the bar then reads the text and the order and does its own matching.
class SearchFieldController : public virtual Object {
public:
    static constexpr int CHANGE_DELAY_MS = 500;

    /// The settled text: none while the field is empty or shows its prompt.
    std::optional<std::string> text() const;
    /// Whether the results are wanted from the highest level down.
    bool descending() const;
    /// Forgets the text signalled last, and empties the field.
    virtual void clearText();
    core::Signal0& onChange() { return _onChange; }
    /// Takes the native field off the screen for good and stops the wait; last.
    void dispose();

protected:
    /// Listens to the field's edits and the toggle's selection; either may be null.
    void listen(Ref<ui::TextInputWrapper> wrapper, Ref<ui::ICanBeSelected> btnSort);
    /// Whether a text may be signalled now, besides being settled.
    virtual bool accepting() const { return true; }
    void cancelTimer();

    Ref<ui::TextInputWrapper> _tiSearchWrapper;
    Ref<ui::ICanBeSelected> _btnSort;
    std::string _promptText;

private:
    void onTextInputChange();
    void dispatchChangeEventAfter();
    void onSortChange(bool selected);

    std::string _lastText;
    int _timerId = -1;
    core::Signal0 _onChange;
};

/// The search field of the phone's filter bar, over the field and toggle that the bar gives it.
class SearchViewController2Zentile final : public SearchFieldController {
public:
    SearchViewController2Zentile(Ref<ui::TextInputWrapper> tiSearchWrapper, Ref<ui::ICanBeSelected> btnSort);
};

/// The search panel of the tablet's filter bar, which it opens and closes itself. Nothing is signalled while the panel
/// is closed.
class SearchViewControllerZentile final : public SearchFieldController {
public:
    SearchViewControllerZentile(const ui::ComponentsMap& componentsMap, ui::UIFactory* uiFactory);

    bool isShowed() const;
    /// Opens the panel with the field focused, or closes it and forgets the text.
    void showView(bool value, const Ref<ui::ListProvider>& searchFilterData);
    void close();
    void clearText() override;
    /// While blocked, the native field stays hidden.
    void isblocked(bool blocked);

private:
    bool accepting() const override { return isShowed(); }

    Ref<ui::IBaseControl> scSearchOpened;
    Ref<ui::TextInput> tiSearch;
    Ref<ui::IBaseControl> _tiParent;
};

} // namespace duzeva::game
