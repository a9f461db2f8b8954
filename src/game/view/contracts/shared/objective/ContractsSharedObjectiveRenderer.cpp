/*
 * Draws one objective as a list row. Context and data may arrive in either order: setContext
 * creates the train preview and the material list's setup, setData keeps the objective, and
 * whichever comes second triggers update. That method resets what an earlier objective left, picks
 * a view state by action and fills the controls of that state. Pictures are released when the
 * panel signals its end and again when the row is destroyed.
 */
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveRenderer.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/contracts/shared/objective/IContractsSharedObjectiveRendererDelegate.h"
#include "game/view/contracts/shared/objective/controller/ObjectiveItemControllers.h"
#include "game/view/contracts/shared/objective/dto/material/ContractsSharedObjectiveMaterialRenderer.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <stdexcept>

namespace duzeva::game {

namespace {

std::string integer(double value) {
    return core::NumberFormatUtil::toInteger(value);
}

// Accepts null because some of the controls passed in are optional in the layout.
void hide(ui::IBaseControl* control) {
    if (control) {
        control->setVisible(false);
    }
}

} // namespace

void ContractsSharedObjectiveRenderer::describe(ClassBuilder<ContractsSharedObjectiveRenderer>& c) {
    using T = ContractsSharedObjectiveRenderer;
    // Controls named in the optional list are checked for null before use in this class. The
    // others, such as lblProgressNumber and the material list, are used directly, so a layout has
    // to contain them.
    c.base<ui::BaseListController>()
        .component(&T::grpProgressNumber, "grpProgressNumber")
        .component(&T::lblProgressNumber, "lblProgressNumber")
        .component(&T::imgBuildItem, "imgBuildItem")
        .component(&T::grpContractProgressComplete, "grpContractProgressComplete")
        .component(&T::listContractProgressBuild, "listContractProgressBuild")
        .component(&T::imgMaterial, "imgMaterial")
        .component(&T::lblMaterialProgress, "lblMaterialProgress")
        .component(&T::lblMaterialProgressMax, "lblMaterialProgressMax")
        .component(&T::lblMaterialProgressNumber, "lblMaterialProgressNumber")
        .component(&T::imgSellItemCommon, "imgSellItemCommon")
        .component(&T::imgSellItem, "imgSellItem")
        .component(&T::lblSellProgress, "lblSellProgress")
        .component(&T::lblSellProgressMax, "lblSellProgressMax")
        .component(&T::lblSellProgressNumber, "lblSellProgressNumber")
        .component(&T::imgTrainCommon, "imgTrainCommon")
        .component(&T::imgTrain, "imgTrain")
        .component(&T::grpTrainPreview, "grpTrainPreview")
        .component(&T::imgMultiSlotBadge, "imgMultiSlotBadge")
        .component(&T::imgComplete, "imgComplete")
        .component(&T::lblTrainProgress, "lblTrainProgress")
        .component(&T::lblTrainProgressMax, "lblTrainProgressMax")
        .component(&T::lblTrainProgressNumber, "lblTrainProgressNumber")
        .extension(OptionalControls{{"grpProgressNumber", "grpContractProgressComplete", "lblMaterialProgress",
                                     "lblMaterialProgressMax", "lblMaterialProgressNumber", "lblSellProgress",
                                     "lblSellProgressMax", "lblSellProgressNumber", "imgComplete", "lblTrainProgress",
                                     "lblTrainProgressMax", "lblTrainProgressNumber"}});
}

void ContractsSharedObjectiveRenderer::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

void ContractsSharedObjectiveRenderer::setContext(const Value& value) {
    // Checked before anything is stored, so a wrong context leaves the row as it was.
    const auto delegate = as<IContractsSharedObjectiveRendererDelegate>(value.asObject());
    if (!delegate) {
        throw std::invalid_argument("An objective row needs its objectives panel as its context");
    }
    // The same panel may be set again. Returning here keeps the row from subscribing to its deinit
    // signal a second time.
    if (_listContext.get() == delegate.get()) {
        return;
    }
    BaseListController::setContext(value);
    _listContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &ContractsSharedObjectiveRenderer::onDeinitScreen));
    // Created once and kept for later contexts. It needs both the panel's UI factory and the
    // mapped grpTrainPreview, so setView has to run before setContext.
    if (!_trainPreview) {
        _trainPreview = Train2DModelRenderer::fillingPanel(delegate->uiFactory(), grpTrainPreview, false);
    }
    listContractProgressBuild->setControlClass(&classOf<ContractsSharedObjectiveMaterialRenderer>());
    listContractProgressBuild->setRendererContext(Value(static_cast<const Object*>(delegate->uiFactory())));
    // Data that came before the panel was only stored by setData; it is drawn now.
    if (_rendererDTO) {
        update(*_rendererDTO->objectiveTaskDTO());
    }
}

