/*
 * Fills objective rows with pictures and amounts, and gives the pictures back when a row goes. The
 * work happens in the constructors: the base class connects the row's button, then each subclass
 * looks up the controls it needs and shows the objective. Taps are dispatched with the controller
 * itself, so that a listener can read `current`. Thumbnails come from the content service, which
 * is checked for null before use, and icons from the UI factory. The subclasses that hold a
 * thumbnail or a drawn train override `clear` to release it before they drop the control.
 */
#include "game/view/contracts/shared/objective/controller/ObjectiveItemControllers.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/view/contracts/shared/objective/dto/material/ContractsSharedObjectiveMaterialRenderer.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"

#include <stdexcept>

namespace duzeva::game {

namespace {

/// The row's control of that id, or null; one of another kind is a fault of the row's template.
template <class T>
Ref<T> rowControl(IAttributeRenderer& row, const std::string& id) {
    const auto control = row.getGUIComponent(id);
    if (!control) {
        return nullptr;
    }
    auto typed = as<T>(control);
    if (!typed) {
        throw std::logic_error("The objective row's \"" + id + "\" is not of the kind that the row needs");
    }
    return typed;
}

// Wraps the formatted number in a `Value`, the form in which the rows and the localized text take
// their arguments.
Value integer(double value) {
    return Value(core::NumberFormatUtil::toInteger(value));
}

// Going past the goal counts as reached: with an amount of 5, both 5 and 7 pass, and 4 does not.
bool isReached(const ObjectiveTaskDTO& task) {
    return task.currentProgressAmount() >= task.questDefinitionObjective()->amount();
}

} // namespace

BaseItemController::BaseItemController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                       ObjectiveTaskDTO* current)
    : _uiFactory(uiFactory), _current(current) {
    _btn = attributeRenderer->getHitComponent();
    // A row without a hit component still shows its objective but never reports a tap.
    if (_btn) {
        _btn->onTriggered().add(bound(this, &BaseItemController::onItemTrigger));
    }
}

BaseItemController::~BaseItemController() = default;

void BaseItemController::onItemTrigger() {
    _onTrigger.dispatch(this);
}

void BaseItemController::clear() {
    // A null `_btn` means that no handler was connected or that an earlier call has removed it.
    if (!_btn) {
        return;
    }
    _current = nullptr;
    // Names the same object and method as the `add` in the constructor, which is how the signal
    // finds the handler to remove.
    _btn->onTriggered().remove(bound(this, &BaseItemController::onItemTrigger));
    _btn = nullptr;
}

// Reads `_current` without a check, so it may run only before `clear`; the subclasses call it from
// their constructors. With 3 done of 5 the row gets the values 3 and 5 and `COLOR_TEXT_MISSING`;
// with 5 of 5 it gets `COLOR_TEXT_DEFAULT`.
void BaseItemController::showProgressPair(IAttributeRenderer& row) const {
    const auto& task = *_current;
    row.setAdditionalAttributes(
        {{integer(task.currentProgressAmount())}, {integer(task.questDefinitionObjective()->amount())}});
    row.setRawColor(static_cast<int>(isReached(task) ? COLOR_TEXT_DEFAULT : COLOR_TEXT_MISSING), "1");
}

void BaseItemController::showKindIcon(IAttributeRenderer& row) const {
    row.setIcon(UITextureSkinFactory::getCommonSkinId(_current->questDefinitionObjective()->objectDefinitionType()));
}

GetMaterialController::GetMaterialController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                             ObjectiveTaskDTO* current)
    : BaseItemController(uiFactory, attributeRenderer, current) {
    // Without a content service or a material definition the row shows the amounts alone.
    if (const auto content = contentResources(); content && current->objectDefinition()) {
        content->loadMaterialIcon(attributeRenderer->iconSkin(), uiFactory, current->objectDefinition()->id(), false);
    }
    showProgressPair(*attributeRenderer);
}

