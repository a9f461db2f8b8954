/*
 * Holds the record casts to the answers of dynamic_cast, for interfaces, a shared base and
 * concrete classes, over two rounds on the same records. It also fixes how the variants differ on
 * a mismatch: recordPointer and recordAs give null, recordCast throws.
 */
#include "game/core/definitions/RecordCast.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(RecordCast, FindsWhatTheRuntimeFindsForEveryClassAndEveryTime) {
    // Wagon and locomotive occur twice, so a class is also met again within one round, with other
    // classes in between.
    const std::vector<Ref<Definition>> records = {
        make<WagonDefinition>(ObjectType::WAGON),
        make<BuildingDefinition>(ObjectType::BUILDING),
        make<BulkDefinition>(ObjectType::BULK),
        make<LocomotiveDefinition>(ObjectType::LOCOMOTIVE),
        make<PriceDefinition>(ObjectType::PRICE),
        make<WagonDefinition>(ObjectType::WAGON),
        make<LocomotiveDefinition>(ObjectType::LOCOMOTIVE),
    };
    // The second round finds the targets where the first one left them.
    for (int round = 0; round < 2; ++round) {
        for (const Ref<Definition>& record : records) {
            Definition* definition = record.get();
            const std::string name = record->toString();
            // Comparing addresses checks more than success: a base class may lie at an offset
            // inside the object, so a cast that kept the original address could point to the wrong
            // place.
            EXPECT_EQ(recordPointer<ISellableDefinition>(definition), dynamic_cast<ISellableDefinition*>(definition))
                << name;
            EXPECT_EQ(recordPointer<const TrainPartDefinition>(definition),
                      dynamic_cast<const TrainPartDefinition*>(definition))
                << name;
            EXPECT_EQ(recordPointer<IMaterialsCollection>(definition), dynamic_cast<IMaterialsCollection*>(definition))
                << name;
            EXPECT_EQ(recordPointer<WagonDefinition>(definition), dynamic_cast<WagonDefinition*>(definition)) << name;
            EXPECT_EQ(recordAs<PriceDefinition>(record).get(), dynamic_cast<PriceDefinition*>(definition)) << name;
        }
    }
}

TEST(RecordCast, ACastToAnotherClassThrowsAndNullStaysNull) {
    const Ref<Definition> building = make<BuildingDefinition>(ObjectType::BUILDING);
    EXPECT_THROW(recordCast<WagonDefinition>(building), CastException);
    EXPECT_THROW(recordCast<TrainPartDefinition>(building), CastException);
    // Null is not a mismatch: it passes through recordCast as null instead of throwing.
    EXPECT_EQ(recordCast<WagonDefinition>(Ref<Definition>()), nullptr);
    // The static_cast gives the null a pointer type from which the template can deduce its
    // argument; a bare nullptr has none.
    EXPECT_EQ(recordPointer<ISellableDefinition>(static_cast<const Definition*>(nullptr)), nullptr);
    EXPECT_EQ(recordCast<BuildingDefinition>(building).get(), building.get());
}

} // namespace
} // namespace duzeva::game
