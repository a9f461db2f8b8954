/*
 * Ranks two definitions of the same kind, the better one first. Each rule lists its keys from most
 * to least important, and the first that differs decides. The numeric id comes last, so two
 * definitions tie only when even that does not tell them apart. Locomotive power and charge are
 * weighted by era before they are compared.
 */
#include "game/model/storage/StorageSorter.h"

#include "core/util/ReflectUtil.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/WagonDefinition.h"

namespace duzeva::game {
namespace {

/// Higher first; equal, or not comparable as a NaN is, gives 0.
int higherFirst(double a, double b) {
    if (a > b) {
        return -1;
    }
    if (a < b) {
        return 1;
    }
    return 0;
}

// Ids are compared as numbers, so "100" goes before "20"; compared as text, they would come out
// the other way round.
int byNumericId(const Definition* a, const Definition* b) {
    return higherFirst(core::ReflectUtil::stringToFloat(a->id()), core::ReflectUtil::stringToFloat(b->id()));
}

/// The first key that tells the two apart decides.
int firstDifference(std::initializer_list<int> results) {
    for (const int result : results) {
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

double peopleValue(const WagonDefinition* wagon) {
    // A person counts 1.5 and a piece of post a tenth: 40 people, 100 post and a bonus of 10 give
    // (60 + 10) * 1.1 = 77. Dividing by 10.0 keeps the fraction.
    const double capacity = wagon->capacityPeople() * 1.5 + wagon->capacityPost() / 10.0;
    return capacity * (wagon->bonusPct() / 100.0 + 1);
}

double peoplePerWidth(const BuildingDefinition* building) {
    // The casts keep the fraction: 7 people over a width of 2 make 3.5, not 3.
    return static_cast<double>(building->generatingPeoplePerHour()) / static_cast<double>(building->contentWidth());
}

} // namespace

int StorageSorter::sortLoco(const LocomotiveDefinition* a, const LocomotiveDefinition* b) {
    // The minus turns the second key round, so at equal power the lower charge goes first.
    return firstDifference({higherFirst(getPower(a), getPower(b)), -higherFirst(getCharge(a), getCharge(b)),
                            higherFirst(a->dispatchXp(), b->dispatchXp()), byNumericId(a, b)});
}

int StorageSorter::sortWagonsCargo(const WagonDefinition* a, const WagonDefinition* b) {
    return firstDifference({higherFirst(a->totalBonus(), b->totalBonus()), byNumericId(a, b)});
}

int StorageSorter::sortWagonsPeople(const WagonDefinition* a, const WagonDefinition* b) {
    return firstDifference({higherFirst(peopleValue(a), peopleValue(b)), byNumericId(a, b)});
}

int StorageSorter::sortWagonsXp(const WagonDefinition* a, const WagonDefinition* b) {
    return firstDifference({higherFirst(a->bonusPct(), b->bonusPct()), byNumericId(a, b)});
}

int StorageSorter::sortBuildings(const BuildingDefinition* a, const BuildingDefinition* b) {
    // 20 people over a width of 4 and 10 over a width of 2 both give 5; the hourly number then
    // decides, and the 20 goes first.
    return firstDifference({higherFirst(peoplePerWidth(a), peoplePerWidth(b)),
                            higherFirst(a->generatingPeoplePerHour(), b->generatingPeoplePerHour()),
                            higherFirst(a->sellPrice(), b->sellPrice()), byNumericId(a, b)});
}

int StorageSorter::sortDecorations(const DecorationDefinition* a, const DecorationDefinition* b) {
    return firstDifference({higherFirst(a->sellPrice(), b->sellPrice()), byNumericId(a, b)});
}

double StorageSorter::getPower(const LocomotiveDefinition* locoDef) {
    const Ref<EraLevelDefinition> eraLevel = locoDef->eraLevelDef();
    if (!eraLevel) {
        return 1.0;
    }
    const int level = eraLevel->level();
    // Levels below 2 count 1, level 2 counts 2.2 and level 3 counts 4.4, so a level 3 diesel of
    // power 10 reaches 4.4 * 14 = 61.6.
    const double levelFactor = level < 2 ? 1.0 : (level - 1) * 2.2;
    const std::string& era = eraLevel->eraId();
    const int power = locoDef->power();
    if (era == LocomotiveEraId::STEAM) {
        return levelFactor * (power * 1.0);
    }
    if (era == LocomotiveEraId::DIESEL) {
        return levelFactor * (power * 1.4);
    }
    if (era == LocomotiveEraId::ELECTRIC) {
        return levelFactor * (power * 1.5);
    }
    if (era == LocomotiveEraId::MAGLEV) {
        return levelFactor * (power * 3.6);
    }
    if (era == LocomotiveEraId::HYPERLOOP) {
        return levelFactor * (power * 12);
    }
    // An era without a weight gives the same 1.0 as a locomotive without an era level, whatever
    // its power.
    return 1.0;
}

double StorageSorter::getCharge(const LocomotiveDefinition* locoDef) {
    const Ref<EraLevelDefinition> eraLevel = locoDef->eraLevelDef();
    const std::string era = eraLevel ? eraLevel->eraId() : std::string();
    const int tax = locoDef->dispatchTax();
    // With a tax of 3, these eras give a charge of 3, diesel gives 12 and electric 15.
    if (era == LocomotiveEraId::STEAM || era == LocomotiveEraId::MAGLEV || era == LocomotiveEraId::HYPERLOOP) {
        return tax;
    }
    if (era == LocomotiveEraId::DIESEL) {
        return tax * 4;
    }
    if (era == LocomotiveEraId::ELECTRIC) {
        return tax * 5;
    }
    return 1.0;
}

} // namespace duzeva::game
