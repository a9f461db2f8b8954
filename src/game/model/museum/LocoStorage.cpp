/*
 * Files each locomotive in several lists at once: the whole collection, its era, and the
 * achievement and special offer lists where they apply. listsOf() picks those lists for both
 * adding and removing, so the two stay in step, and a set of ids beside them answers hasLoco()
 * without a search through the lists. The parser fills such a storage from text by looking each id
 * up in the definitions.
 */
#include "game/model/museum/LocoStorage.h"

#include "core/log/Logger.h"
#include "core/util/ArrayUtils.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

// A collection is read for the museum, whose log its warnings join.
constexpr std::string_view MUSEUM_LOG_TAG = "duzeva.game.model.museum.MuseumModel";

} // namespace

// Every era list exists from the start, because listsOf() only looks eras up and never creates
// them.
LocoStorage::LocoStorage()
    : _byEra{{LocomotiveEraId::STEAM, {}},
             {LocomotiveEraId::DIESEL, {}},
             {LocomotiveEraId::ELECTRIC, {}},
             {LocomotiveEraId::MAGLEV, {}},
             {LocomotiveEraId::HYPERLOOP, {}}} {}

// The pointers lead into this storage's own members and must not outlive it. A steam locomotive
// that is also an achievement reward gets three lists: all, steam and achievement. One of an
// unlisted era is still kept in the list of all.
std::vector<LocoStorage::Locos*> LocoStorage::listsOf(const LocomotiveDefinition& locomotive) {
    std::vector<Locos*> lists{&_all};
    if (const auto era = _byEra.find(locomotive.eraId()); era != _byEra.end()) {
        lists.push_back(&era->second);
    }
    if (locomotive.isAchievementReward()) {
        lists.push_back(&_achievementReward);
    }
    if (locomotive.isSpecialOffer()) {
        lists.push_back(&_specialOffer);
    }
    return lists;
}

void LocoStorage::addLoco(LocomotiveDefinition* locomotive) {
    for (Locos* list : listsOf(*locomotive)) {
        list->emplace_back(locomotive);
    }
    // The set holds an id once, while the lists would take a second entry and count() would
    // include it. Callers that need single entries ask hasLoco() first.
    _index.insert(locomotive->id());
}

// Finds the lists from the definition again, so its era and reward flags must be the same as when
// it was added.
void LocoStorage::removeLoco(LocomotiveDefinition* locomotive) {
    for (Locos* list : listsOf(*locomotive)) {
        core::ArrayUtils::removeItem(*list, locomotive);
    }
    _index.erase(locomotive->id());
}

void LocoStorage::clear() {
    _all.clear();
    // Empties the lists but keeps the era keys, which later additions need.
    for (auto& [eraId, locos] : _byEra) {
        locos.clear();
    }
    _achievementReward.clear();
    _specialOffer.clear();
    _index.clear();
}

// Compares ids, not objects.
bool LocoStorage::hasLoco(const LocomotiveDefinition* locomotive) const {
    return locomotive && _index.contains(locomotive->id());
}

// An unknown era gives the whole collection rather than an empty list, so count() then returns the
// total.
const LocoStorage::Locos& LocoStorage::getLocos(const std::string& eraId) const {
    const auto era = _byEra.find(eraId);
    return era == _byEra.end() ? _all : era->second;
}

// Adds to what the given storage already holds and returns that same storage, so a caller that
// passed one may ignore the result.
Ref<LocoStorage> LocoStorageParser::parse(const std::string& data, Ref<LocoStorage> storage) {
    if (!storage) {
        storage = make<LocoStorage>();
    }
    if (data.empty()) {
        return storage;
    }
    for (const std::string& id : text::split(data, ",")) {
        if (const auto locomotive = StaticContext::getDefinitions()->get<LocomotiveDefinition>(id)) {
            storage->addLoco(locomotive);
        } else {
            // An unknown id costs only itself; the ids after it are still read.
            core::Logger::getLogger(MUSEUM_LOG_TAG)->warn("Locomotive with this id:'{0}' not exist!", {id});
        }
    }
    return storage;
}

} // namespace duzeva::game