// The controls are looked up before the body runs, and any of them may be null. This row does not
// use `showProgressPair`: it switches between a number group and a done group instead.
AddObjectController::AddObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                         ObjectiveTaskDTO* current)
    : BaseItemController(uiFactory, attributeRenderer, current),
      _imgBuildItem(rowControl<ui::IHaveSkin>(*attributeRenderer, "imgBuildItem")),
      _grpProgressNumber(rowControl<ui::IBaseControl>(*attributeRenderer, "grpProgressNumber")),
      _lblProgressNumber(rowControl<ui::IHaveText>(*attributeRenderer, "lblProgressNumber")),
      _grpContractProgressComplete(rowControl<ui::IBaseControl>(*attributeRenderer, "grpContractProgressComplete")) {
    if (const auto content = contentResources(); content && _imgBuildItem) {
        content->loadSkinThumb(_imgBuildItem, current->objectDefinition());
    }
    // The two groups are opposites. At 2 of 5 the number group is visible and its label is set; at
    // 5 of 5 only the done group shows and the label is left alone, as it is hidden with its group
    // or not needed.
    const bool reached = isReached(*current);
    if (_grpProgressNumber) {
        _grpProgressNumber->setVisible(!reached);
    }
    if (_grpContractProgressComplete) {
        _grpContractProgressComplete->setVisible(reached);
    }
    if (!reached && _lblProgressNumber) {
        _lblProgressNumber->setText(StaticContext::getLocalization()->getString(
            "CMN001",
            {integer(current->currentProgressAmount()), integer(current->questDefinitionObjective()->amount())}));
    }
    const auto& progress = current->materialsProgress();
    // The price list is optional, so it is passed as a pointer that is null when there is none.
    // The pointer is needed only during the call, because `firstPriceRows` collects references to
    // the rows.
    showProgressedMaterialInfo(progress ? &*progress : nullptr,
                               rowControl<ui::ListControl>(*attributeRenderer, "listContractProgressBuild"), uiFactory);
}

void AddObjectController::showProgressedMaterialInfo(const std::vector<Ref<MaterialsProgressDTO>>* materialsProgress,
                                                     ui::ListControl* listMaterials, ui::UIFactory* factory) {
    if (!listMaterials) {
        return;
    }
    listMaterials->setControlClass(&classOf<ContractsSharedObjectiveMaterialRenderer>());
    // The row renderer throws if its context is not a `UIFactory`, and its `setData` uses that
    // factory to load the icon, so the context is set before the data provider.
    listMaterials->setRendererContext(Value(static_cast<const Object*>(factory)));
    listMaterials->setDataProvider(
        ui::ListProvider::createFrom(ContractsSharedObjectiveMaterialRenderer::firstPriceRows(materialsProgress)));
}

void AddObjectController::clear() {
    BaseItemController::clear();
    // The skin has to be released while `_imgBuildItem` still refers to the control; the null set
    // afterwards makes a second call skip this step.
    if (const auto content = contentResources(); content && _imgBuildItem) {
        content->releaseSkin(_imgBuildItem);
    }
    _imgBuildItem = nullptr;
}

AddCommonObjectController::AddCommonObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                                     ObjectiveTaskDTO* current)
    : BaseItemController(uiFactory, attributeRenderer, current) {
    showKindIcon(*attributeRenderer);
    showProgressPair(*attributeRenderer);
}

RemoveObjectController::RemoveObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                               ObjectiveTaskDTO* current)
    : BaseItemController(uiFactory, attributeRenderer, current),
      _imgIcon(rowControl<ui::IHaveSkin>(*attributeRenderer, "imgIcon")) {
    // The thumbnail takes the icon's place once it is loaded; an object of a kind without an icon shows only its
    // thumbnail.
    if (UITextureSkinFactory::hasCommonSkinId(current->questDefinitionObjective()->objectDefinitionType())) {
        showKindIcon(*attributeRenderer);
    }
    if (const auto content = contentResources(); content && _imgIcon) {
        content->loadSkinThumb(_imgIcon, current->objectDefinition());
    }
    showProgressPair(*attributeRenderer);
}

void RemoveObjectController::clear() {
    // The release needs only the control, not the objective, so it does not matter that the base
    // class drops `_current` afterwards.
    if (const auto content = contentResources(); content && _imgIcon) {
        content->releaseSkin(_imgIcon);
    }
    _imgIcon = nullptr;
    BaseItemController::clear();
}

RemoveCommonObjectController::RemoveCommonObjectController(ui::UIFactory* uiFactory,
                                                           IAttributeRenderer* attributeRenderer,
                                                           ObjectiveTaskDTO* current)
    : BaseItemController(uiFactory, attributeRenderer, current) {
    showKindIcon(*attributeRenderer);
    showProgressPair(*attributeRenderer);
}

// Shows the control as well as setting its skin, because `TrainReferencePicture::show` hides the
// controls before it chooses one.
void showCommonIcon(ui::IHaveSkin* control, ui::UIFactory* factory, const std::string& objectTypeId) {
    if (control) {
        control->setSkin(factory->getTexture(UITextureSkinFactory::getCommonSkinId(objectTypeId)));
        control->setVisible(true);
    }
}

