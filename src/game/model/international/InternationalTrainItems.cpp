/*
 * Wraps a friend or a contractor as one kind of receiver, orders such receivers and puts them into
 * slots. The two factories set exactly one of the two references, and the name and id getters rely
 * on that: they ask the contractor if there is one, else the friend, without a further null check.
 */
#include "game/model/international/InternationalTrainItems.h"

#include "game/model/contractors/ContractorVO.h"
#include "game/model/friends/FriendVO.h"
#include "runtime/Text.h"

namespace duzeva::game {
namespace {

// Compares instead of subtracting, because `a - b` can overflow for values far apart.
int compareNumbers(int a, int b) {
    if (a < b) {
        return -1;
    }
    return a > b ? 1 : 0;
}

} // namespace

Ref<FriendItemDTO> FriendItemDTO::fromContractor(Ref<ContractorVO> contractor) {
    return make<FriendItemDTO>(std::move(contractor), nullptr);
}

Ref<FriendItemDTO> FriendItemDTO::fromFriend(Ref<FriendVO> friendVO) {
    return make<FriendItemDTO>(nullptr, std::move(friendVO));
}

std::string FriendItemDTO::id() const {
    return _contractorVO ? _contractorVO->contractorId() : _friendVO->id();
}

std::string FriendItemDTO::fullName() const {
    return _contractorVO ? _contractorVO->fullName() : _friendVO->fullName();
}

std::string FriendItemDTO::firstName() const {
    if (_contractorVO) {
        return _contractorVO->fullName();
    }
    // The built-in friend goes by the full name; only other friends are shortened.
    return _friendVO->isMrBill() ? _friendVO->fullName() : _friendVO->firstName();
}

int FriendItemFriendComparatorZentile::compare(const Ref<FriendItemDTO>& item1, const Ref<FriendItemDTO>& item2) {
    // The lock decides before the name: an unlocked "Zoe" gives -1 against a locked "Adam" and
    // comes first.
    if (item1->isLocked != item2->isLocked) {
        return item1->isLocked ? 1 : -1;
    }
    // By UTF-16 units, as the names are ordered everywhere else; bytes would put accented letters elsewhere.
    return text::compareUtf16(item1->fullName(), item2->fullName());
}

int FriendItemFriendComparatorZentile::compareOrderId(const Ref<FriendItemDTO>& item1,
                                                      const Ref<FriendItemDTO>& item2) {
    return compareNumbers(item1->orderId, item2->orderId);
}

const Ref<FriendItemDTO>& SelectedFriendItemDTO::setFriendItemDTO(const Ref<FriendItemDTO>& value) {
    // A locked slot keeps its state and stays empty, yet the caller still gets `value` back. To
    // learn whether it was taken, read `state()`.
    if (_state != LOCKED) {
        _friendItemDTO = value;
        _state = value ? FULL : EMPTY;
    }
    return value;
}

} // namespace duzeva::game
