/*
 * Drives the detail of one contractor: it holds the current record, turns it into a snapshot and
 * hands that to the objectives panel, while the head block gets the record itself. setContractor()
 * and init() both end in update(), which refreshes the controls. Clicks and the panel's signals
 * travel the other way and leave as dispatched events. created() has to run before a contractor is
 * set, because it makes the two child controllers that update() relies on.
 */
#include "game/view/contracts/detail/ContractsDetailController2.h"

#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/ContractorEndlessConfDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainViewData.h"
#include "game/view/contracts/detail/ContractsDetailRendererDTO2.h"
#include "game/view/contracts/detail/ObjectivesController.h"
#include "game/view/contracts/shared/ContractsSharedInfoController.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

/// The story of an endless contractor at its quest level; past the end of the stories, the last one.
std::string endlessStory(const ContractorDefinition& definition, int questLevel) {
    const auto configuration = definition.contractorEndlessConfDef();
    if (!configuration) {
        return {};
    }
    const auto& stories = configuration->storyList();
    const int last = static_cast<int>(stories.size()) - 1;
    // Quest levels count from 1 and the list from 0. With three stories, level 2 gives index 1 and
    // level 5 gives min(4, 2) = 2, the last story. Level 0 or an empty list gives -1, which
    // becomes an empty text instead of an access out of range.
    const int index = std::min(questLevel - 1, last);
    return index < 0 ? std::string() : text(stories[index]);
}

} // namespace

// imgSeasonal and imgBoost are declared optional, so a view may lack them and their uses check for
// null first.
void ContractsDetailController2::describe(ClassBuilder<ContractsDetailController2>& c) {
    using T = ContractsDetailController2;
    c.base<BaseViewController>()
        .inject(&T::_playerModel)
        .inject(&T::_contractorsModel)
        .inject(&T::_materialsModel)
        .inject(&T::_timeService)
        .component(&T::btnVisit, "btnVisit")
        .component(&T::btnSend, "btnSend")
        .component(&T::imgContractor, "imgContractor")
        .component(&T::imgSeasonal, "imgSeasonal")
        .component(&T::imgBoost, "imgBoost")
        .component(&T::cfcObjectives, "cfcObjectives")
        .extension(OptionalControls{{"imgSeasonal", "imgBoost"}});
}

ContractsDetailController2::ContractsDetailController2(ui::View* view) : _screenView(view) {
    mapControls();
    btnVisit->onTriggered().add(bound(this, &ContractsDetailController2::onVisitTriggered));
    btnSend->onTriggered().add(bound(this, &ContractsDetailController2::onSendTriggered));
}

ContractsDetailController2::~ContractsDetailController2() = default;

void ContractsDetailController2::mapControls() {
    ui::ViewFactory::mapComponents(this, _screenView->componentsMap());
}

void ContractsDetailController2::created() {
    using T = ContractsDetailController2;
    BaseViewController::created();
    mapControls();
    _infoController = make<ContractsSharedInfoController>(_screenView);
    _objectivesController = make<ObjectivesController>(cfcObjectives, this);
    _objectivesController->onCollectReward().add(bound(this, &T::collectReward));
    _objectivesController->onObjectivesDetail().add(bound(this, &T::objectivesDetail));
    _objectivesController->onConfirmPlayAgain().add(bound(this, &T::confirmPlayAgain));
    // A badge on the screen's view replaces the one the panel mapped for itself; without it the
    // panel keeps its own, which may be null.
    if (imgBoost) {
        _objectivesController->setBoostBadge(imgBoost);
    }
}

void ContractsDetailController2::init() {
    BaseViewController::init();
    update();
}

void ContractsDetailController2::deinit() {
    releaseArtwork();
    _objectivesController->deinit();
    BaseViewController::deinit();
}

void ContractsDetailController2::destroy() {
    releaseArtwork();
    // Only created() makes this controller, so it is still null if destroy() comes without it.
    if (_objectivesController) {
        _objectivesController->destroy();
    }
    BaseViewController::destroy();
    // With no record held, a later update() returns at once and the contractor events are no
    // longer dispatched.
    _contractorVO = nullptr;
    unbindAll();
}

// Called by both deinit() and destroy(), so the artwork can be released twice in a row. Without a
// content service or an image it does nothing.
void ContractsDetailController2::releaseArtwork() {
    if (const auto content = contentResources(); content && imgContractor) {
        content->releaseSkin(imgContractor);
    }
}

// When the model returns no record, update() stops early: the old picture and texts stay, but the
// visit, collect and play-again events are held back until a known contractor is set.
void ContractsDetailController2::setContractor(const std::string& contractorId) {
    _contractorVO = _contractorsModel->getContractor(contractorId);
    update();
}

