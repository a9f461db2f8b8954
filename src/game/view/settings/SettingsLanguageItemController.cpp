/*
 * Shows one language on a button and turns a tap into a selection in the context that the rows
 * share. The tap hands over the row's index, not its language, so a listener of the context reads
 * the item back from the list.
 */
#include "game/view/settings/SettingsLanguageItemController.h"

#include "game/model/settings/GameSettingsService.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void SettingsLanguageItemController::describe(ClassBuilder<SettingsLanguageItemController>& c) {
    c.base<ui::BaseListController>().component(&SettingsLanguageItemController::btnLanguage, "btnLanguage");
}

void SettingsLanguageItemController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    if (btnLanguage) {
        btnLanguage->onTriggered().add(bound(this, &SettingsLanguageItemController::onBtnLanguageTriggered));
    }
}

void SettingsLanguageItemController::setContext(const Value& context) {
    BaseListController::setContext(context);
    _listContext = as<SelectableListControlContext>(context.asObject());
}

void SettingsLanguageItemController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto language = as<GameLanguageVO>(data.asObject());
    // The label is written through the view's localized property, so it needs the view as well as
    // the button.
    if (language && btnLanguage && view()) {
        view()->updateLocalizedProperty(btnLanguage, "text", {Value(language->label)});
    }
}

void SettingsLanguageItemController::onBtnLanguageTriggered() {
    if (const auto context = _listContext.get()) {
        context->setSelectedIndex(index());
    }
}

void SettingsLanguageItemController::destroy() {
    if (btnLanguage) {
        // Takes off the handler that setView added, before the base takes the row down.
        btnLanguage->onTriggered().remove(bound(this, &SettingsLanguageItemController::onBtnLanguageTriggered));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
