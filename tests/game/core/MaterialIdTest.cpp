/*
 * Checks how material ids are ordered and turned into keys for their names.
 */
#include "game/core/MaterialId.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(MaterialId, SortsByNumberWithPseudoIdsFirst) {
    // Compared as text, "10" would come before "2".
    EXPECT_EQ(MaterialId::sortMaterialById("2", "10"), -1);
    EXPECT_EQ(MaterialId::sortMaterialById("1", "xp"), 1);
    EXPECT_EQ(MaterialId::sortMaterialById("xp", "xp"), 0);
}

TEST(MaterialId, NameKeysPadTheIdToTwoDigits) {
    EXPECT_EQ(MaterialId::getLocaFor("6"), "MAN006");
    EXPECT_EQ(MaterialId::getLocaFor("20"), "MAN020");
    // Two digits are a minimum: "123" keeps all three after "MAN0".
    EXPECT_EQ(MaterialId::getLocaFor("123"), "MAN0123");
}

} // namespace
} // namespace duzeva::game
