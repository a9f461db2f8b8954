#pragma once

#include "core/signals/Signal.h"
#include "game/model/friends/FriendCustomListEnum.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/international/IInternationalTrainsPicker.h"
#include "ui/view/IView.h"

#include <map>
#include <vector>

namespace duzeva::ui {
class ICanBeSelected;
class IHaveInteraction;
class Label;
class ListControl;
class ListProvider;
class TextInput;
class TextInputWrapper;
class ToggleGroup;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractorVO;
class FriendItemDTO;
class IGUIService;
class IInternationalTrainsScreen;
class IMaterialsModel;
class ListControlSliderArrows;
class MaterialsAndXpLoad;
class MultiSelectableListControlContext;
class SelectedFriendItemDTO;
class TrainLoad;
namespace it {
class MaterialDTO;
}

/// Everything that the player picks on the send screen of an international train: the friends and contractors who
/// receive it, in the receiver slots, and how much of each material it takes. The screen makes it, and it reaches the
/// train and the receivers through the screen.
///
/// On this form a picked friend or contractor leaves the lists it was picked from, and comes back in its place when
/// its slot lets it go.
class InternationalTrainsListControllerZentile : public BaseViewController, public virtual IInternationalTrainsPicker {
public:
    /// The search waits for the player to stop typing for this long.
    static constexpr int SEARCH_DELAY_MS = 300;

    static void describe(ClassBuilder<InternationalTrainsListControllerZentile>& c);

    InternationalTrainsListControllerZentile(IInternationalTrainsScreen* controller,
                                             const ui::ComponentsMap& componentsMap);

    void created() override;
    void init() override;
    void deinit() override;
    void isblocked(bool blocked) override;
    void destroy() override;

    /// The screen's contractors, in its order; those that are receivers stay out.
    virtual void updateContractorsList(const std::vector<Ref<FriendItemDTO>>& contractors);
    /// The five friend lists, each sorted by the screen.
    virtual void updateFriendLists(std::vector<Ref<FriendItemDTO>> allFriends, std::vector<Ref<FriendItemDTO>> senders,
                                   std::vector<Ref<FriendItemDTO>> firstGroup,
                                   std::vector<Ref<FriendItemDTO>> secondGroup,
                                   std::vector<Ref<FriendItemDTO>> thirdGroup);
    /// The sender list arrived: marks the friends who sent the player a train.
    void updateFriendSenderList();
    /// When the screen was opened to send the train again: picks its last receivers and goes on to the load.
    virtual void updateResendData();
    /// Goes on to the load, with at least one receiver.
    virtual void changeScreenToSend();
    void clickBackButton();
    /// The load set on the sliders, with the experience of the whole train for these receivers.
    Ref<MaterialsAndXpLoad> getTrainLoad() const;

    int maxAcceptors() const override { return _maxAcceptors; }
    /// Empties the receivers and lays the slots out again.
    virtual int setMaxAcceptors(int value);

    // What the rows call.
    void onContractorSelect(FriendItemDTO* item) override;
    void onContractorPinned(ContractorVO* contractor) override;
    void onContractorUnpinned(ContractorVO* contractor) override;
    void onFriendSelect(FriendItemDTO* item) override;
    void onFriendGroupChange(FriendItemDTO* item, FriendCustomListEnum listId) override;
    void onSelectedFriendRemove(SelectedFriendItemDTO* slot) override;
    void onMaterialChange() override;
    core::Signal1<bool>& onParentVisible() override { return _onParentVisible; }
    bool parentVisible() const override { return _parentVisible; }

    bool isContractorSelectedAsReceiver(const std::string& contractorId) const;

    // The controls of the screen's view, by their ids.
    Ref<ui::ListControl> listSelectContractors;
    Ref<ui::IHaveInteraction> btnUp;
    Ref<ui::IHaveInteraction> btnDown;
    Ref<ui::ListControl> listSelectFriends;
    Ref<ui::IHaveInteraction> btnUpFriends;
    Ref<ui::IHaveInteraction> btnDownFriends;
    Ref<ui::ListControl> listSelectedRecipients;
    Ref<ui::ListControl> listMaterials;
    Ref<ui::ListControl> listFriendsGet;
    Ref<ui::Label> lblRecipientsNumber;
    Ref<ui::Label> lblTime;
    Ref<ui::Label> lblDuration;
    Ref<ui::ICanBeSelected> btnAllFriends;
    Ref<ui::ICanBeSelected> btnSenders;
    Ref<ui::ICanBeSelected> btnGroup1;
    Ref<ui::ICanBeSelected> btnGroup2;
    Ref<ui::ICanBeSelected> btnGroup3;
    Ref<ui::TextInput> tiSearch;

