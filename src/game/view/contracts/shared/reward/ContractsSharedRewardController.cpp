/*
 * Shows one shared contract reward on a view supplied by the caller. update() takes a DTO, empties
 * what the previous one left, sets the view state and fills either the material controls or the
 * item controls with their attribute rows. The state comes from updateState(), which works it out
 * from the contractors model, the player, the contractor and the server time, and which also
 * starts or stops the one-second countdown. The stored DTO links these paths, since both the state
 * and the countdown are read from it. Button presses leave through two signals, and onDeinit()
 * releases the pictures and the ticker.
 */
#include "game/view/contracts/shared/reward/ContractsSharedRewardController.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/contractors/ContractsSharedRewardStates.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/CountdownController.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

// Localized properties and attribute rows take their parameters as Value, so integers are passed
// on as decimal text.
Value number(int value) {
    return Value(std::to_string(value));
}

} // namespace

// The controls named in the OptionalControls extension may be missing from a view, which is why
// the code tests those fields for null before use. The others, such as imgRewardItem and
// grpRewardItemCount, are used without a test, so a view has to provide them.
void ContractsSharedRewardController::describe(ClassBuilder<ContractsSharedRewardController>& c) {
    using T = ContractsSharedRewardController;
    c.inject(&T::_contractorsModel)
        .inject(&T::_timeService)
        .inject(&T::_playerModel)
        .component(&T::imgRewardMaterial, "imgRewardMaterial")
        .component(&T::lblRewardMaterialCount, "lblRewardMaterialCount")
        .component(&T::imgRewardItem, "imgRewardItem")
        .component(&T::grpAttributes, "grpAttributes")
        .component(&T::lblRewardItemCount, "lblRewardItemCount")
        .component(&T::grpRewardItemCount, "grpRewardItemCount")
        .component(&T::btnCollect, "btnCollect")
        .component(&T::btnCheck, "btnCheck")
        .component(&T::lblContractProgress, "lblContractProgress")
        .component(&T::btnPlayAgain, "btnPlayAgain")
        .component(&T::lblContractCompleted, "lblContractCompleted")
        .component(&T::lblText, "lblText")
        .component(&T::lblTextHeader, "lblTextHeader")
        .extension(OptionalControls{{"btnCollect", "btnCheck", "lblContractProgress", "btnPlayAgain",
                                     "lblContractCompleted", "lblText", "lblTextHeader"}});
}

// The white row state needs both conditions: use in the detail and a mobile platform. The
// initializer can read STATE_ATT_WHITE and STATE_ATT_DEFAULT because these non-static members are
// declared before _stateForAtt and so are constructed first; moving them below it in the class
// would break this.
ContractsSharedRewardController::ContractsSharedRewardController(ui::IView* view, ui::UIFactory* uiFactory,
                                                                 bool isUsedInDetail)
    : _view(view),
      _uiFactory(uiFactory),
      _stateForAtt(isUsedInDetail && ui::ViewFactory::isMobile() ? STATE_ATT_WHITE : STATE_ATT_DEFAULT) {
    // This fills the control fields from the view, so it has to come before the attribute factory
    // takes grpAttributes and before the null tests on the buttons.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    _attributesFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory, grpAttributes));
    _countdownController = make<CountdownController>(view, true);
    if (btnCollect) {
        btnCollect->onTriggered().add(bound(this, &ContractsSharedRewardController::onCollectTrigger));
    }
    if (btnPlayAgain) {
        btnPlayAgain->onTriggered().add(bound(this, &ContractsSharedRewardController::onPlayAgainTriggered));
    }
}

// Defined here, where the included headers complete the types that the class header only
// forward-declares.
ContractsSharedRewardController::~ContractsSharedRewardController() = default;

