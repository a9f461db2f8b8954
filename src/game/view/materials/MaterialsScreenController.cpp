/*
 * Builds a list row for each material that the client configuration orders and the definitions
 * know, and keeps the rows, the gold marks and the event panels in step with the materials model.
 * created() wires the controls once, and init() reads the config from data(), fills the list and
 * starts two sources of change: the model's update event and a tick every second. Both lead to
 * updateEventMaterials(), while only the model's event goes through the rows. Most of the code
 * reads _config for the owner, so init() must store it before the refresh methods run. Taps on the
 * marks and sales leave as events or a dialog.
 */
#include "game/view/materials/MaterialsScreenController.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticObjectId.h"
#include "game/core/Timers.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/materials/EventMaterialView.h"
#include "game/view/materials/EventMaterialsInfoDialogController.h"
#include "game/view/materials/MaterialRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/Slider.h"
#include "ui/control/button/Button.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/layout/UILayout.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

// The four controls named in the extension may be absent from the view, which is why created(),
// init() and updateGoldButtons() test btnGems and btnGold before they use them.
void MaterialsScreenController::describe(ClassBuilder<MaterialsScreenController>& c) {
    c.base<BaseViewController>()
        .inject(&MaterialsScreenController::playerModel)
        .inject(&MaterialsScreenController::materialsModel)
        .inject(&MaterialsScreenController::definitionsDatabase)
        .inject(&MaterialsScreenController::guiService)
        .inject(&MaterialsScreenController::staticDataDatabase)
        .view(&MaterialsScreenController::_view, "materialsView_xml")
        .component(&MaterialsScreenController::btnClose, "btnClose")
        .component(&MaterialsScreenController::listMaterials, "listMaterials")
        .component(&MaterialsScreenController::btnGems, "btnGems")
        .component(&MaterialsScreenController::btnGold, "btnGold")
        .component(&MaterialsScreenController::btnGoldWarning, "btnGoldWarning")
        .component(&MaterialsScreenController::btnGoldMax, "btnGoldMax")
        .component(&MaterialsScreenController::grpEventMaterials, "grpEventMaterials")
        .component(&MaterialsScreenController::scrMaterials, "scrMaterials")
        .component(&MaterialsScreenController::sldMaterials, "sldMaterials")
        .extension(OptionalControls{{"btnGems", "btnGold", "btnGoldWarning", "btnGoldMax"}});
}

void MaterialsScreenController::created() {
    BaseViewController::created();
    _logger = core::Logger::getLogger(getClass(), LoggerKeys::VIEWS_LOG);
    btnClose->onTriggered().add(bound(this, &MaterialsScreenController::onBtnCloseTriggered));
    listMaterials->setControlClass(&classOf<MaterialRenderer>());
    // The rows' renderers receive this controller as their context, so it has to outlive the
    // list's use of them.
    listMaterials->setRendererContext(Value(static_cast<const Object*>(this)));
    scrMaterials->onScrollPositionChanged().add(bound(this, &MaterialsScreenController::onScrollPositionChanged));
    scrMaterials->onMaxScrollPositionChanged().add(bound(this, &MaterialsScreenController::onMaxScrollPositionChanged));
    sldMaterials->onValueChanged().add(bound(this, &MaterialsScreenController::onValueChanged));
    _eventMaterialViews.clear();
    if (btnGems) {
        btnGems->onTriggered().add(bound(this, &MaterialsScreenController::onGemsTrigger));
    }
    // One test covers three controls: a view that has btnGold must also have btnGoldWarning and
    // btnGoldMax, here and in updateGoldButtons().
    if (btnGold) {
        btnGoldWarning->onTriggered().add(bound(this, &MaterialsScreenController::onGoldWarn));
        btnGoldMax->onTriggered().add(bound(this, &MaterialsScreenController::onGoldMax));
    }
}

void MaterialsScreenController::init() {
    BaseViewController::init();
    _config = as<MaterialsViewConfig>(data());
    // Without a config there is no owner to ask the model about, so the list is left unfilled and
    // neither the event nor the tick is subscribed. The refresh methods, which read _config
    // without a test, are therefore not reached through them.
    if (!_config) {
        return;
    }
    std::vector<std::string> order;
    // The configured order also decides which materials appear. If the structure is not found, the
    // order stays empty and the list gets no rows.
    if (const auto config = as<ClientConfigStructure>(
            staticDataDatabase->getObject(StaticObjectType::CLIENT_CONFIG, StaticObjectId::CLIENT_CONFIG))) {
        order = config->materialScreenOrder;
    }
    std::vector<Value> rows;
    for (const std::string& materialId : order) {
        // An id without a material definition is skipped, so three configured ids of which one is
        // unknown give two rows, still in the configured order.
        if (const auto dto = createMaterialDTO(materialId)) {
            rows.emplace_back(static_cast<const Object*>(dto.get()));
        }
    }
    listMaterials->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    if (btnGems) {
        btnGems->setText(
            core::NumberFormatUtil::toInteger(materialsModel->getMaterialAmount(_config->ownerId, MaterialId::GEM)));
    }
    updateGoldButtons();
    updateEventMaterials();
    addContextListener(MaterialsModelEvent::MATERIALS_UPDATED,
                       bound(this, &MaterialsScreenController::onMaterialsUpdated));
    Timers::instance()->addEverySecond(bound(this, &MaterialsScreenController::onTick));
    // Called by hand once, so that the slider's range, value and visibility match the scroller
    // before it reports its first change.
    onScrollPositionChanged();
    onMaxScrollPositionChanged();
}