void ContractsDetailController2::update() {
    if (!_contractorVO) {
        return;
    }
    // The model replaces its records on every change, so the shown one is looked up again.
    if (const auto current = _contractorsModel->getContractor(_contractorVO->contractorId())) {
        // If the model no longer has the contractor, the record already held stays in use.
        _contractorVO = current;
    }
    const double now = _timeService->currentServerTime();
    _infoController->update(*_contractorVO, now);
    // Built after the lookup above, as createDTO() reads _contractorVO and would otherwise
    // describe the replaced record.
    const auto dto = createDTO();
    // A quest without a definition has nothing to show below the head block.
    const bool hasContract = dto->objectiveDTO() && dto->rewardDTO();
    cfcObjectives->setVisible(hasContract);
    if (hasContract) {
        _objectivesController->setData(*dto);
    }
    const auto& definition = *_contractorVO->definition();
    if (const auto content = contentResources()) {
        content->loadSkinContractorArtwork(imgContractor, &definition);
    }
    bool canVisit = true;
    if (definition.isSeasonal()) {
        // The end time itself is already too late: with an end of 1000, a time of 999 keeps both
        // buttons and 1000 hides them. Contractors that are not seasonal keep both.
        canVisit = now < definition.endTime();
    }
    if (imgSeasonal) {
        imgSeasonal->setVisible(definition.isSeasonal());
    }
    btnVisit->setVisible(canVisit);
    btnSend->setVisible(canVisit);
}

void ContractsDetailController2::reset() {
    _objectivesController->reset();
}

Ref<ContractsDetailRendererDTO2> ContractsDetailController2::createDTO() const {
    const auto& contractor = _contractorVO;
    const auto& definition = *contractor->definition();
    std::string contractText;
    // Endless contractors take their text from the story list by quest level; the rest take the
    // description of the current quest's definition. With no current quest or no definition the
    // text stays empty.
    if (definition.isEndless()) {
        contractText = endlessStory(definition, contractor->currentQuestLevel());
    } else if (const auto& quest = contractor->currentQuest()) {
        if (const auto questDefinition =
                _contractorsModel->getQuestDefinition(contractor->contractorId(), quest->questLevel())) {
            contractText = text(questDefinition->descriptionLocaKey());
        }
    }
    const auto player = _playerModel->player();
    // The title gets two values in this order: the localized contractor name, then the player's
    // first name, which is empty while there is no player.
    const std::string firstText = text(definition.pactioTitleLocaKey(),
                                       {Value(text(definition.locaName())), Value(player ? player->firstName() : "")});
    const std::string secondText = text(definition.pactioBody1LocaKey()) + " " + text(definition.pactioBody2LocaKey()) +
                                   " \n\r" + text(definition.pactioRewardLocaKey());
    return make<ContractsDetailRendererDTO2>(
        contractor, ContractsHelper::createContractRewardDTO(contractor, *_contractorsModel), contractText, firstText,
        secondText,
        ContractsHelper::createContractObjectiveDTOVorlixk(contractor->contractorId(), *_contractorsModel,
                                                           *_materialsModel, _timeService->currentServerTime()),
        _playerModel->duzevaPlayer());
}

void ContractsDetailController2::dispatchContractorEvent(const char* type) {
    if (_contractorVO) {
        dispatch(make<ContractorEvent>(type, _contractorVO->contractorId()));
    }
}

void ContractsDetailController2::collectReward(bool publish) {
    dispatchContractorEvent(publish ? ContractorEvent::COLLECT_PUBLISH : ContractorEvent::COLLECT);
}

// The id comes from the panel and not from _contractorVO, so this event goes out even when no
// record is held.
void ContractsDetailController2::objectivesDetail(std::string contractorId,
                                                  QuestDefinitionObjective* questDefinitionObjective) {
    dispatch(make<ContractorEvent>(ContractorEvent::OBJECTIVE_DETAIL, std::move(contractorId),
                                   Ref<QuestDefinitionObjective>(questDefinitionObjective)));
}

void ContractsDetailController2::confirmPlayAgain() {
    dispatchContractorEvent(ContractorEvent::CONFIRM_PLAY_AGAIN);
}

void ContractsDetailController2::onVisitTriggered() {
    dispatchContractorEvent(ContractorEvent::VISIT);
}

// Carries no contractor id: the event opens train management on the international trains,
// whichever contractor is shown.
void ContractsDetailController2::onSendTriggered() {
    dispatch(make<TrainManagementEvent>(TrainManagementEvent::OPEN, TrainManagementViewState::INTERNATIONAL_TRAINS));
}

} // namespace duzeva::game