// The old pictures and rows go first, because the same view is filled again and again and each
// kind of reward writes only some of the controls. With null data the method stops after that: the
// stored DTO, the labels, the view state and the ticker stay as they were.
void ContractsSharedRewardController::update(const Ref<ContractsSharedRewardDTO>& data) {
    if (const auto content = contentResources()) {
        content->releaseSkin(imgRewardMaterial);
    }
    imgRewardItem->setSkin(nullptr);
    _attributesFactory->clear();
    if (!data) {
        return;
    }
    // Stored before updateState(), which reads the contractor from this field. The forced call
    // sets the state even if its name has not changed, so the ticker is also settled for the new
    // contractor.
    _sharedRewardDTO = data;
    updateState(true);
    // This also undoes the disabling done by onCollectTrigger(), if the new data may be collected.
    if (btnCollect) {
        btnCollect->setEnabled(data->canCollect());
    }
    const auto& contractor = *data->contractorVO();
    const auto& definition = *contractor.definition();
    const int level = contractor.currentQuestLevel();
    // An endless contractor has no total, so the level stands alone. Otherwise the level is capped
    // at the number of quests: level 11 of 10 quests is passed on as 10 and 10, while level 4 is
    // passed on as 4 and 10.
    if (lblContractProgress) {
        if (definition.isEndless()) {
            lblContractProgress->setText(std::to_string(level));
        } else {
            _view->updateLocalizedProperty(
                lblContractProgress, "text",
                {number(std::min(level, definition.questCount())), number(definition.questCount())});
        }
    }
    // The text key belongs to the contractor definition, so the string is looked up here, while
    // the header below fills a localized property of the view itself.
    if (lblText) {
        lblText->setText(StaticContext::getLocalization()->getString(definition.startingScreenLocaKey(),
                                                                     {Value(contractor.fullName())}));
    }
    if (lblTextHeader) {
        _view->updateLocalizedProperty(lblTextHeader, "text", {Value(contractor.fullName())});
    }
    if (lblContractCompleted) {
        _view->updateLocalizedProperty(lblContractCompleted, "text", {number(level)});
    }

    const auto& item = data->objectItemDTO();
    // Without an item the reward is a plain material. Both branches set the visibility of all four
    // reward controls, so nothing from the other kind stays visible when the view is used again.
    // An empty material id leaves the picture blank but still shows the amount.
    if (!item) {
        if (const auto content = contentResources(); content && !data->materialId().empty()) {
            content->loadMaterialIcon(imgRewardMaterial, _uiFactory, data->materialId(), false);
        }
        lblRewardMaterialCount->setText(std::to_string(data->amount()));
        imgRewardItem->setVisible(false);
        grpRewardItemCount->setVisible(false);
        imgRewardMaterial->setVisible(true);
        lblRewardMaterialCount->setVisible(true);
        return;
    }
    imgRewardItem->setVisible(true);
    imgRewardMaterial->setVisible(false);
    // A single item needs no counter: for amount 1 the group is hidden, although its label is
    // still set to "1x" below, and for amount 3 it appears with "3x".
    grpRewardItemCount->setVisible(data->amount() > 1);
    lblRewardMaterialCount->setVisible(false);
    if (const auto content = contentResources()) {
        content->loadSkinThumb(imgRewardItem, item->definition());
    }
    lblRewardItemCount->setText(std::to_string(data->amount()) + "x");

    // The type id picks the rows and the cast then has to agree with it; if the cast gives null,
    // no rows are added. Any other type shows just its picture and count.
    const auto& type = item->objectTypeId();
    if (type == ObjectType::BUILDING) {
        if (const auto building = as<BuildingItemDTO>(item)) {
            _attributesFactory->create(AttributeRendererId::CT_BUILDING_GRID_SIZE, {{number(building->gridSize())}})
                ->setState(_stateForAtt);
            _attributesFactory
                ->create(AttributeRendererId::CT_BUILDING_PASSENGERS, {{number(building->generatingPeoplePerHour())}})
                ->setState(_stateForAtt);
        }
    } else if (type == ObjectType::LOCOMOTIVE) {
        if (const auto loco = as<LocoItemDTO>(item)) {
            _attributesFactory->create(AttributeRendererId::CT_LOCOMOTIVE_POWER, {{number(loco->powerValue())}})
                ->setState(_stateForAtt);
            // The row is kept in a variable because it needs a second step: the icon of the
            // material in which the tax is paid.
            const auto tax =
                _attributesFactory->create(AttributeRendererId::CT_LOCOMOTIVE_TAX, {{number(loco->taxValue())}});
            tax->setState(_stateForAtt);
            if (const auto content = contentResources()) {
                content->loadMaterialIconRenderer(tax, _uiFactory, loco->taxMaterialId(), true);
            }
        }
    } else if (type == ObjectType::WAGON) {
        if (const auto wagon = as<WagonItemDTO>(item)) {
            showWagonAttributes(*wagon);
        }
    }
}

