/*
 * Draws a gift that can be sent, with its picture and its count, its attributes or the level it
 * needs, and keeps the selected mark in step with the list context. A tap only moves the context's
 * selected index; the context's signal then leads to onChange, where a row that has just become
 * selected tells the send controller. setView has to come before setContext, which hands on the
 * mapped scAttributes, and setContext before setData, which draws nothing without a controller.
 */
#include "game/view/gifts/send/GiftsSendRendererControllerZentile.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/GiftDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/view/gifts/GiftBoxDefinition.h"
#include "game/view/gifts/GiftRendererAttributes.h"
#include "game/view/gifts/send/ISendGiftsRendererDelegate.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

constexpr const char* DEFAULT_STATE = "default";

} // namespace

void GiftsSendRendererControllerZentile::describe(ClassBuilder<GiftsSendRendererControllerZentile>& c) {
    using T = GiftsSendRendererControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::btnSelect, "btnSelect")
        .component(&T::scSelected, "scSelected")
        .component(&T::imgItem, "imgItem")
        .component(&T::scBottom, "scBottom")
        .component(&T::lblGiftCount, "lblGiftCount")
        .component(&T::lblLevelMsg, "lblLevelMsg")
        .component(&T::scAttributes, "scAttributes");
}

void GiftsSendRendererControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnSelect->onTriggered().add(bound(this, &GiftsSendRendererControllerZentile::onBtnTriggered));
    scSelected->setVisible(false);
}

void GiftsSendRendererControllerZentile::setContext(const Value& context) {
    const auto listContext = as<SelectableListRendererContext>(context.asObject());
    // The same context coming again must not add the handlers a second time or build another
    // _attributes.
    if (!listContext || listContext.get() == _listContext.get()) {
        return;
    }
    BaseListController::setContext(context);
    _listContext = listContext;
    listContext->onSelected().add(bound(this, &GiftsSendRendererControllerZentile::onChange));
    if (ISendGiftsRendererDelegate* controller = sendController()) {
        controller->onDeinitedSignal().add(bound(this, &GiftsSendRendererControllerZentile::deinit));
        _attributes = make<GiftRendererAttributes>(controller->uiFactory(), scAttributes.get());
    }
}

ISendGiftsRendererDelegate* GiftsSendRendererControllerZentile::sendController() const {
    const auto context = _listContext.get();
    return context ? as<ISendGiftsRendererDelegate>(context->rendererContext()).get() : nullptr;
}

void GiftsSendRendererControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    ISendGiftsRendererDelegate* controller = sendController();
    std::string type;
    std::string id;
    int count = 0;
    // Both kinds of data come down to the same type, id and count, and the rest of the method no
    // longer cares which it was. Anything else leaves the row as it is.
    if (const auto gift = as<GiftDefinition>(data.asObject())) {
        type = gift->objectDefinitionType();
        id = gift->objectDefinitionId();
        count = gift->amount();
    } else if (const auto received = as<GiftVO>(data.asObject())) {
        type = received->objectDefinitionType();
        id = received->objectDefinitionId();
        count = received->giftCount();
    } else {
        return;
    }
    if (!controller) {
        return;
    }
    IDefinitionsDatabase* definitions = controller->definitionDatabase();
    const Ref<Definition> definition =
        definitions && definitions->getDefinitions(type) ? definitions->getDefinition(type, id) : nullptr;
    if (!definition) {
        // Without a definition there is nothing to load, so the picture of the gift shown before
        // has to be dropped.
        releaseSkinOf(imgItem);
    } else if (IResourcesContext* resources = contentResources()) {
        resources->loadSkinThumb(imgItem, definition.get());
    }
    const auto item = make<GiftBoxDefinition>(definition);
    display(scBottom, !item->hasAttributes());
    display(scAttributes, item->hasAttributes());
    // A gift whose object the definitions lack shows its count and is never locked.
    if (definition && controller->playerModel() && GiftsModel::isLocked(*definition, *controller->playerModel())) {
        // The lock is tested before the attributes, so a locked gift that has attributes shows the
        // level message instead. The level is read from materials only; another kind of locked
        // object gives 0.
        view()->setCurrentState(LOCKED_STATE);
        const auto material = as<MaterialDefinition>(definition);
        view()->updateLocalizedProperty(lblLevelMsg, "text", {Value(material ? material->level() : 0)});
    } else if (item->hasAttributes()) {
        view()->setCurrentState(ATTRIBUTES_STATE);
        if (_attributes) {
            _attributes->setAttributes(*item);
        }
    } else {
        view()->setCurrentState(DEFAULT_STATE);
        lblGiftCount->setText(core::NumberFormatUtil::toInteger(count));
    }
    // This comes last because setSelected reads the lock from the view's state, which is set for
    // this gift only by the branches above.
    updateSelection();
}

bool GiftsSendRendererControllerZentile::isLocked() const {
    return view() && view()->currentState() == LOCKED_STATE;
}

bool GiftsSendRendererControllerZentile::selected() const {
    return scSelected->visible();
}

void GiftsSendRendererControllerZentile::setSelected(bool selected) {
    // A locked row does not show the mark even when the context holds its index. selected() reads
    // the mark back, so onChange does not report a locked gift either.
    scSelected->setVisible(selected && !isLocked());
}

void GiftsSendRendererControllerZentile::onBtnTriggered() {
    const auto context = _listContext.get();
    if (!context || context->selectedIndex() == index() || isLocked()) {
        return;
    }
    context->setSelectedIndex(index());
}

void GiftsSendRendererControllerZentile::onChange() {
    // Read before the update to catch the step from unmarked to marked. If the selected index goes
    // from 2 to 5, row 5 turns from false to true and calls onSelectGift, while row 2 turns the
    // other way and stays silent.
    const bool wasSelected = selected();
    updateSelection();
    const auto context = _listContext.get();
    if (!wasSelected && selected() && context && context->selectedIndex() == index()) {
        if (ISendGiftsRendererDelegate* controller = sendController()) {
            controller->onSelectGift(true);
        }
    }
}

void GiftsSendRendererControllerZentile::updateSelection() {
    const auto context = _listContext.get();
    // A row without an item must not count as selected when the context's selected index happens
    // to hold the same NO_ITEM value.
    setSelected(context && index() != NO_ITEM && context->selectedIndex() == index());
}

void GiftsSendRendererControllerZentile::display(ui::IBaseControl* control, bool show) {
    if (control) {
        control->setVisible(show);
    }
}

// Runs on the send controller's signal, so the picture is let go even while the row itself still
// exists; destroy releases it for rows that go without that signal.
void GiftsSendRendererControllerZentile::deinit() {
    releaseSkinOf(imgItem);
}

void GiftsSendRendererControllerZentile::destroy() {
    releaseSkinOf(imgItem);
    // Null when setContext never found a send controller.
    if (_attributes) {
        _attributes->clear();
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
