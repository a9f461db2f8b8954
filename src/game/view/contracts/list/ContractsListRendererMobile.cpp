/*
 * Draws one contractor as a rich list row, once both its item and its list are known. setView()
 * has to run first and builds the countdown and the head block; setContext() builds the reward and
 * objective panels, which need the list's UI factory. show() then sets the view state, and that
 * state decides whether a panel is visible. Two one-second callbacks keep the row current:
 * onTrainUpdate() from the first show() on, and onEverySecond() while the row waits for its next
 * contract. State, train time and opening go through the static functions of
 * ContractsListRenderer.
 */
#include "game/view/contracts/list/ContractsListRendererMobile.h"

#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/view/contracts/list/ContractsListRenderer.h"
#include "game/view/contracts/list/ContractsListRendererDTO.h"
#include "game/view/contracts/list/ContractsListRendererStates.h"
#include "game/view/contracts/list/IContractsListDelegate.h"
#include "game/view/contracts/shared/ContractsSharedInfoController.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectivePreviewController.h"
#include "game/view/contracts/shared/reward/ContractsSharedRewardController.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/CountdownController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

constexpr const char* BACKGROUND = "contract-background";
constexpr const char* BACKGROUND_FINISHED = "contract-background-finished";

} // namespace

// The two nested views become the roots of the reward and the objective panel in setContext().
void ContractsListRendererMobile::describe(ClassBuilder<ContractsListRendererMobile>& c) {
    using T = ContractsListRendererMobile;
    c.base<ui::BaseListController>()
        .component(&T::imgContractor, "imgContractor")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::imgBackgroundFinished, "imgBackgroundFinished")
        .component(&T::btnOpen, "btnOpen")
        .component(&T::nestedContractorInfo, "nestedContractorInfo")
        .component(&T::nestedObjectivesInfo, "nestedObjectivesInfo");
}

ContractsListRendererMobile::~ContractsListRendererMobile() = default;

void ContractsListRendererMobile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnOpen->onTriggered().add(bound(this, &ContractsListRendererMobile::onOpenTriggered));
    _countdownController = make<CountdownController>(view, true);
    _infoController = make<ContractsSharedInfoController>(view);
}

// The panels are null until a list is set, and show() uses them unchecked; that holds because it
// returns early without a list, and because they are built here before show() is called. The same
// list given again returns early, which keeps the present panels and avoids binding deinit()
// twice.
void ContractsListRendererMobile::setContext(const Value& value) {
    const auto context = ContractsListRenderer::listOf(value);
    if (_listContext.get() == context.get()) {
        return;
    }
    BaseListController::setContext(value);
    _listContext = context;
    context->onDeinitedSignal().add(bound(this, &ContractsListRendererMobile::deinit));
    _rewardController = make<ContractsSharedRewardController>(nestedContractorInfo, context->uiFactory(), false);
    context->injectInto(_rewardController);
    _objectiveController = make<ContractsSharedObjectivePreviewController>(nestedObjectivesInfo, context->uiFactory());
    show();
}

void ContractsListRendererMobile::setData(const Value& data) {
    BaseListController::setData(data);
    const auto dto = as<ContractsListRendererDTO>(data.asObject());
    if (!dto) {
        return;
    }
    _rendererDTO = dto;
    show();
}

void ContractsListRendererMobile::show() {
    const auto context = _listContext.get();
    if (!_rendererDTO || !context) {
        return;
    }
    // Forced, so that a reused row gets its state set even when the new contractor's state is the
    // same. It also has to come before the check of currentState() below, which picks the visible
    // panel.
    updateState(true);
    _rewardController->update(_rendererDTO->rewardDTO());
    _objectiveController->update(_rendererDTO->contractorId(), _rendererDTO->objectiveDTO());
    const auto& contractor = *_rendererDTO->contractorVO();
    _infoController->update(contractor, context->timeService()->currentServerTime());
    const auto& definition = _rendererDTO->contractorDefinition();
    if (const auto content = contentResources(); content && definition) {
        content->loadSkinContractorArtwork(imgContractor, definition);
    }
    // Only a running contract shows a panel, and then just one of the two. With the reward filter
    // off, an unfinished quest with more to follow shows its objectives; a finished quest, or the
    // last one for now, shows its reward. With the filter on, the reward shows in either case.
    // Locked, finished and waiting rows show neither.
    if (view()->currentState() == ContractsListRendererStates::STATE_DEFAULT) {
        const auto& quest = contractor.currentQuest();
        const bool showReward =
            context->isRewardFilterOn() || (quest && (quest->isFinished() || quest->isLastQuestForNow()));
        _rewardController->setVisible(showReward);
        _objectiveController->setVisible(!showReward);
    } else {
        _rewardController->setVisible(false);
        _objectiveController->setVisible(false);
    }
    // The row joins the ticker when it has something to show, not on a signal of the list;
    // leaveTicker() undoes it.
    Timers::instance()->addEverySecond(bound(this, &ContractsListRendererMobile::onTrainUpdate));
    showBackgrounds(contractor.currentQuest());
}