void MaterialsScreenController::deinit() {
    stopListening();
    BaseViewController::deinit();
}

// Repeats the removal done in deinit(), so that the event and the timer hold no binding to this
// object even if deinit() did not run first. The event panels live on through deinit() and are
// destroyed here, ahead of the base class.
void MaterialsScreenController::destroy() {
    stopListening();
    // The loop runs over a copy, which holds its own references and stays valid if destroying a
    // panel touches the member vector.
    for (const auto& panel : std::vector(_eventMaterialViews)) {
        panel->destroy();
    }
    _eventMaterialViews.clear();
    BaseViewController::destroy();
}

// Must name the same methods that init() subscribed; a listener added there needs its removal
// here. It also runs after an init() that returned early, when neither had been added.
void MaterialsScreenController::stopListening() {
    removeContextListener(MaterialsModelEvent::MATERIALS_UPDATED,
                          bound(this, &MaterialsScreenController::onMaterialsUpdated));
    Timers::instance()->removeEverySecond(bound(this, &MaterialsScreenController::onTick));
}

// Gives the row objects held by the list's provider, not copies, so a change made to one of them
// is a change to the list's own data. The cast relies on init() putting nothing but MaterialDTO
// objects into the provider. Before a provider is set the result is empty.
std::vector<Ref<MaterialDTO>> MaterialsScreenController::materials() const {
    std::vector<Ref<MaterialDTO>> rows;
    if (const auto& items = listMaterials->dataProvider()) {
        for (int i = 0; i < items->length(); ++i) {
            rows.push_back(cast<MaterialDTO>(items->getItemAt(i).asObject()));
        }
    }
    return rows;
}

// Needs _config for the owner. Returns null for an id without a material definition, which init()
// leaves out of the list.
Ref<MaterialDTO> MaterialsScreenController::createMaterialDTO(const std::string& materialId) const {
    const std::string& ownerId = _config->ownerId;
    const double quantity = materialsModel->getMaterialAmount(ownerId, materialId);
    const auto definition =
        as<MaterialDefinition>(definitionsDatabase->getDefinition(ObjectType::MATERIAL, materialId));
    if (!definition) {
        return nullptr;
    }
    // The player's level decides on a contractor's screen as well.
    const bool requiredHigherLevel = playerModel->getLevel() < definition->level();
    return make<MaterialDTO>(definition, ownerId, quantity, requiredHigherLevel,
                             materialsModel->getMaterialMaximumCapLevel(ownerId, materialId));
}

void MaterialsScreenController::onMaterialsUpdated(MaterialsModelEvent*) {
    updateMaterials();
    updateEventMaterials();
}

void MaterialsScreenController::updateMaterials() {
    // Only the rows whose amount changed draw again; the list itself stays as it is.
    for (const auto& dto : materials()) {
        const double amount = materialsModel->getMaterialAmount(dto->ownerId(), dto->materialId());
        // A row that holds 50 while the model says 80 takes the new amount and is signalled; on
        // the next update both say 80 and the row is passed over. The cap level is read again only
        // along with a changed amount.
        if (amount == dto->quantity()) {
            continue;
        }
        dto->setQuantity(amount);
        dto->setMaximumCapLevel(materialsModel->getMaterialMaximumCapLevel(dto->ownerId(), dto->materialId()));
        // The signal carries just the material's id, so the row must already hold its new amount
        // and cap level when listeners hear of it.
        _updateMaterialSignal.dispatch(dto->materialId());
    }
    updateGoldButtons();
}

void MaterialsScreenController::updateGoldButtons() {
    if (!btnGold) {
        return;
    }
    // Both marks are hidden first, so that a mark shown earlier disappears once the level is OK
    // again. Only a level that is not OK can bring one back.
    btnGoldWarning->setVisible(false);
    btnGoldMax->setVisible(false);
    btnGold->setText(
        core::NumberFormatUtil::toInteger(materialsModel->getMaterialAmount(_config->ownerId, MaterialId::GOLD)));
    const auto level = materialsModel->getMaterialMaximumCapLevel(_config->ownerId, MaterialId::GOLD);
    if (!level.isOK()) {
        btnGoldMax->setVisible(level.isMaximum());
        btnGoldWarning->setVisible(level.isWarning());
    }
}

