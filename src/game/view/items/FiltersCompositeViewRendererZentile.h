#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::game {

class FilterDTO;
class NotificationButton;
class SelectableListControlContext;

/// One filter of a category bar: an icon button with the filter's name, a badge of its new items and a selected look.
/// A tap selects it in the list's selection context, which the bar hears. An item may bring its own picture from the
/// content, which then shows whether it is selected or not.
class FiltersCompositeViewRendererZentile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<FiltersCompositeViewRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<FilterDTO>& filter() const { return _filterDTO; }

    Ref<NotificationButton> btnIcon;

private:
    void onBtnClicked(bool selected);
    void refreshSelectedState();
    /// Lets go of the pictures that an item's own icon loaded into the button.
    void releaseIcons();

    Ref<FilterDTO> _filterDTO;
    Ref<SelectableListControlContext> _listContext;
};

} // namespace duzeva::game
