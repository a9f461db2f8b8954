#pragma once

#include "core/signals/Signal.h"
#include "game/model/friends/FriendCustomListEnum.h"
#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

class ContractorVO;
class FriendItemDTO;
class SelectedFriendItemDTO;

/// What the rows of the international train screen ask of the pickers that list them: the receivers and the load.
class IInternationalTrainsPicker : public virtual IViewControllerDelegate {
public:
    /// How many receivers may be picked: the player's allowance, but never more than the slots that the screen shows.
    virtual int maxAcceptors() const = 0;

    virtual void onContractorSelect(FriendItemDTO* item) = 0;
    virtual void onContractorPinned(ContractorVO* contractor) = 0;
    virtual void onContractorUnpinned(ContractorVO* contractor) = 0;
    virtual void onFriendSelect(FriendItemDTO* item) = 0;
    virtual void onFriendGroupChange(FriendItemDTO* item, FriendCustomListEnum listId) = 0;
    virtual void onSelectedFriendRemove(SelectedFriendItemDTO* slot) = 0;
    virtual void onMaterialChange() = 0;
    /// Whether the typed amounts of the load may show: the load is on screen, started and not covered.
    virtual core::Signal1<bool>& onParentVisible() = 0;
    /// What `onParentVisible` said last.
    virtual bool parentVisible() const = 0;
};

/// The phone's pickers, where a row is marked when it is picked and a second tap lets it go.
class IInternationalTrainsPhonePicker : public virtual IInternationalTrainsPicker {
public:
    /// The receivers picked so far.
    virtual int recipients() const = 0;
    virtual void onContractorDeselect(FriendItemDTO* item) = 0;
    virtual void onFriendDeselect(FriendItemDTO* item) = 0;
};

} // namespace duzeva::game
