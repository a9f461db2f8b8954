/*
 * Checks how a gift's definition becomes attribute rows and in what order gifts are listed. The
 * fixture fills the definitions, starts the panel and then builds one attributes renderer over the
 * panel's container, in that order. A row test wraps a definition in a GiftBoxDefinition, hands it
 * to that renderer and reads the rows back. The sorting tests draw nothing: they sort a list in
 * place and compare the names that come out.
 */
#include "../widgets/AttributePanelTest.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/GiftDefinition.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/view/gifts/GiftBoxDefinition.h"
#include "game/view/gifts/GiftBoxSorting.h"
#include "game/view/gifts/GiftReceivedDTO.h"
#include "game/view/gifts/GiftRendererAttributes.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The rows of gift items on the tablet's package, over a building, a flag, two wagons, a decoration and materials of
/// levels 1 and 3.
class GiftItemData : public AttributePanelTest {
protected:
    // Ids repeat across types (1 is a building, a flag, a wagon and a decoration), so an id has a
    // meaning only together with its type.
    GiftItemData() {
        definitions.add(ObjectType::BUILDING, {{"id", 1}, {"generating_people_per_hour", 1200}, {"content_width", 4}});
        definitions.add(ObjectType::FLAG, {{"id", 1}, {"capacity_increase", 25}, {"income_increase", 10}});
        definitions.add(ObjectType::WAGON, {{"id", 1}, {"wagon_type", "xp"}, {"bonus_pct", 15}});
        definitions.add(
            ObjectType::WAGON,
            {{"id", 2}, {"wagon_type", "passenger_and_mail"}, {"capacity_people", 20}, {"capacity_post", 5}});
        definitions.add(ObjectType::WAGON, {{"id", 3}, {"wagon_type", "cargo"}});
        definitions.add(ObjectType::DECORATION, {{"id", 1}});
        definitions.add(ObjectType::MATERIAL, {{"id", 2}, {"level", 1}});
        definitions.add(ObjectType::MATERIAL, {{"id", 5}, {"level", 1}});
        definitions.add(ObjectType::MATERIAL, {{"id", 7}, {"level", 3}});
        // The gifts get ids 1 to 4 in the order material 7, flag 1, material 5, wagon 1. The
        // sorted order differs from this, so a sort that left the list alone would fail.
        int id = 1;
        for (const auto& [type, defId] : {std::pair{"material", "7"}, std::pair{"flag", "1"},
                                          std::pair{"material", "5"}, std::pair{"wagon", "1"}}) {
            definitions.add(ObjectType::GIFT, {{"id", id++},
                                               {"day", 1},
                                               {"object_def_type", type},
                                               {"object_def_id", defId},
                                               {"amount", 1},
                                               {"is_enabled", true}});
        }
        startPanel();
        attributes = make<GiftRendererAttributes>(factory, container);
    }

    Ref<GiftBoxDefinition> item(const char* type, const char* id) {
        return make<GiftBoxDefinition>(database->getDefinition(type, id));
    }

    // The id and defId are pasted into the JSON text unescaped, so they must hold no quotes or
    // backslashes.
    Ref<GiftReceivedDTO> received(const std::string& id, const char* defId, double when, bool canResend) {
        const auto gift = make<GiftVO>(parseJson(R"({"gift_id": ")" + id + R"(", "object_def_type": "material",
            "object_def_id": ")" + defId + R"(", "object_def_amount": 1, "sent_time": )" +
                                                 std::to_string(when) + R"(, "can_resend": )" +
                                                 (canResend ? "true" : "false") + "}"));
        return make<GiftReceivedDTO>(gift, nullptr, database->getDefinition(ObjectType::MATERIAL, defId));
    }

    Ref<GiftRendererAttributes> attributes;
};

