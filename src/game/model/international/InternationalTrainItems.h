#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

class ContractorVO;
class FriendVO;
class ITDestinationDefinition;
class MaterialsAndXpLoad;
class TrainLoad;
class TrainModel;

/// One possible receiver of an international train: a friend or a contractor, with its lock and its lists.
class FriendItemDTO final : public virtual Object {
public:
    static Ref<FriendItemDTO> fromContractor(Ref<ContractorVO> contractor);
    static Ref<FriendItemDTO> fromFriend(Ref<FriendVO> friendVO);

    FriendItemDTO(Ref<ContractorVO> contractorVO, Ref<FriendVO> friendVO)
        : _contractorVO(std::move(contractorVO)), _friendVO(std::move(friendVO)) {}

    std::string id() const;
    std::string fullName() const;
    /// The contractor's name, the built-in friend's full name, or a friend's first name.
    std::string firstName() const;
    bool isFriend() const { return static_cast<bool>(_friendVO); }
    bool isContractor() const { return static_cast<bool>(_contractorVO); }
    const Ref<ContractorVO>& contratorVO() const { return _contractorVO; }
    const Ref<FriendVO>& friendVO() const { return _friendVO; }

    /// The receiver cannot be chosen, for the reason shown.
    bool isLocked = false;
    std::string lockReason;
    /// Contractors: the level from which one can receive.
    int fromLevel = 0;
    /// Contractors: nothing more to deliver for now.
    bool isFinished = false;
    /// Contractors: the place in the screen's order, from 0.
    int orderId = 0;
    /// Friends: has sent the player an international train.
    bool isInSenderList = false;
    bool firstGroup = false;
    bool secondGroup = false;
    bool thirdGroup = false;

private:
    Ref<ContractorVO> _contractorVO;
    Ref<FriendVO> _friendVO;
};

/// The orders in which receivers are listed: below zero puts the first one first.
struct FriendItemFriendComparatorZentile {
    /// Unlocked first, then by name, character by character.
    static int compare(const Ref<FriendItemDTO>& item1, const Ref<FriendItemDTO>& item2);
    static int compareOrderId(const Ref<FriendItemDTO>& item1, const Ref<FriendItemDTO>& item2);
};

namespace it {

/// One material of an international load: the most that may go, and what the player chose.
class MaterialDTO final : public virtual Object {
public:
    MaterialDTO(std::string materialId, double maxAmount)
        : _materialId(std::move(materialId)), _maxAmount(maxAmount), _currentAmount(maxAmount) {}

    /// "xp" for experience.
    const std::string& materialId() const { return _materialId; }
    double currentAmount() const { return _currentAmount; }
    double maxAmount() const { return _maxAmount; }
    void setCurrentAmount(double value) { _currentAmount = value; }

private:
    std::string _materialId;
    double _maxAmount;
    double _currentAmount;
};

} // namespace it

/// One of the receiver slots of the send screen.
class SelectedFriendItemDTO final : public virtual Object {
public:
    static constexpr int EMPTY = 0;
    static constexpr int FULL = 1;
    /// A slot that the player does not own yet; it never takes a receiver.
    static constexpr int LOCKED = 2;

    explicit SelectedFriendItemDTO(int state) : _state(state) {}

    const Ref<FriendItemDTO>& friendItemDTO() const { return _friendItemDTO; }
    /// Fills or empties an open slot; gives the value passed in.
    const Ref<FriendItemDTO>& setFriendItemDTO(const Ref<FriendItemDTO>& value);
    bool canRemove() const { return _canRemove; }
    bool setCanRemove(bool value) { return _canRemove = value; }
    int state() const { return _state; }

private:
    int _state;
    Ref<FriendItemDTO> _friendItemDTO;
    bool _canRemove = true;
};

/// Everything that one send of an international train needs.
class SendITDataDTO final : public virtual Object {
public:
    Ref<ITDestinationDefinition> destinationDef;
    Ref<TrainModel> trainModel;
    /// The whole load, undivided.
    Ref<MaterialsAndXpLoad> trainLoad;
    /// What each receiver gets.
    Ref<TrainLoad> receiverLoad;
    std::vector<std::string> friendIds;
    std::vector<std::string> contractorIds;
};

} // namespace duzeva::game