void ContractsSharedObjectiveRenderer::setData(const Value& data) {
    BaseListController::setData(data);
    const auto dto = as<ContractsSharedObjectiveRendererDTO>(data.asObject());
    // Data of another kind is ignored: the objective stored before stays in place.
    if (!dto) {
        return;
    }
    _rendererDTO = dto;
    // update needs the panel's UI factory and the train preview, which exist only after
    // setContext. Until then the objective just waits in _rendererDTO.
    if (_listContext.get()) {
        update(*dto->objectiveTaskDTO());
    }
}

void ContractsSharedObjectiveRenderer::update(const ObjectiveTaskDTO& task) {
    const double progress = task.currentProgressAmount();
    const auto& objective = *task.questDefinitionObjective();
    // Reaching the amount is enough and exceeding it counts too: with 5 required, 5 and 7 are done
    // and 4 is not.
    const bool done = progress >= objective.amount();
    // Rows are reused for other objectives, so the preview, the material list and the two build
    // groups are emptied or hidden before the action decides what to show.
    _trainPreview->clear();
    listContractProgressBuild->setDataProvider(nullptr);
    hide(grpProgressNumber);
    hide(grpContractProgressComplete);

    const auto& action = objective.action();
    const auto& definition = task.objectDefinition();
    const auto factory = _listContext.get()->uiFactory();
    if (action == QuestAction::GET) {
        view()->setCurrentState(STATE_DELIVER_MATERIAL);
        // Without a content service or a definition only the icon is left out; state and progress
        // are still shown.
        if (const auto content = contentResources(); content && definition) {
            content->loadMaterialIcon(imgMaterial, factory, definition->id(), false);
        }
        // An ADD objective gets the build picture only if it names an object. Without a definition
        // it falls through to the next branch and shares the state of REMOVE.
        showProgress(done, task, lblMaterialProgress, lblMaterialProgressMax, lblMaterialProgressNumber);
    } else if (action == QuestAction::ADD && definition) {
        view()->setCurrentState(STATE_BUILD);
        if (const auto content = contentResources()) {
            content->loadSkinThumb(imgBuildItem, definition);
        }
        // Exactly one of the two groups ends up visible, if the layout has both: at 3 of 8 the
        // numbers, at 8 of 8 the completion group.
        if (grpProgressNumber) {
            grpProgressNumber->setVisible(!done);
        }
        lblProgressNumber->setText(StaticContext::getLocalization()->getString(
            "CMN001", {Value(integer(progress)), Value(integer(objective.amount()))}));
        if (grpContractProgressComplete) {
            grpContractProgressComplete->setVisible(done);
        }
        const auto& materials = task.materialsProgress();
        // Absent materials are passed on as null rather than as an empty vector.
        showProgressedMaterialInfo(materials ? &*materials : nullptr);
    } else if (action == QuestAction::ADD || action == QuestAction::REMOVE) {
        view()->setCurrentState(STATE_SELL);
        // A row used before for a named object keeps nothing of its picture.
        hide(imgSellItem);
        hide(imgSellItemCommon);
        // Only REMOVE with a definition has a picture of its own. REMOVE without one, and ADD,
        // which gets here only without one, show a common icon for the object type.
        if (action == QuestAction::REMOVE && definition) {
            if (const auto content = contentResources()) {
                content->loadSkinThumb(imgSellItem, definition);
            }
            imgSellItem->setVisible(true);
        } else {
            showCommonIcon(imgSellItemCommon, factory, objective.objectDefinitionType());
        }
        showProgress(done, task, lblSellProgress, lblSellProgressMax, lblSellProgressNumber);
    } else if (action == QuestAction::SEND_TRAIN_SET || action == QuestAction::SEND_LOCO ||
               action == QuestAction::SEND_TRAIN || action == QuestAction::SEND_WAGONS ||
               action == QuestAction::FIND_IN_MD) {
        // The train set state is kept for SEND_TRAIN_SET without prices. The same action with
        // prices, and the other actions of this branch, use the plain train state.
        const bool anyPrice = !objective.prices().empty();
        view()->setCurrentState(action == QuestAction::SEND_TRAIN_SET && !anyPrice ? STATE_DELIVER_TRAIN_SET
                                                                                   : STATE_DELIVER_TRAIN);
        showReferencePicture(task);
        showProgress(done, task, lblTrainProgress, lblTrainProgressMax, lblTrainProgressNumber);
    } else {
        // An action without a branch of its own shows the default state; the resets above have
        // already been made.
        view()->setCurrentState(STATE_DEFAULT);
    }
}