// No current quest counts as a running contract and gets the plain background.
void ContractsListRendererMobile::showBackgrounds(const QuestVO* currentQuest) {
    const auto content = contentResources();
    if (!content) {
        return;
    }
    // A reused row must not keep the other background under this one.
    if (currentQuest && currentQuest->isFinished()) {
        content->releaseSkin(imgBackground);
        content->loadSkinGui(imgBackgroundFinished, BACKGROUND_FINISHED);
    } else {
        content->releaseSkin(imgBackgroundFinished);
        content->loadSkinGui(imgBackground, BACKGROUND);
    }
}

void ContractsListRendererMobile::updateState(bool forceSet) {
    const auto context = _listContext.get();
    if (!_rendererDTO || !context) {
        return;
    }
    // Held as a std::string, so that the comparisons below go by text and not by pointer.
    const std::string state = ContractsListRenderer::rowState(*context, *_rendererDTO);
    if (!forceSet && state == view()->currentState()) {
        return;
    }
    view()->setCurrentState(state);
    // Joining and leaving the countdown ticker hangs on the state alone, so a row that leaves the
    // waiting state stops its own countdown here.
    if (state == ContractsListRendererStates::STATE_NEXT_CONTRACT) {
        Timers::instance()->addEverySecond(bound(this, &ContractsListRendererMobile::onEverySecond));
    } else {
        Timers::instance()->removeEverySecond(bound(this, &ContractsListRendererMobile::onEverySecond));
    }
}

void ContractsListRendererMobile::onEverySecond(double deltaTime) {
    const auto context = _listContext.get();
    if (!_rendererDTO || !context) {
        return;
    }
    // Times are in milliseconds and the countdown is in whole seconds. With a start at 90000 and
    // the server at 87500, 2.5 seconds remain and the row shows 2. At 92000 the rest is -2, so
    // updateState() works the state out anew; it is unforced and does nothing while the state has
    // not changed.
    const auto definition = context->contractorsModel()->getQuestDefinition(
        _rendererDTO->contractorId(), _rendererDTO->contractorVO()->currentQuestLevel());
    // Without a definition there is no start to wait for, and the state rule leaves "NEXT_CONTRACT" too.
    const double remaining =
        definition ? (definition->startTime() - context->timeService()->currentServerTime()) / 1000 : -1;
    if (remaining < 0) {
        updateState();
    } else {
        _countdownController->showTime(static_cast<int>(std::trunc(remaining)));
    }
    onTrainUpdate(deltaTime);
}

void ContractsListRendererMobile::onTrainUpdate(double) {
    ContractsListRenderer::showClosestTrain(*_infoController, _listContext.get(), _rendererDTO);
}

void ContractsListRendererMobile::onOpenTriggered() {
    ContractsListRenderer::openDetail(_listContext.get(), _rendererDTO);
}

// Both backgrounds are released because the row does not record which one is loaded.
void ContractsListRendererMobile::releasePictures() {
    if (const auto content = contentResources()) {
        content->releaseSkin(imgContractor);
        content->releaseSkin(imgBackgroundFinished);
        content->releaseSkin(imgBackground);
    }
}

// Takes both callbacks off without asking which are on; onEverySecond() is there only in the
// waiting state.
void ContractsListRendererMobile::leaveTicker() {
    Timers::instance()->removeEverySecond(bound(this, &ContractsListRendererMobile::onTrainUpdate));
    Timers::instance()->removeEverySecond(bound(this, &ContractsListRendererMobile::onEverySecond));
}

// Unlike destroy(), this leaves the panels and the open button bound. The panels are checked
// because they exist only after setContext() has built them.
void ContractsListRendererMobile::deinit() {
    if (_objectiveController) {
        _objectiveController->onDeinit();
    }
    if (_rewardController) {
        _rewardController->onDeinit();
    }
    leaveTicker();
    releasePictures();
}

// Pictures go first, while the image controls are still mapped, and the base and the row's own
// bindings go last.
void ContractsListRendererMobile::destroy() {
    releasePictures();
    leaveTicker();
    // A reward panel left counting would go on writing into a view that is gone.
    if (_objectiveController) {
        _objectiveController->onDeinit();
        _objectiveController->unbindAll();
    }
    if (_rewardController) {
        _rewardController->onDeinit();
        _rewardController->unbindAll();
    }
    // Null when the row is destroyed before it was given a view.
    if (btnOpen) {
        btnOpen->onTriggered().remove(bound(this, &ContractsListRendererMobile::onOpenTriggered));
    }
    BaseListController::destroy();
    unbindAll();
}

} // namespace duzeva::game
