/*
 * Checks the ordering of friends who can receive a train and the slots that hold a chosen one. The
 * comparator gives -1, 0 or 1, with locked friends last, and a slot's state follows from what is
 * put into it.
 */
#include "game/model/international/InternationalTrainItems.h"
#include "game/model/friends/FriendVO.h"
#include "runtime/Json.h"

#include <gtest/gtest.h>

namespace duzeva::game {
namespace {

Ref<FriendItemDTO> friendNamed(const char* first, bool locked = false) {
    // The name is pasted into the JSON unescaped, so it must hold no quote or backslash.
    const auto item = FriendItemDTO::fromFriend(
        make<FriendVO>(first, parseJson(std::string(R"({"first_name": ")") + first + R"(", "last_name": "X"})")));
    item->isLocked = locked;
    return item;
}

TEST(InternationalTrainItems, ReceiversSortUnlockedFirstThenByTheirNamesCharacters) {
    using C = FriendItemFriendComparatorZentile;
    // The lock outweighs the name: "Zed" goes before a locked "Abe", and swapping the arguments
    // swaps the sign.
    EXPECT_EQ(C::compare(friendNamed("Zed"), friendNamed("Abe", true)), -1);
    EXPECT_EQ(C::compare(friendNamed("Abe", true), friendNamed("Zed")), 1);
    // Case counts: "B" is 66 and "b" is 98.
    EXPECT_EQ(C::compare(friendNamed("Bob"), friendNamed("bob")), -1);
    EXPECT_EQ(C::compare(friendNamed("Bob"), friendNamed("Bob")), 0);
    // A name beyond the first 65536 characters starts with a surrogate, which comes before U+FF21 in UTF-16 units,
    // although its UTF-8 bytes come after.
    EXPECT_EQ(C::compare(friendNamed("\U0001F600"), friendNamed("\uFF21")), -1);
    const auto a = friendNamed("A");
    const auto b = friendNamed("B");
    a->orderId = 2;
    b->orderId = 5;
    EXPECT_EQ(C::compareOrderId(a, b), -1);
    EXPECT_EQ(C::compareOrderId(a, a), 0);
    EXPECT_EQ(a->firstName(), "A");
    EXPECT_EQ(a->fullName(), "A X");
}

TEST(InternationalTrainItems, ALockedSlotNeverTakesAReceiver) {
    const auto receiver = friendNamed("Ann");
    SelectedFriendItemDTO locked(SelectedFriendItemDTO::LOCKED);
    // The locked slot hands the refused receiver back and stays empty, so the caller still has it.
    EXPECT_EQ(locked.setFriendItemDTO(receiver), receiver);
    EXPECT_EQ(locked.state(), SelectedFriendItemDTO::LOCKED);
    EXPECT_EQ(locked.friendItemDTO(), nullptr);
    SelectedFriendItemDTO open(SelectedFriendItemDTO::EMPTY);
    open.setFriendItemDTO(receiver);
    EXPECT_EQ(open.state(), SelectedFriendItemDTO::FULL);
    // Setting null empties an open slot again.
    open.setFriendItemDTO(nullptr);
    EXPECT_EQ(open.state(), SelectedFriendItemDTO::EMPTY);
    EXPECT_EQ(it::MaterialDTO("5", 120).currentAmount(), 120);
}

} // namespace
} // namespace duzeva::game
