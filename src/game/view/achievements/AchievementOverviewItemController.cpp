/*
 * Fills one line of the list from an AchievementOverviewItem. Drawing needs both the item, for the
 * content, and the delegate, whose UI factory supplies the icon; setData and setContext may come
 * in either order, and whichever comes second draws. The view has to be set before both, because
 * draw uses the mapped controls without checking them.
 */
#include "game/view/achievements/AchievementOverviewItemController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/achievements/AchievementOverviewModel.h"
#include "game/view/achievements/IAchievementsDelegate.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void AchievementOverviewItemController::describe(ClassBuilder<AchievementOverviewItemController>& c) {
    using T = AchievementOverviewItemController;
    c.base<ui::BaseListController>()
        .component(&T::imgIcon, "imgIcon")
        .component(&T::lblDescription, "lblDescription")
        .component(&T::lblProgress, "lblProgress")
        .component(&T::pbarLevelProgress, "pbarLevelProgress");
}

void AchievementOverviewItemController::setContext(const Value& context) {
    BaseListController::setContext(context);
    // A null context drops the delegate; an item already held is then drawn without its icon.
    _listDelegate = context.isNull() ? nullptr : cast<IAchievementsDelegate>(context.asObject());
    // The list may hand over an item before its context.
    if (_dto) {
        draw();
    }
}

void AchievementOverviewItemController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void AchievementOverviewItemController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto item = data.isObject() ? as<AchievementOverviewItem>(data.asObject()) : nullptr;
    if (!item) {
        imgIcon->setSkin(nullptr);
        return;
    }
    _dto = item;
    // Without a delegate the item just waits in _dto until setContext draws it.
    if (_listDelegate.get()) {
        draw();
    }
}

void AchievementOverviewItemController::draw() {
    const AchievementOverviewItem& item = *_dto;
    const auto delegate = _listDelegate.get();
    imgIcon->setSkin(delegate && delegate->uiFactory() ? delegate->uiFactory()->getTexture(item.icon) : nullptr);
    const auto localization = StaticContext::getLocalization();
    // Without a localization the key itself is shown.
    lblDescription->setText(localization ? localization->getString(item.descriptionLocaKey) : item.descriptionLocaKey);
    // The text is that of the state that the line had before, as the state comes last.
    view()->updateLocalizedProperty(lblProgress.object(), "text",
                                    {Value(core::NumberFormatUtil::toInteger(item.currentValue)),
                                     Value(core::NumberFormatUtil::toInteger(item.maxValue))});
    pbarLevelProgress->setMin(0);
    // The range is set before the value, so the value is measured against this item's maximum and
    // not that of the item shown before.
    pbarLevelProgress->setMax(item.maxValue);
    pbarLevelProgress->setValue(item.currentValue);
    // Blue wins over finished, so a blue line keeps its look even when everything is done.
    if (item.isBlue) {
        view()->setCurrentState(STATE_BLUE);
    } else {
        // 4 of 5 gives the default state and 5 of 5 the finished one; 0 of 0 counts as finished
        // too, since 0 is not less than 0.
        view()->setCurrentState(item.currentValue < item.maxValue ? "default" : STATE_FINISHED);
    }
}

void AchievementOverviewItemController::destroy() {
    // The icon may be missing if the line is destroyed before it got a view.
    if (imgIcon) {
        imgIcon->setSkin(nullptr);
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