// Asks for the active event materials every second, so a change in that set shows up even when no
// update event comes with it.
void MaterialsScreenController::onTick(double) {
    updateEventMaterials();
}

// Keeps one panel for each active event material, matched by position and not by id. While the
// count stays the same, the panels are reused and merely given their current definition. When it
// differs, all are destroyed and built anew: with two panels and three definitions, both go and
// three are made.
void MaterialsScreenController::updateEventMaterials() {
    std::vector<Ref<MaterialDefinition>> definitions;
    // Event materials belong to the player's own screen. For another owner the definitions stay
    // empty, so no panel is made.
    if (_config->ownerId == ObjectType::PLAYER) {
        definitions = materialsModel->getActiveEventMaterialDefs();
    }
    if (_eventMaterialViews.size() != definitions.size()) {
        for (const auto& panel : std::vector(_eventMaterialViews)) {
            panel->destroy();
        }
        _eventMaterialViews.clear();
        // Measured while the group has lost its old panels and before new ones are added.
        if (const auto layout = grpEventMaterials->layout()) {
            layout->measure();
        }
    }
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        // True only after the panels were cleared: the vector then grows in step with i, so each
        // pass appends exactly the panel that it updates below.
        if (i == _eventMaterialViews.size()) {
            const auto panel = make<EventMaterialView>(this);
            // The panel gets its dependencies before its view is asked for and before its first
            // update.
            context->injectInto(panel);
            grpEventMaterials->addChild(panel->view()->root());
            _eventMaterialViews.push_back(panel);
        }
        _eventMaterialViews[i]->update(definitions[i]);
    }
}

void MaterialsScreenController::onScrollPositionChanged() {
    // The range is set before the value, so that the value is placed within the scroller's current
    // limits.
    sldMaterials->setMin(0);
    sldMaterials->setMax(scrMaterials->maxScrollPosition());
    sldMaterials->setValue(scrMaterials->scrollPosition());
}

void MaterialsScreenController::onMaxScrollPositionChanged() {
    sldMaterials->setVisible(scrMaterials->maxScrollPosition() > 0);
}

void MaterialsScreenController::onValueChanged() {
    // The cast drops the fraction, so a slider value of 37.9 scrolls to 37.
    scrMaterials->setScrollPosition(static_cast<int>(sldMaterials->value()));
}

void MaterialsScreenController::onGemsTrigger() {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
}

void MaterialsScreenController::onBtnCloseTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void MaterialsScreenController::onGoldMax() {
    // The button can be tapped even when init() found no config; the player then stands in as the
    // owner.
    maxIconTriggered(MaterialId::GOLD, _config ? _config->ownerId : ObjectType::PLAYER);
}

void MaterialsScreenController::onGoldWarn() {
    warningIconTriggered(MaterialId::GOLD, _config ? _config->ownerId : ObjectType::PLAYER);
}

void MaterialsScreenController::maxIconTriggered(const std::string& materialId, const std::string& ownerId) {
    dispatch(make<MaterialLimitEvent>(MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED, ownerId, materialId));
}

void MaterialsScreenController::warningIconTriggered(const std::string& materialId, const std::string& ownerId) {
    dispatch(make<MaterialLimitEvent>(MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED, ownerId, materialId));
}

// The ids change places on the way: this method takes the material first, openSellMaterial() the
// owner first. Both are strings, so the compiler would not notice a mix-up.
void MaterialsScreenController::sellMaterialTriggered(const std::string& materialId, const std::string& ownerId,
                                                      MaterialDefinition* def) {
    openSellMaterial(ownerId, materialId, def);
}

void MaterialsScreenController::openSellMaterial(const std::string& ownerId, const std::string& materialId,
                                                 MaterialDefinition* def) {
    // The amount is read from the model at the moment of the tap, not from the row, so a stock
    // that has run out since the row was drawn opens no dialog.
    if (materialsModel->getMaterialAmount(ownerId, materialId) <= 0) {
        _logger->warn("No material to sell. materialOwnerId:{0} materialId:{1}", {ownerId, materialId});
        return;
    }
    guiService->showNewDialog(DialogId::SELL_MATERIAL, make<SellMaterialDialogViewData>(ownerId, materialId, def));
}

void registerMaterialViews(ControllerTables& tables) {
    tables.screens->mapClass<MaterialsScreenController>(ScreenName::MATERIALS);
    tables.dialogs->mapClass<EventMaterialsInfoDialogController>(DialogId::EVENT_MATERIAL_INFO);
}

} // namespace duzeva::game
