/*
 * Searches the shared definitions and builds the cards of the destinations screen for one train.
 * The list starts from the destinations that fit the train's era and cargo, sorted by trip time;
 * those the player is not offered or has outgrown are dropped, and the rest become cards with the
 * expected profit. Nothing is kept between calls: definitions come from StaticContext, which must
 * have its database by then, and the player, the materials and the clock are passed in.
 */
#include "game/model/destinations/DestinationsHelper.h"

#include "game/core/CargoType.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/destinations/DestinationItemDTO.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "runtime/Exception.h"
#include "runtime/Number.h"
#include "runtime/Sort.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// Scans the table in its own order and stops at the first match, so where several records fit, the
// earlier one wins.
template <class Record>
Ref<Record> findFirst(const auto& matches) {
    for (const auto& record : StaticContext::getDefinitions()->getAll<Record>()) {
        if (matches(*record)) {
            return record;
        }
    }
    return nullptr;
}

// A passenger train's profit also takes in the player's current stock of PEOPLE and POST, so its
// figure can differ between two calls for the same train and destination. A cargo type other than
// the two handled here throws.
Ref<MaterialsAndXpLoad> profitOf(const TrainModel* train, const DestinationDefinition* destination,
                                 const IMaterialsModel* materials) {
    if (train->cargoType() == CargoType::CARGO) {
        return TrainProfitCalculator::calculateCargoTrainProfitSummary(train, destination);
    }
    if (train->cargoType() != CargoType::PEOPLE) {
        throw Exception("No cargoType on train!");
    }
    const double passengers = materials->getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE);
    const double mail = materials->getMaterialAmount(ObjectType::PLAYER, MaterialId::POST);
    return TrainProfitCalculator::calculatePassengerTrainProfitSummary(train, passengers, mail, destination);
}

} // namespace

std::vector<Ref<DestinationDefinition>> DestinationsHelper::calculateDestinations(const std::string& locomotiveEraId,
                                                                                  const std::string& cargoType,
                                                                                  std::optional<int> playerLevel,
                                                                                  int time) {
    std::vector<Ref<DestinationDefinition>> destinations;
    for (const auto& def : StaticContext::getDefinitions()->getAll<DestinationDefinition>()) {
        const bool suitsTrain = def->eraId() == locomotiveEraId && def->cargoType() == cargoType;
        // The level is read only when one was given. The minimum is inclusive: 5 admits level 5
        // but not 4.
        if (suitsTrain && (!playerLevel || def->minLevel() <= *playerLevel) && (time == 0 || def->time() == time)) {
            destinations.push_back(def);
        }
    }
    return destinations;
}

int DestinationsHelper::sortDestinationDefinition(const DestinationDefinition* a, const DestinationDefinition* b) {
    return a->time() - b->time();
}

bool DestinationsHelper::playerHasNonExpiredVariant(IPlayerModel* playerModel, const DestinationDefinition* def,
                                                    double now) {
    // Dates count only for a seasonal destination, and both ends of the season belong to it. The
    // caller must give now in the unit of startTime and endTime.
    const bool isInSeason = !def->isSeasonal() || (def->startTime() <= now && now <= def->endTime());
    return isInSeason && std::ranges::count(playerModel->destinationsVariants(), def->variant()) > 0;
}

std::vector<Ref<DestinationItemDTO>> DestinationsHelper::getDestionationDTOList(IDestinationManager* destinationManager,
                                                                                IMaterialsModel* materialsModel,
                                                                                IPlayerModel* playerModel,
                                                                                const TrainModel* currentTrain) {
    const std::string eraId = currentTrain->getLocoDefinition()->eraLevelDef()->eraId();
    // No level is passed, so destinations above the player's level stay in the list and show up as
    // locked cards.
    auto destinations = calculateDestinations(eraId, currentTrain->cargoType());
    // The sort is stable, so trips of equal length keep their table order.
    stableSort(destinations, sortDestinationDefinition);

    const int level = playerModel->getLevel();
    const double now = destinationManager->getTimeService()->currentServerTime();
    std::vector<Ref<DestinationItemDTO>> cards;
    for (const auto& def : destinations) {
        // A maximum of 0 means no upper limit. With a maximum of 10, a player at level 10 still
        // gets the card and one at 11 does not.
        const bool isOutgrown = def->maxLevel() > 0 && def->maxLevel() < level;
        // A destination with a countdown is offered whatever state the countdown is in, even when
        // the player lacks its variant or the season is over.
        const bool isOffered =
            playerHasNonExpiredVariant(playerModel, def, now) || destinationManager->hasCountdownDestination(def);
        if (isOffered && !isOutgrown) {
            cards.push_back(
                createDTO(def, currentTrain, currentTrain->dispatchXp(), level < def->minLevel(), materialsModel));
        }
    }
    return cards;
}

Ref<DestinationItemDTO> DestinationsHelper::createDTO(DestinationDefinition* destDef, const TrainModel* train,
                                                      int dispatchXp, bool isLockedByMinLevel,
                                                      IMaterialsModel* materialsModel) {
    const auto card = make<DestinationItemDTO>(destDef);
    card->isLockedByMinLevel = isLockedByMinLevel;
    // A definition that is itself locked gives a card on which no profit, experience or cargo type
    // is set here, so check for that before reading them. A card locked only by level goes on and
    // gets its figures.
    if (destDef->isLocked()) {
        return card;
    }
    card->profit = profitOf(train, destDef, materialsModel);
    // The dispatch experience is added before the conversion to a whole number: 12 from the load
    // and 3 for the dispatch give 15.
    card->experienceProfit = toInt(card->profit->xp() + dispatchXp);
    card->cargoType = train->cargoType();
    return card;
}

Ref<ITDestinationDefinition> DestinationsHelper::getITDestination(const std::string& locomotiveEraId,
                                                                  const std::string& cargoType) {
    return findFirst<ITDestinationDefinition>([&](const ITDestinationDefinition& def) {
        return def.eraId() == locomotiveEraId && def.cargoType() == cargoType;
    });
}

Ref<DestinationDefinition>
DestinationsHelper::getSomeCountdownDestinationFor(const CountdownDestinationDefinition* definition) {
    // Nothing here stops several destinations from naming the same countdown; only the first of
    // them is returned.
    return findFirst<DestinationDefinition>([&](const DestinationDefinition& def) {
        return def.isCountdownType() && def.countdownDestinationDefId() == definition->id();
    });
}

Ref<DestinationDefinition> DestinationsHelper::getDestinationById(const std::string& id) {
    return findFirst<DestinationDefinition>([&](const DestinationDefinition& def) { return def.id() == id; });
}

} // namespace duzeva::game
