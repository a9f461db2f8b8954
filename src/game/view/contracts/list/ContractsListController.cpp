/*
 * Builds the list of contractors: update() sorts the model's contractors, wraps each in a row
 * object kept in _rows and gives the rows to the list control. The lookups by id, waiting reward
 * or level search _rows and not the model, so they reflect the last update() and find nothing
 * before the first one or after destroy(). A chosen contractor is passed on to the delegate.
 * created() belongs before init(), since it sets the row class and context for the list that
 * init() fills.
 */
#include "game/view/contracts/list/ContractsListController.h"

#include "game/core/connection/ITimeService.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/view/contracts/list/ContractsListRenderer.h"
#include "game/view/contracts/list/ContractsListRendererDTO.h"
#include "game/view/contracts/list/ContractsListRendererMobile.h"
#include "game/view/contracts/list/IContractsListControllerDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void ContractsListController::describe(ClassBuilder<ContractsListController>& c) {
    c.base<BaseViewController>()
        .inject(&ContractsListController::_playerModel)
        .inject(&ContractsListController::_timeService)
        .inject(&ContractsListController::_contractorsModel)
        .inject(&ContractsListController::_materialsModel)
        .inject(&ContractsListController::_extensionsModel)
        .inject(&ContractsListController::_trainsModel)
        .component(&ContractsListController::listContractors, "listContractors")
        .component(&ContractsListController::btnSwitch, "btnSwitch")
        .component(&ContractsListController::btnUp, "btnUp")
        .component(&ContractsListController::btnDown, "btnDown")
        .extension(OptionalControls{{"btnSwitch", "btnUp", "btnDown"}});
}

ContractsListController::ContractsListController(IContractsListControllerDelegate* delegate, ui::View* view)
    : _delegate(delegate), _screenView(view) {
    // Mapping comes first because btnSwitch is null until then, and it stays null on a view
    // without a switch.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    if (btnSwitch) {
        btnSwitch->onSelected().add(bound(this, &ContractsListController::onSelectSwitch));
    }
}

ContractsListController::~ContractsListController() = default;

void ContractsListController::created() {
    BaseViewController::created();
    listContractors->setControlClass(ui::ViewFactory::isMobile() ? &classOf<ContractsListRendererMobile>()
                                                                 : &classOf<ContractsListRenderer>());
    // The rows receive this controller as a plain Object pointer, so it has to outlive their use
    // of it.
    listContractors->setRendererContext(Value(static_cast<const Object*>(this)));
    _sliderArrowsControll = make<ListControlSliderArrows>(listContractors, btnUp, btnDown);
}

void ContractsListController::init() {
    BaseViewController::init();
    update();
}

void ContractsListController::destroy() {
    // Null when created() has not run; clearing it afterwards keeps a second destroy() from
    // disposing it twice.
    if (_sliderArrowsControll) {
        _sliderArrowsControll->dispose();
        _sliderArrowsControll = nullptr;
    }
    _rows.clear();
    BaseViewController::destroy();
}

void ContractsListController::onSelectSwitch(bool) {
    update();
}

void ContractsListController::scrollToContractor(const std::string& contractorId) {
    const int index = getContractorIndex(contractorId);
    // An id that is not in the rows gives -1 and leaves the list where it is.
    if (index >= 0) {
        listContractors->scrollToItem(index);
    }
}

void ContractsListController::update() {
    ContractsSortOptions options;
    options.includeExpiredClaimableSeasonalContractor = true;
    const auto sorted = ContractsHelper::sortScreenContractors(_contractorsModel->getContractors(), *_timeService,
                                                               *_extensionsModel, _playerModel->getLevel(), options);
    // _rows is filled in sorted order and the provider is made from it, which is why an index
    // found by getContractorIndex() can be given to scrollToItem().
    _rows.clear();
    for (const auto& contractor : sorted) {
        _rows.push_back(createDTO(contractor));
    }
    listContractors->setDataProvider(ui::ListProvider::createFrom(_rows));
}

std::optional<std::string> ContractsListController::getWaitingRewardContractorId() const {
    for (const auto& row : _rows) {
        const auto& contractor = *row->contractorVO();
        // The contractor must still be unfinished while its current quest is done. The quest is
        // tested for null before it is read, and the first match in sorted order wins.
        if (!contractor.isFinished() && contractor.currentQuest() && contractor.currentQuest()->isFinished()) {
            return row->contractorId();
        }
    }
    return std::nullopt;
}

int ContractsListController::getContractorIndex(const std::string& contractorId) const {
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (_rows[i]->contractorId() == contractorId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<std::string> ContractsListController::getFirstUnlockedContractorId() const {
    const int level = _playerModel->duzevaPlayer()->level();
    for (const auto& row : _rows) {
        // First means first in sorted order, not lowest level: for a player at level 10 and rows
        // that start at 12, 8 and 3, the second row's id is returned. A start level equal to the
        // player's level counts as unlocked.
        if (row->contractorVO()->definition()->fromLevel() <= level) {
            return row->contractorId();
        }
    }
    return std::nullopt;
}

// The objective is worked out with the server time of this call, and the row keeps it until the
// next update() builds a new one.
Ref<ContractsListRendererDTO> ContractsListController::createDTO(const Ref<ContractorVO>& contractorVO) const {
    return make<ContractsListRendererDTO>(
        ContractsHelper::createContractRewardDTO(contractorVO, *_contractorsModel), contractorVO,
        ContractsHelper::createContractObjectiveDTOVorlixk(contractorVO->contractorId(), *_contractorsModel,
                                                           *_materialsModel, _timeService->currentServerTime()),
        contractorVO->contractorId());
}

void ContractsListController::selectContractor(const std::string& contractorId) {
    _delegate->showDetail(contractorId);
}

bool ContractsListController::isRewardFilterOn() const {
    // A view without the switch counts as filter off.
    return btnSwitch && btnSwitch->selected();
}

} // namespace duzeva::game
