#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class SelectableListControlContext;

/// One language of the settings' language list. A tap selects it in the list's shared context, which the settings
/// screen hears.
class SettingsLanguageItemController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<SettingsLanguageItemController>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    Ref<ui::IHaveInteraction> btnLanguage;

private:
    void onBtnLanguageTriggered();

    Weak<SelectableListControlContext> _listContext;
};

} // namespace duzeva::game
