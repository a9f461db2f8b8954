/*
 * Declares the phone's picker, which relies on the base class for the receivers, the slots and the
 * train load and replaces the steps that differ. The private overrides are hooks of the base class
 * for setting up buttons, lists and filters and for reacting to picks. Two toggle groups hold the
 * selections: the inherited one for the filter bar, and one for the material whose slider is
 * shown. The receiver count and the marks come from the screen's receivers.
 */
#pragma once

#include "game/view/international/InternationalTrainsListControllerZentile.h"

namespace duzeva::ui {
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class MaterialsMobileControllerZentile;

/// The phone's form of the receiver lists: contractors and friends share one filter bar, picks stay in their lists
/// and are marked there, and the load shows one material at a time under four material buttons.
class InternationalTrainsListMobileControllerZentile final : public InternationalTrainsListControllerZentile,
                                                             public IInternationalTrainsPhonePicker {
public:
    static void describe(ClassBuilder<InternationalTrainsListMobileControllerZentile>& c);

    InternationalTrainsListMobileControllerZentile(IInternationalTrainsScreen* controller,
                                                   const ui::ComponentsMap& componentsMap);

    void created() override;
    void deinit() override;

    // Contractors and friends together.
    int recipients() const override;
    int setMaxAcceptors(int value) override;
    // Receivers stay in the list, unlike in the base class, and their marks are set again.
    void updateContractorsList(const std::vector<Ref<FriendItemDTO>>& contractors) override;
    void updateFriendLists(std::vector<Ref<FriendItemDTO>> allFriends, std::vector<Ref<FriendItemDTO>> senders,
                           std::vector<Ref<FriendItemDTO>> firstGroup, std::vector<Ref<FriendItemDTO>> secondGroup,
                           std::vector<Ref<FriendItemDTO>> thirdGroup) override;
    // Selects the contractors filter even when nothing is resent.
    void updateResendData() override;
    void changeScreenToSend() override;
    void onContractorSelect(FriendItemDTO* item) override;
    void onFriendSelect(FriendItemDTO* item) override;
    void onContractorDeselect(FriendItemDTO* item) override;
    void onFriendDeselect(FriendItemDTO* item) override;
    void onSelectedFriendRemove(SelectedFriendItemDTO* slot) override;
    void onMaterialChange() override;

    Ref<ui::ToggleButton> btnContractors;
    Ref<ui::IHaveInteraction> btnSendTrain;
    Ref<ui::Label> lblRecipients;
    Ref<ui::ICanBeSelected> btnFirstMaterial;
    Ref<ui::ICanBeSelected> btnSecondMaterial;
    Ref<ui::ICanBeSelected> btnThirdMaterial;
    Ref<ui::ICanBeSelected> btnFourthMaterial;

private:
    void initButtons() override;
    void initMaterials() override;
    void initFriendsLists() override;
    void initFilterGroups() override;
    // The argument is unused; the selection of the filter group decides.
    void updateFriendFilterHandler(ui::ICanBeSelected* selected) override;
    void selectRecipient(FriendItemDTO* recipient) override;
    void deselectRecipient(FriendItemDTO* recipient) override;
    // Empty because picked items stay in their lists, so nothing has to leave them or come back.
    void addToFilters(FriendItemDTO*) override {}
    void removeFromFilters(FriendItemDTO*) override {}
    void onSendTrain();
    void updateMaterialSwitch(ui::ICanBeSelected* selected);
    // Skips an index that has no material row.
    void updateMaterialAmount(int index);
    void updateRecipients();
    /// Marks the contractors that are receivers.
    void markContractors();

    // Null after deinit, until initButtons makes a new one.
    Ref<ui::ToggleGroup> _materialToggle;
    // Filled by created, in material order; the position is the index given to
    // _materialsController.
    std::vector<Ref<ui::ICanBeSelected>> _updateBtns;
    Ref<MaterialsMobileControllerZentile> _materialsController;
    // Holds the selected material or nothing, never the whole load.
    Ref<ui::ListProvider> _currentMaterialCollection;
};

} // namespace duzeva::game
