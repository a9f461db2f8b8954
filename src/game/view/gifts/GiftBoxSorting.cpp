/*
 * Orders two gift lists with three-way comparisons, where a negative result puts the first gift
 * ahead. Gifts to send go by category and materials then by level; received gifts put gems first,
 * then go by time. Both sorts are stable, so gifts that compare equal keep their order.
 */
#include "game/view/gifts/GiftBoxSorting.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/GiftDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/view/gifts/GiftBoxDefinition.h"
#include "game/view/gifts/GiftReceivedDTO.h"
#include "runtime/Sort.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace duzeva::game::GiftBoxSorting {

namespace {

constexpr std::array<std::string_view, 6> SEND_CATEGORIES = {
    ObjectType::FLAG,       ObjectType::WAGON,   ObjectType::BUILDING,
    ObjectType::DECORATION, ObjectType::PACKAGE, ObjectType::MATERIAL,
};

// The place in the table is the rank: a flag gives 0, a material 5. A type not listed gives 6 and
// goes last.
std::size_t rank(const GiftDefinition& gift) {
    return static_cast<std::size_t>(std::ranges::find(SEND_CATEGORIES, gift.objectDefinitionType()) -
                                    SEND_CATEGORIES.begin());
}

// A material without a definition counts as level 0.
int materialLevel(const GiftDefinition& gift, const IDefinitionsDatabase& definitions) {
    const auto material =
        recordCast<MaterialDefinition>(definitions.getDefinition(ObjectType::MATERIAL, gift.objectDefinitionId()));
    return material ? material->level() : 0;
}

// Keeps only the direction, so a large difference in time cannot overflow the int result.
int sign(double value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

} // namespace

int compareGiftsToSend(const GiftDefinition& a, const GiftDefinition& b, const IDefinitionsDatabase& definitions) {
    const std::size_t rankA = rank(a);
    const std::size_t rankB = rank(b);
    if (rankA != rankB) {
        return rankA < rankB ? -1 : 1;
    }
    // The ranks are equal here, so looking at one gift's type is enough for both.
    if (a.objectDefinitionType() == ObjectType::MATERIAL) {
        return sign(materialLevel(a, definitions) - materialLevel(b, definitions));
    }
    return 0;
}

int giftBoxSort(const GiftReceivedDTO& a, const GiftReceivedDTO& b) {
    const bool gemA = a.item()->isGem();
    const bool gemB = b.item()->isGem();
    if (gemA != gemB) {
        return gemA ? -1 : 1;
    }
    // Only among gems do those that can be sent on come first.
    if (gemA && a.gift()->canResend() != b.gift()->canResend()) {
        return a.gift()->canResend() ? -1 : 1;
    }
    // Newest first: times 100 for a and 300 for b give 1, which puts b ahead.
    return sign(b.gift()->when() - a.gift()->when());
}

void sortGiftsToSend(std::vector<Ref<GiftDefinition>>& gifts, const IDefinitionsDatabase& definitions) {
    stableSort(gifts, [&](const Ref<GiftDefinition>& a, const Ref<GiftDefinition>& b) {
        return compareGiftsToSend(*a, *b, definitions);
    });
}

void sortGiftBox(std::vector<Ref<GiftReceivedDTO>>& gifts) {
    stableSort(gifts, [](const Ref<GiftReceivedDTO>& a, const Ref<GiftReceivedDTO>& b) { return giftBoxSort(*a, *b); });
}

} // namespace duzeva::game::GiftBoxSorting
