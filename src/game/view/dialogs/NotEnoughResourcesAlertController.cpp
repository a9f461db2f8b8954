/*
 * Fills the body of an alert with its message and one list row per missing material. The alert
 * runs created(), then setData(), then init() on the content controller: the first tells the list
 * how to build rows, the last turns the alert's collection into row data and sizes the view. Each
 * row then draws itself from its map, borrowing the controller's UI factory for the icon.
 */
#include "game/view/dialogs/NotEnoughResourcesAlertController.h"

#include "game/core/StaticContext.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/AlertData.h"
#include "game/services/content/MaterialIcons.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"

#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"
#include <algorithm>

namespace duzeva::game {

namespace {

/// As the rows of "notEnoughResourcesAlertContent" stand: one every 64 units, each 56 tall, three at most.
constexpr double ROW_SPACING = 64;
constexpr double ROW_GAP = 8;
// Caps only the height that is reserved; longer collections still go to the list whole.
constexpr std::size_t MOST_ROWS_SHOWN = 3;

} // namespace

void NotEnoughResourcesAlertController::describe(ClassBuilder<NotEnoughResourcesAlertController>& c) {
    c.base<BaseViewController>()
        .view(&NotEnoughResourcesAlertController::_view, "notEnoughResourcesAlertContent")
        .component(&NotEnoughResourcesAlertController::lblText, "lblText")
        .component(&NotEnoughResourcesAlertController::listResources, "listResources");
}

void NotEnoughResourcesAlertController::created() {
    BaseViewController::created();
    // Row class and context are set here, before init() hands over the data from which rows are
    // made.
    listResources->setControlClass(&classOf<NotEnoughMaterialsDialogRenderer>());
    listResources->setRendererContext(Value(static_cast<const Object*>(this)));
}

// Runs again when the alert is shown again with this content still embedded, so it replaces text,
// rows and height rather than adding to them.
void NotEnoughResourcesAlertController::init() {
    BaseViewController::init();
    const auto alert = as<AlertData>(data());
    if (!alert) {
        return;
    }
    lblText->setText(alert->message);
    std::vector<Value> rows;
    if (const auto missing = as<IMaterialsCollection>(alert->data().get())) {
        for (const std::string& materialId : std::vector(missing->getMaterialIds())) {
            // The keys and the text form of the amount must match what the row's setData() reads.
            Value row = Value::map();
            row.set("materialId", materialId);
            row.set("amount", numberToPlainText(missing->getMaterialAmount(materialId)));
            rows.push_back(row);
        }
    }
    // The view ends under the last row, so that the alert closes up under it: the list has room for three.
    const std::size_t shown = std::min(rows.size(), MOST_ROWS_SHOWN);
    // The rows are moved away here, so their count has to be taken beforehand.
    listResources->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    // The last row has no gap after it: two rows give 64 * 2 - 8 = 120, five count as three and
    // give 184. No rows give 0, not -8.
    const double rowsHeight = shown == 0 ? 0 : ROW_SPACING * static_cast<double>(shown) - ROW_GAP;
    // AlertController::fitWindow() reads this height after init() to size the window.
    view()->setHeight(listResources->y() + rowsHeight);
}

void NotEnoughMaterialsDialogRenderer::describe(ClassBuilder<NotEnoughMaterialsDialogRenderer>& c) {
    c.base<ui::BaseListController>()
        .component(&NotEnoughMaterialsDialogRenderer::imgMaterial1, "imgMaterial1")
        .component(&NotEnoughMaterialsDialogRenderer::lblMaterial1, "lblMaterial1");
}

// The delegate is held weakly, so a row does not keep its controller alive.
void NotEnoughMaterialsDialogRenderer::setContext(const Value& context) {
    BaseListController::setContext(context);
    _delegate = as<IViewControllerDelegate>(context.asObject());
}

// Fills the icon and label fields; until both are set, setData() leaves the row as it is.
void NotEnoughMaterialsDialogRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void NotEnoughMaterialsDialogRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    if (!data.isMap() || !imgMaterial1 || !lblMaterial1) {
        return;
    }
    const Ref<IViewControllerDelegate> delegate = _delegate.get();
    // Without a delegate the icon is skipped, but the amount is still written.
    if (delegate) {
        const std::string materialId = data["materialId"].asText();
        if (const auto content = StaticContext::getContentResourceService()) {
            content->resourcesContext()->loadMaterialIcon(imgMaterial1, delegate->uiFactory(), materialId, true);
        } else {
            // Before the shared content has loaded, the package's own icons still serve.
            imgMaterial1->setSkin(delegate->uiFactory()->getTexture(MaterialIcons::getTextureId(materialId, true)));
        }
    }
    lblMaterial1->setText(data["amount"].asText());
}

} // namespace duzeva::game
