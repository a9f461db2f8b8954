/*
 * Draws one statistics item as a description, a pair of numbers and a bar. The controls are bound
 * in setView, so it has to run before setData, which uses them without null tests.
 */
#include "game/view/museum/MuseumStatisticsItemRendererControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/museum/MuseumStatistics.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MuseumStatisticsItemRendererControllerZentile::describe(
    ClassBuilder<MuseumStatisticsItemRendererControllerZentile>& c) {
    using T = MuseumStatisticsItemRendererControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::lblDescription, "lblDescription")
        .component(&T::lblProgress, "lblProgress")
        .component(&T::pbarLevelProgress, "pbarLevelProgress");
}

// The fields are filled from the component map of the view given here, so a new view needs a new
// mapping.
void MuseumStatisticsItemRendererControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void MuseumStatisticsItemRendererControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    // Data that is no statistics item leaves the controls as they were.
    const auto item = data.isObject() ? as<MuseumStatisticsItem>(data.asObject()) : nullptr;
    if (!item) {
        return;
    }
    // The text is that of the state that the row had before, as the state comes last.
    view()->updateLocalizedProperty(lblProgress.object(), "text",
                                    {Value(std::to_string(item->currentValue)), Value(std::to_string(item->maxValue))});
    pbarLevelProgress->setMax(item->maxValue);
    pbarLevelProgress->setValue(item->currentValue);
    const auto localization = StaticContext::getLocalization();
    // The key stands in for the text when there is no localization.
    lblDescription->setText(localization ? localization->getString(item->descriptionLocaKey)
                                         : item->descriptionLocaKey);
    // Both looks are set by name, so a row that was blue returns to the default when it gets
    // another item.
    view()->setCurrentState(item->isBlue ? STATE_BLUE : "default");
}

} // namespace duzeva::game
