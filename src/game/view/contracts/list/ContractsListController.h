#pragma once

#include "game/view/contracts/list/IContractsListDelegate.h"
#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class ICanBeSelected;
class IHaveInteraction;
class ListControl;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractorVO;
class ContractsListRendererDTO;
class IContractsListControllerDelegate;
class IExtensionsModel;
class IMaterialsModel;
class ListControlSliderArrows;

/// The list half of the contracts screen: one row per contractor, open ones first, then the locked and the finished
/// ones. It lives on the screen's view, and hands a picked row to the screen.
class ContractsListController final : public BaseViewController, public virtual IContractsListDelegate {
public:
    static void describe(ClassBuilder<ContractsListController>& c);

    ContractsListController(IContractsListControllerDelegate* delegate, ui::View* view);
    ~ContractsListController() override;

    void created() override;
    void init() override;
    void destroy() override;

    void onSelectSwitch(bool selected);
    /// A contractor that is not listed is not scrolled to.
    void scrollToContractor(const std::string& contractorId);
    /// Rebuilds every row.
    void update();
    /// The first row whose current quest is finished while its contract is not.
    std::optional<std::string> getWaitingRewardContractorId() const;
    /// -1 when the contractor is not listed.
    int getContractorIndex(const std::string& contractorId) const;
    /// The first row whose level the player has reached, whatever else locks it.
    std::optional<std::string> getFirstUnlockedContractorId() const;
    Ref<ContractsListRendererDTO> createDTO(const Ref<ContractorVO>& contractorVO) const;

    void selectContractor(const std::string& contractorId) override;
    bool isRewardFilterOn() const override;
    IContractorsModel* contractorsModel() const override { return _contractorsModel; }
    IPlayerModel* playerModel() const override { return _playerModel; }
    ITimeService* timeService() const override { return _timeService; }
    ITrainsModel* trainsModel() const override { return _trainsModel; }

    /// The rows, in their order.
    const std::vector<Ref<ContractsListRendererDTO>>& rows() const { return _rows; }

private:
    Ref<IPlayerModel> _playerModel;
    Ref<ITimeService> _timeService;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<ITrainsModel> _trainsModel;
    Ref<ui::ListControl> listContractors;
    Ref<ui::ICanBeSelected> btnSwitch;
    Ref<ui::IHaveInteraction> btnUp;
    Ref<ui::IHaveInteraction> btnDown;

    IContractsListControllerDelegate* _delegate;
    Ref<ui::View> _screenView;
    Ref<ListControlSliderArrows> _sliderArrowsControll;
    std::vector<Ref<ContractsListRendererDTO>> _rows;
};

} // namespace duzeva::game
