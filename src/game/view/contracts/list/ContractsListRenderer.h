#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractsListRendererDTO;
class ContractsSharedInfoController;
class IContractsListDelegate;

/// The compact row of the contract list: the contractor's avatar, its head block and a button that opens its detail.
/// It may get its item before its list; it then shows it once the list is there.
class ContractsListRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<ContractsListRenderer>& c);

    void setView(ui::IView* view) override;
    /// The list must be an `IContractsListDelegate`.
    void setContext(const Value& value) override;
    void setData(const Value& data) override;
    void destroy() override;

    void onOpenTriggered();
    /// Set again on every item, even when it is unchanged.
    void updateState();
    void onTrainUpdate(double = 0);
    /// The list is shown: the train time runs.
    void init();
    void deinit();

    /// The state of a row by the model's record of its contractor, which may be newer than the one of its item.
    static const char* rowState(IContractsListDelegate& list, const ContractsListRendererDTO& row);
    /// The list that a row is given as its context; anything else is a programming error and throws.
    static Ref<IContractsListDelegate> listOf(const Value& value);
    /// Hands the row's contractor to the list as the one to show; nothing without an item or a list.
    static void openDetail(IContractsListDelegate* list, const ContractsListRendererDTO* row);
    /// The arrival of the contractor's next train in its head block; none without an item or a list.
    static void showClosestTrain(ContractsSharedInfoController& info, IContractsListDelegate* list,
                                 const ContractsListRendererDTO* row);

private:
    void show();

    Ref<ui::IHaveSkin> imgContractor;
    Ref<ui::IHaveInteraction> btnOpen;
    Weak<IContractsListDelegate> _listContext;
    Ref<ContractsListRendererDTO> _rendererDTO;
    Ref<ContractsSharedInfoController> _infoController;
};

} // namespace duzeva::game
