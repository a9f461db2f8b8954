/*
 * Exercises a collection of amounts keyed by material id: the order it keeps, what NaN does, and
 * how copies and differences behave. The text form is compared where order and amounts matter
 * together.
 */
#include "game/definitions/MaterialsCollection.h"
#include "runtime/Number.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(MaterialsCollection, KeepsItsOrderAndDropsWhatIsSetToNaN) {
    const auto materials = MaterialsCollection::createWithOneMaterial("5", 0);
    EXPECT_TRUE(materials->isEmpty());
    materials->setMaterial("1", 100);
    materials->addMaterial("5", 2.5);
    EXPECT_FALSE(materials->isEmpty());
    EXPECT_EQ(materials->toString(), "[ MaterialsCollection 5:2.5, 1:100]");

    // NaN removes 5. Adding NaN then enters it anew, behind 1 instead of in its old first place,
    // and its amount reads as 0.
    materials->setMaterial("5", NOT_A_NUMBER);
    materials->addMaterial("5", NOT_A_NUMBER);
    EXPECT_THAT(materials->getMaterialIds(), ElementsAre("1", "5"));
    EXPECT_EQ(materials->getMaterialAmount("5"), 0);
}

TEST(MaterialsCollection, ACloneIsIndependentAndMayBeAddedToItself) {
    const auto source = MaterialsCollection::createWithOneMaterial("1", 4);
    source->setMaterial("2", 0);
    const auto copy = source->clone();
    copy->addMaterials(copy);
    EXPECT_EQ(copy->toString(), "[ MaterialsCollection 1:8, 2:0]");
    EXPECT_EQ(source->getMaterialAmount("1"), 4);
}

TEST(MaterialsCollection, TheDifferenceIsScaledAndRoundedUp) {
    const auto cost = MaterialsCollection::createWithOneMaterial("1", 10);
    cost->setMaterial("5", 3);
    const auto held = MaterialsCollection::createWithOneMaterial("1", 4);
    held->setMaterial("6", 9);
    // The cost is scaled before the held amount is taken off: 10 * 1.5 - 4 = 11, and 3 * 1.5 = 4.5
    // becomes 5. Material 6 is only held, so it does not appear.
    EXPECT_EQ(MaterialsCollection::calculateDifference(cost, held, 1.5)->toString(),
              "[ MaterialsCollection 1:11, 5:5]");
    EXPECT_EQ(MaterialsCollection::calculateDifference(cost, nullptr, 1)->numMaterials(), 0);
}

} // namespace
} // namespace duzeva::game
