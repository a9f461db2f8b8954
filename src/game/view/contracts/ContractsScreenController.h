#pragma once

#include "game/view/contracts/list/IContractsListControllerDelegate.h"
#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>

namespace duzeva::core {
class DispatcherEvent;
} // namespace duzeva::core

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractsConfig;
class ContractsDetailController2;
class ContractsListController;
class IContractorsModel;
class IExtensionsModel;
class IGUIService;
class IPlayerModel;
class ITimeService;

/// The contractors beside the contract of the one selected. On opening it selects the contractor it was opened for,
/// or, from the player's own station on the tablet, the first whose reward waits, else the first that the level
/// allows. It keeps the selection while the models change, and closes when the selected contractor's season ends.
class ContractsScreenController final : public BaseViewController, public virtual IContractsListControllerDelegate {
public:
    static void describe(ClassBuilder<ContractsScreenController>& c);

    ~ContractsScreenController() override;

    void created() override;
    void init() override;
    void destroy() override;
    bool cancelable() const override { return true; }

    /// Rebuilds the list and redraws the detail; on opening also picks and scrolls to the selection.
    void update(bool fromInit = false);
    /// Ignored for a contractor above the player's level.
    void showDetail(const std::string& contractorId) override;
    void updateScreenViewState(const std::string& contractorID);
    void onContractorsUpdated(core::DispatcherEvent* event);
    void onContractorExpired(core::DispatcherEvent* event);
    void onPlayAgainConfirmed(core::DispatcherEvent* event);
    void onConfirmExpired(ActionResponder* responder, std::string action);
    void onPlayerLevelChanged(core::DispatcherEvent* event);
    void onCloseTriggered();
    /// Back to no contractor shown; the list stays as it is.
    void onBackTriggered();

    const std::optional<std::string>& selectedContractorId() const { return _selectedContractorId; }
    const Ref<ContractsListController>& listController() const { return _subControllerList; }
    const Ref<ContractsDetailController2>& detailController() const { return _subControllerDetail; }

private:
    Ref<IContractorsModel> _contractorsModel;
    Ref<ITimeService> _timeService;
    Ref<IPlayerModel> _playerModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IGUIService> guiService;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBack;

    Ref<ContractsListController> _subControllerList;
    Ref<ContractsDetailController2> _subControllerDetail;
    Ref<ContractsConfig> _contractsConfig;
    std::optional<std::string> _selectedContractorId;
    Ref<ActionResponder> _expiredModal;
};

} // namespace duzeva::game