// One renderer serves the cases in turn. The two without rows come after those with rows, so they
// also prove that setAttributes clears what the gift before them left.
TEST_F(GiftItemData, EachKindShowsItsOwnRows) {
    const struct {
        const char* type;
        const char* id;
        const char* giftType;
        std::vector<std::string> rows;
    } cases[] = {
        {"building", "1", GiftBoxDefinition::BUILDING, {"Passengers +1 200/h", "Width 4"}},
        {"flag", "1", GiftBoxDefinition::FLAG, {"Limit +25%", "Income +10%"}},
        {"wagon", "1", GiftBoxDefinition::WAGON_XP, {"Bonus +15%"}},
        {"wagon", "3", GiftBoxDefinition::DEFAULT, {}},
        {"decoration", "1", GiftBoxDefinition::DEFAULT, {}},
    };
    for (const auto& [type, id, giftType, expected] : cases) {
        const auto gift = item(type, id);
        EXPECT_EQ(gift->giftType(), giftType) << type << id;
        // True for the cargo wagon and the decoration as well, so hasAttributes does not promise
        // that there are rows.
        EXPECT_TRUE(gift->hasAttributes()) << type << id;
        attributes->setAttributes(*gift);
        EXPECT_EQ(rows(), expected) << type << id;
    }
    const auto coach = item("wagon", "2");
    EXPECT_EQ(coach->giftType(), GiftBoxDefinition::WAGON_PEOPLE);
    EXPECT_EQ(coach->attribute(GiftBoxDefinition::CAPACITY_POST), "5");
    attributes->setAttributes(*coach);
    // Both capacities, 20 passengers and 5 mail, share a single child of the container.
    EXPECT_EQ(container->numChildren(), 1);
}

TEST_F(GiftItemData, MaterialsAndMissingDefinitionsHaveNoAttributes) {
    const auto gems = item("material", "2");
    EXPECT_FALSE(gems->hasAttributes());
    EXPECT_TRUE(gems->isMaterial());
    EXPECT_TRUE(gems->isGem());
    // Materials 2 and 5 are both of level 1, so the level is not what makes 2 a gem.
    EXPECT_FALSE(item("material", "5")->isGem());
    // A null definition is valid input: it answers as the default type and adds no rows.
    const auto missing = make<GiftBoxDefinition>(nullptr);
    EXPECT_FALSE(missing->hasAttributes());
    EXPECT_FALSE(missing->isMaterial());
    EXPECT_EQ(missing->giftType(), GiftBoxDefinition::DEFAULT);
    attributes->setAttributes(*missing);
    EXPECT_THAT(rows(), IsEmpty());
}

TEST_F(GiftItemData, GiftsToSendComeByKindThenMaterialsByLevel) {
    auto gifts = database->getAll<GiftDefinition>();
    GiftBoxSorting::sortGiftsToSend(gifts, *database);
    std::vector<std::string> order;
    for (const auto& gift : gifts) {
        order.push_back(gift->objectDefinitionType() + " " + gift->objectDefinitionId());
    }
    EXPECT_THAT(order, ElementsAre("flag 1", "wagon 1", "material 5", "material 7"));
}

// Gems that may be passed on lead even when oldest (50), then other gems (300), though wood-new is
// later (400). Within the wood the newest comes first. That wood-new may be passed on too gains it
// nothing, since the flag counts for gems.
TEST_F(GiftItemData, TheBoxShowsGemsToPassOnFirstThenTheNewest) {
    std::vector<Ref<GiftReceivedDTO>> box = {
        received("wood-old", "5", 100, false), received("gems-today", "2", 300, false),
        received("wood-new", "5", 400, true), received("gems-yesterday", "2", 50, true)};
    GiftBoxSorting::sortGiftBox(box);
    std::vector<std::string> order;
    for (const auto& row : box) {
        order.push_back(row->gift()->key());
    }
    EXPECT_THAT(order, ElementsAre("gems-yesterday", "gems-today", "wood-new", "wood-old"));
}

} // namespace
} // namespace duzeva::game
