/*
 * Shows one contractor in a compact list row, which needs two halves: the item from setData() and
 * the list from setContext(). Both setters store their half and call show(), which draws only when
 * the two are there, so either may come first. setView() must precede both, since show() uses the
 * view and the head block unchecked. Between the list's inited and deinited signals a one-second
 * ticker refreshes the train time. The static functions touch no member of a row, so another kind
 * of row can share them.
 */
#include "game/view/contracts/list/ContractsListRenderer.h"

#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "game/view/contracts/list/ContractsListRendererDTO.h"
#include "game/view/contracts/list/ContractsListRendererStates.h"
#include "game/view/contracts/list/IContractsListDelegate.h"
#include "game/view/contracts/shared/ContractsSharedInfoController.h"
#include "game/view/popups/RewardSkins.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <stdexcept>

namespace duzeva::game {

void ContractsListRenderer::describe(ClassBuilder<ContractsListRenderer>& c) {
    c.base<ui::BaseListController>()
        .component(&ContractsListRenderer::imgContractor, "imgContractor")
        .component(&ContractsListRenderer::btnOpen, "btnOpen");
}

// mapComponents() fills imgContractor and btnOpen by name, so it has to run before the button's
// signal is used.
void ContractsListRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    _infoController = make<ContractsSharedInfoController>(view);
    btnOpen->onTriggered().add(bound(this, &ContractsListRenderer::onOpenTriggered));
}

// listOf() comes first, so a wrong context throws before anything is stored. The same list given
// again returns early, or init() and deinit() would be bound to its signals a second time.
void ContractsListRenderer::setContext(const Value& value) {
    const auto context = listOf(value);
    if (_listContext.get() == context.get()) {
        return;
    }
    BaseListController::setContext(value);
    _listContext = context;
    context->onInitedSignal().add(bound(this, &ContractsListRenderer::init));
    context->onDeinitedSignal().add(bound(this, &ContractsListRenderer::deinit));
    show();
}

// Data that is not a row item leaves the earlier item on show.
void ContractsListRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto dto = as<ContractsListRendererDTO>(data.asObject());
    if (!dto) {
        return;
    }
    _rendererDTO = dto;
    show();
}

void ContractsListRenderer::show() {
    const auto context = _listContext.get();
    if (!_rendererDTO || !context) {
        return;
    }
    updateState();
    _infoController->update(*_rendererDTO->contractorVO(), context->timeService()->currentServerTime());
    const auto& definition = _rendererDTO->contractorDefinition();
    if (definition && imgContractor) {
        if (const auto content = contentResources()) {
            content->loadSkinContractorAvatar(imgContractor, definition->resourceId());
        }
    }
    // Sets the train time at once; a reused row would otherwise keep the last contractor's time
    // until the next tick.
    onTrainUpdate();
}

void ContractsListRenderer::updateState() {
    const auto context = _listContext.get();
    if (_rendererDTO && context) {
        view()->setCurrentState(rowState(*context, *_rendererDTO));
    }
}

// The model's record wins, and the item's own one serves only when the model does not know the
// contractor. The result is one of the constants of ContractsListRendererStates, so the caller
// does not free it.
const char* ContractsListRenderer::rowState(IContractsListDelegate& list, const ContractsListRendererDTO& row) {
    auto contractor = list.contractorsModel()->getContractor(row.contractorId());
    if (!contractor) {
        contractor = row.contractorVO();
    }
    return ContractsListRendererStates::getViewState(list.playerModel()->duzevaPlayer()->level(), *contractor,
                                                     *list.contractorsModel(), list.timeService()->currentServerTime());
}

void ContractsListRenderer::onTrainUpdate(double) {
    showClosestTrain(*_infoController, _listContext.get(), _rendererDTO);
}

// A null train hides the train time, so a missing row, a missing list and a lookup that yields
// null all end the same way.
void ContractsListRenderer::showClosestTrain(ContractsSharedInfoController& info, IContractsListDelegate* list,
                                             const ContractsListRendererDTO* row) {
    if (!row || !list) {
        info.updateTrainTime(nullptr);
        return;
    }
    const auto train = list->trainsModel()->getClosestContractorITTrain(row->contractorId());
    info.updateTrainTime(train, list->timeService()->currentServerTime());
}

void ContractsListRenderer::init() {
    Timers::instance()->addEverySecond(bound(this, &ContractsListRenderer::onTrainUpdate));
}

// Runs on the list's signal and again from destroy(), so each step must bear being repeated.
void ContractsListRenderer::deinit() {
    if (const auto content = contentResources(); content && imgContractor) {
        content->releaseSkin(imgContractor);
    }
    Timers::instance()->removeEverySecond(bound(this, &ContractsListRenderer::onTrainUpdate));
}

void ContractsListRenderer::onOpenTriggered() {
    openDetail(_listContext.get(), _rendererDTO);
}

Ref<IContractsListDelegate> ContractsListRenderer::listOf(const Value& value) {
    auto context = as<IContractsListDelegate>(value.asObject());
    if (!context) {
        throw std::invalid_argument("A contract list row needs the contract list as its context");
    }
    return context;
}

void ContractsListRenderer::openDetail(IContractsListDelegate* list, const ContractsListRendererDTO* row) {
    if (row && list) {
        list->selectContractor(row->contractorId());
    }
}

// The avatar and the ticker are let go first, while the row's controls and base are still in
// place.
void ContractsListRenderer::destroy() {
    deinit();
    BaseListController::destroy();
    unbindAll();
}

} // namespace duzeva::game