    const std::vector<Ref<FriendItemDTO>>& contractorsList() const { return _contractorsListCollection; }
    const std::vector<Ref<FriendItemDTO>>& allFriendsList() const { return _allFriendsListCollection; }
    const std::vector<Ref<FriendItemDTO>>& sendersList() const { return _senderListGroupListCollection; }
    const std::vector<Ref<FriendItemDTO>>& groupList(FriendCustomListEnum listId) const;
    const std::vector<Ref<it::MaterialDTO>>& materialRows() const { return _materialRows; }
    const std::vector<Ref<it::MaterialDTO>>& receiverRows() const { return _receiverRows; }
    /// The native field over `tiSearch`, or null without one.
    const Ref<ui::TextInputWrapper>& searchInput() const { return _tiSearchWrapper; }

protected:
    virtual void initButtons() {}
    virtual void initMaterials();
    virtual void initFriendsLists();
    virtual void initFilterGroups();
    /// Shows the friends of the selected filter, or of `selected` when given.
    virtual void updateFriendFilterHandler(ui::ICanBeSelected* selected);
    bool filterFriend(const FriendItemDTO& item) const;
    void initializeRecipientsList();
    virtual void selectRecipient(FriendItemDTO* recipient);
    virtual void deselectRecipient(FriendItemDTO* recipient);
    virtual void addToFilters(FriendItemDTO* item);
    virtual void removeFromFilters(FriendItemDTO* item);
    void updateResendContractors(bool setSelectedIndices = false);
    void updateResendFriends(bool setSelectedIndices = false);
    void updateTripTime();
    void updateContractorListProvider(ui::ListProvider* provider);
    void updateRecipientsListProvider(std::vector<Ref<SelectedFriendItemDTO>> slots);
    void updateMaterialListProvider(std::vector<Ref<it::MaterialDTO>> rows);
    void updateFriendGetListProvider(std::vector<Ref<it::MaterialDTO>> rows);
    /// The friends' list of one filter control, or null for another control.
    std::vector<Ref<FriendItemDTO>>* friendsOf(const ui::ICanBeSelected* filter);
    /// Writes the receivers into the open slots, in order, and redraws them.
    void writeSlots();
    void updateCounter();
    /// The slots that can hold a receiver.
    int openSlots() const;
    void dispatchParentVisible(bool visible);
    void onSearchChanged();
    void setSearchVisible(bool visible);
    /// The scroll position to remember for the friends list under each filter.
    void rememberFriendsPosition();
    void showFriends(ui::ICanBeSelected* selected, std::vector<Value> rows);

    Ref<IGUIService> guiService;
    Ref<IMaterialsModel> materialsModel;

    Weak<IInternationalTrainsScreen> _controller;
    // The screen's view keeps the map as long as this controller lives.
    const ui::ComponentsMap* _componentsMap;
    std::vector<Ref<FriendItemDTO>> _contractorsListCollection;
    std::vector<Ref<FriendItemDTO>> _allFriendsListCollection;
    std::vector<Ref<FriendItemDTO>> _senderListGroupListCollection;
    std::vector<Ref<FriendItemDTO>> _firstGroupListCollection;
    std::vector<Ref<FriendItemDTO>> _secondGroupListCollection;
    std::vector<Ref<FriendItemDTO>> _thirdGroupListCollection;
    Ref<ui::ToggleGroup> _filterToggleGroup;
    Weak<ui::ICanBeSelected> _lastFriendFilterControl;
    std::map<const ui::ICanBeSelected*, int> _listSelectFriendsPosition;
    int _listSelectContractorsPosition = 0;
    Ref<ui::TextInputWrapper> _tiSearchWrapper;
    Ref<MultiSelectableListControlContext> _contractorsContext;
    Ref<MultiSelectableListControlContext> _friendsContext;
    Ref<ListControlSliderArrows> _contractorsSliderArrowsControll;
    Ref<ListControlSliderArrows> _friendsSliderArrowsControll;
    Ref<ui::ListProvider> _materialsCollection;
    std::vector<Ref<it::MaterialDTO>> _materialRows;
    std::vector<Ref<it::MaterialDTO>> _receiverRows;
    std::vector<Ref<SelectedFriendItemDTO>> _slots;
    Ref<TrainLoad> _maxTrainCapacity;
    int _maxAcceptors = 1;
    core::Signal1<bool> _onParentVisible;
    bool _parentVisible = false;
    bool _isBlocked = true;
    bool _isInited = false;
    bool _isSendScreen = false;
};

} // namespace duzeva::game