void ContractsSharedObjectiveRenderer::showProgress(bool done, const ObjectiveTaskDTO& task, ui::IHaveText* progress,
                                                    ui::IHaveText* maximum, ui::IHaveText* number) {
    const double amount = task.questDefinitionObjective()->amount();
    if (progress) {
        // The enabled flag carries the finished look of the label here, so it has to be written
        // for unfinished objectives too, or a reused row would keep it.
        progress->setEnabled(done);
        progress->setText(integer(task.currentProgressAmount()));
    }
    if (maximum) {
        maximum->setText(integer(amount));
    }
    // Without this label imgComplete isn't touched either, since the two are switched as a pair.
    if (!number) {
        return;
    }
    // At 4 of 10 this reads 6 and stays visible. At 12 of 10 the difference of -2 is raised to 0,
    // the label is hidden and imgComplete shows.
    number->setText(integer(std::max(0.0, amount - task.currentProgressAmount())));
    number->setVisible(!done);
    if (imgComplete) {
        imgComplete->setVisible(done);
    }
}

void ContractsSharedObjectiveRenderer::showProgressedMaterialInfo(
    const std::vector<Ref<MaterialsProgressDTO>>* materialsProgress) {
    listContractProgressBuild->setDataProvider(
        ui::ListProvider::createFrom(ContractsSharedObjectiveMaterialRenderer::firstPriceRows(materialsProgress)));
}

void ContractsSharedObjectiveRenderer::showReferencePicture(const ObjectiveTaskDTO& task) {
    const TrainReferencePicture picture{grpTrainPreview, imgTrain, imgTrainCommon, imgMultiSlotBadge};
    // The preview is handed over along with the controls; update has already cleared it, so
    // nothing of the last train is left in it.
    picture.show(_listContext.get()->uiFactory(), task, _trainPreview);
}

void ContractsSharedObjectiveRenderer::releasePictures() {
    // Pictures loaded through the content service have to be given back to it. If the service is
    // gone this part is skipped, and the common icons below are still removed.
    if (const auto content = contentResources()) {
        for (ui::IHaveSkin* skin : {imgTrain.get(), imgSellItem.get(), imgBuildItem.get(), imgMaterial.get()}) {
            // The controls are null until setView has mapped them, and a row can be destroyed
            // before that.
            if (skin) {
                content->releaseSkin(skin);
            }
        }
    }
    for (ui::IHaveSkin* skin : {imgSellItemCommon.get(), imgTrainCommon.get(), imgMultiSlotBadge.get()}) {
        if (skin) {
            skin->setSkin(nullptr);
        }
    }
}

void ContractsSharedObjectiveRenderer::onDeinitScreen() {
    releasePictures();
    if (_trainPreview) {
        // Cleared but not disposed: the row may be given another objective, and update uses the
        // preview without a check.
        _trainPreview->clear();
    }
}

void ContractsSharedObjectiveRenderer::destroy() {
    // Runs while the controls and the content service are still at hand, before the base class
    // takes the row down.
    releasePictures();
    if (_trainPreview) {
        _trainPreview->dispose();
        // Set to null so that a second destroy or a late deinit signal skips the preview. No data
        // may be set after this, as update would need it.
        _trainPreview = nullptr;
    }
    BaseListController::destroy();
    unbindAll();
}

} // namespace duzeva::game
