#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

/// What an alert shows in place of its message when the player lacks materials: the message, and a row for each
/// missing material with its icon and the amount. The alert's attached data is the `IMaterialsCollection` of what
/// is missing.
///
///     auto alert = AlertData::createWarning(message, title);
///     alert->setContentController(make<NotEnoughResourcesAlertController>())->setData(missing);
///     guiService->showNewDialog(DialogId::ALERT, alert);
///
/// An alert that carries a materials collection and no content of its own is given one of these by the alert itself,
/// which is how the commands show what is missing.
class NotEnoughResourcesAlertController final : public BaseViewController, public IAlertContentController {
public:
    static void describe(ClassBuilder<NotEnoughResourcesAlertController>& c);

    void created() override;
    void init() override;

private:
    Ref<ui::IHaveText> lblText;
    Ref<ui::ListControl> listResources;
};

/// One row of the missing materials: `{"materialId": "1", "amount": "120"}`.
class NotEnoughMaterialsDialogRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<NotEnoughMaterialsDialogRenderer>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;

private:
    Weak<IViewControllerDelegate> _delegate;
    Ref<ui::IHaveSkin> imgMaterial1;
    Ref<ui::IHaveText> lblMaterial1;
};

} // namespace duzeva::game