// Hides the four controls, then turns on those that fit the objective. The order of the cases
// matters: a missing definition must be handled before its type is read, and the thumbnail is what
// remains for types other than era level and train set.
void TrainReferencePicture::show(ui::UIFactory* factory, const ObjectiveTaskDTO& data,
                                 Ref<Train2DModelRenderer>& trainPreview) const {
    // The list names its element type because the four pointers have different types and only
    // share `IBaseControl` as a base.
    for (ui::IBaseControl* control : std::initializer_list<ui::IBaseControl*>{
             grpTrainPreview.get(), imgTrain.get(), imgTrainCommon.get(), imgMultiSlotBadge.get()}) {
        if (control) {
            control->setVisible(false);
        }
    }
    const auto& objective = *data.questDefinitionObjective();
    const auto& definition = data.objectDefinition();
    if (!definition) {
        showCommonIcon(imgTrainCommon, factory, objective.objectDefinitionType());
        return;
    }
    if (definition->objectTypeId() == ObjectType::ERA_LEVEL) {
        const auto eraLevel = as<EraLevelDefinition>(StaticContext::getDefinitions()->getDefinition(
            objective.objectDefinitionType(), objective.objectDefinitionId()));
        // Everything was hidden above, so an era level that cannot be found leaves the picture
        // empty.
        if (!eraLevel) {
            return;
        }
        if (imgTrainCommon) {
            imgTrainCommon->setSkin(factory->getTexture(UITextureSkinFactory::getEraTypeSkinId(eraLevel->eraId())));
            imgTrainCommon->setVisible(true);
        }
        // Era and tier use separate controls, so a row that lacks one of them still shows the
        // other.
        if (imgMultiSlotBadge) {
            imgMultiSlotBadge->setSkin(
                factory->getTexture(UITextureSkinFactory::getLocoTierSkinId(eraLevel->level(), true)));
            imgMultiSlotBadge->setVisible(true);
        }
        return;
    }
    if (definition->objectTypeId() == ObjectType::TRAIN_SET) {
        if (!grpTrainPreview) {
            return;
        }
        // The renderer belongs to the caller and is reused: a second train set shown in the same
        // row replaces the train in it instead of adding another child.
        if (!trainPreview) {
            trainPreview = Train2DModelRenderer::fillingPanel(factory, grpTrainPreview, false);
        }
        trainPreview->setTrain(as<TrainSetDefinition>(definition).get());
        grpTrainPreview->setVisible(true);
        return;
    }
    if (imgTrain) {
        if (const auto content = contentResources()) {
            content->loadSkinThumb(imgTrain, definition);
        }
        imgTrain->setVisible(true);
    }
}

// Leaves the drawn train alone, since its renderer is not part of this struct;
// `DeliveryTrainController::clear` takes that down.
void TrainReferencePicture::release() const {
    if (const auto content = contentResources(); content && imgTrain) {
        content->releaseSkin(imgTrain);
    }
    if (imgTrainCommon) {
        imgTrainCommon->setSkin(nullptr);
    }
    if (imgMultiSlotBadge) {
        imgMultiSlotBadge->setSkin(nullptr);
    }
}

DeliveryTrainController::DeliveryTrainController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                                 ObjectiveTaskDTO* current)
    : BaseItemController(uiFactory, attributeRenderer, current) {
    showProgressPair(*attributeRenderer);
    // The picture's controls must be in place before `showReferencePicture`, which skips any that
    // are null.
    _picture.imgTrain = rowControl<ui::IHaveSkin>(*attributeRenderer, "imgTrain");
    _picture.grpTrainPreview = rowControl<ui::ICanHaveChildren>(*attributeRenderer, "grpTrainPreview");
    _picture.imgTrainCommon = rowControl<ui::IHaveSkin>(*attributeRenderer, "imgTrainCommon");
    _picture.imgMultiSlotBadge = rowControl<ui::IHaveSkin>(*attributeRenderer, "imgMultiSlotBadge");
    showReferencePicture(uiFactory, *current);
    if (_btn) {
        // Only a train set without a definition disables the button; any locomotive, for example,
        // stays tappable. The state is written in both cases, so a reused row does not keep the
        // one from its last objective.
        const bool anyTrainSet = !current->objectDefinition() &&
                                 current->questDefinitionObjective()->objectDefinitionType() == ObjectType::TRAIN_SET;
        _btn->setEnabled(!anyTrainSet);
    }
}

void DeliveryTrainController::showReferencePicture(ui::UIFactory* factory, const ObjectiveTaskDTO& data) {
    _picture.show(factory, data, _trainPreview);
}

void DeliveryTrainController::clear() {
    BaseItemController::clear();
    // The row goes back to a pool and may already show another objective by a second call, so the controls are
    // let go with the picture.
    _picture.release();
    if (_trainPreview) {
        // The preview leaves its parent before it is disposed, and `_picture` is emptied only
        // after that, because the parent is reached through it. Setting `_trainPreview` to null
        // keeps a second call from disposing it again.
        if (_picture.grpTrainPreview) {
            _picture.grpTrainPreview->removeChild(_trainPreview);
        }
        _trainPreview->clear();
        _trainPreview->dispose();
        _trainPreview = nullptr;
    }
    _picture = {};
}

} // namespace duzeva::game