// Adds the rows that suit the wagon type, and none for a type not listed here. It only appends, so
// the caller must have cleared the factory, as update() does. The capacity of the DTO serves as
// the main number for "xp" and "cargo", but as the profit number for "passenger_and_mail", where
// the main numbers come from the definition.
void ContractsSharedRewardController::showWagonAttributes(const WagonItemDTO& wagonDTO) {
    const auto& definition = *wagonDTO.wagonDefinition();
    const int bonus = wagonDTO.capacity();
    const int people = definition.capacityPeople();
    const int post = definition.capacityPost();
    const auto& wagonType = definition.wagonType();
    if (wagonType == "xp") {
        _attributesFactory->create(AttributeRendererId::CT_WAGON_XPPROFIT_NUM, {{number(bonus)}})
            ->setState(_stateForAtt);
    } else if (wagonType == "passenger_and_mail") {
        // A wagon that carries both gets one combined row instead of two: with 30 people and 20
        // post, 30 is the main value and 20 the additional one. The single-load rows are reached
        // only when one of the two is below 1.
        if (people >= 1 && post >= 1) {
            _attributesFactory->create(AttributeRendererId::CT_WAGON_PASSMAIL_NUM, {{number(people)}})
                ->setAdditionalAttributes({{number(post)}})
                .setState(_stateForAtt);
        } else if (post >= 1) {
            _attributesFactory->create(AttributeRendererId::CT_WAGON_MAIL_NUM, {{number(post)}})
                ->setState(_stateForAtt);
        } else if (people >= 1) {
            _attributesFactory->create(AttributeRendererId::CT_WAGON_PASSANGERS_NUM, {{number(people)}})
                ->setState(_stateForAtt);
        } else {
            // With neither people nor post the profit row is skipped too, so the wagon shows no
            // rows at all.
            return;
        }
        if (bonus >= 1) {
            _attributesFactory->create(AttributeRendererId::CT_WAGON_PROFIT, {{number(bonus)}})->setState(_stateForAtt);
        }
    } else if (wagonType == "cargo") {
        // The number alone does not say what is carried, so the row also gets the icon of the
        // wagon's material.
        const auto row = _attributesFactory->create(AttributeRendererId::CT_WAGON_MATERIAL_NUM, {{number(bonus)}});
        row->setState(_stateForAtt);
        if (const auto content = contentResources()) {
            content->loadMaterialIconRenderer(row, _uiFactory, definition.materialId(), true);
        }
    }
}

// Only the root control is switched. The view state and the ticker are untouched, so a hidden view
// keeps counting down.
void ContractsSharedRewardController::setVisible(bool visible) {
    _view->root()->setVisible(visible);
}

// Does nothing until update() has stored a DTO. The server time is one of the inputs, so the
// result can change without new data, which is why onEverySecond() calls this again.
void ContractsSharedRewardController::updateState(bool forceSet) {
    if (!_sharedRewardDTO) {
        return;
    }
    const std::string state =
        ContractsSharedRewardStates::getState(*_contractorsModel, *_playerModel->duzevaPlayer(),
                                              *_sharedRewardDTO->contractorVO(), _timeService->currentServerTime());
    // An unchanged state is not set again, and the ticker then stays as it is. Only update()
    // forces its way past this test.
    if (!forceSet && state == _view->currentState()) {
        return;
    }
    _view->setCurrentState(state);
    // The ticker follows the state, so each change into or out of the waiting state adds or
    // removes the handler here.
    if (_view->currentState() == ContractsSharedRewardStates::STATE_NEXT_CONTRACT) {
        Timers::instance()->addEverySecond(bound(this, &ContractsSharedRewardController::onEverySecond));
    } else {
        Timers::instance()->removeEverySecond(bound(this, &ContractsSharedRewardController::onEverySecond));
    }
}

void ContractsSharedRewardController::onEverySecond(double) {
    if (!_sharedRewardDTO) {
        return;
    }
    const auto& contractor = *_sharedRewardDTO->contractorVO();
    const auto definition =
        _contractorsModel->getQuestDefinition(contractor.contractorId(), contractor.currentQuestLevel());
    // Without a definition there is no start to wait for; the state rule then leaves "NEXT_CONTRACT" too.
    const double remaining = definition ? (definition->startTime() - _timeService->currentServerTime()) / 1000 : -1;
    // A remaining time of exactly 0 is still shown, and only a negative one asks for a new state.
    // If that state is still the waiting one, updateState() returns early, the handler stays
    // registered and the question is put again a second later. A start 90000 milliseconds ahead
    // gives 90 on the countdown.
    if (remaining < 0) {
        updateState();
        return;
    }
    if (_countdownController) {
        _countdownController->showTime(static_cast<int>(std::trunc(remaining)));
    }
}

// The button is disabled before the signal goes out, so a second press cannot collect again, and a
// listener that calls update() during the dispatch can still enable it. Without a check box in the
// view the signal carries false.
void ContractsSharedRewardController::onCollectTrigger() {
    btnCollect->setEnabled(false);
    _onCollect.dispatch(btnCheck && btnCheck->selected());
}

void ContractsSharedRewardController::onPlayAgainTriggered() {
    _onConfirmPlayAgain.dispatch();
}

// The ticker handler is bound to this object, so it is removed whatever the current state is;
// otherwise the countdown would go on after the view is finished with.
void ContractsSharedRewardController::onDeinit() {
    if (const auto content = contentResources()) {
        content->releaseSkin(imgRewardItem);
        content->releaseSkin(imgRewardMaterial);
    }
    _attributesFactory->clear();
    Timers::instance()->removeEverySecond(bound(this, &ContractsSharedRewardController::onEverySecond));
}

} // namespace duzeva::game
