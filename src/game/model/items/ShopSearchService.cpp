#include "game/model/items/ShopSearchService.h"

#include "core/log/Logger.h"
#include "game/core/Config.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/definitions/RecordCast.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "runtime/Text.h"

#include <algorithm>

namespace duzeva::game {
namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger("ShopSearchService");
}

/// How many items ahead the index asks for the records whose names it reads.
constexpr std::size_t READ_AHEAD = 8;
/// Where a record keeps its id, its name and its links to train sets.
constexpr std::size_t RECORD_HEAD = 128;

/// Has the processor start reading the head of a record, which it would otherwise wait for when the record is used.
void readAhead(const Definition* record) {
    const auto* bytes = reinterpret_cast<const char*>(record);
    for (std::size_t offset = 0; offset < RECORD_HEAD + 63; offset += 64) {
        __builtin_prefetch(bytes + std::min(offset, RECORD_HEAD - 1));
    }
}

} // namespace

ShopSearchService::PriceIds ShopSearchService::find(const std::string& text, const PriceIds& findIn,
                                                    const std::vector<std::string>& objectTypeIds) {
    const Ref<IndexObject> index = createIndex(findIn);
    const std::string upperText = text::toUpper(text);
    return objectTypeIds.empty() ? getPrices(upperText, index) : getPricesObjectType(upperText, index, objectTypeIds);
}

Ref<IndexObject> ShopSearchService::createIndex(const PriceIds& findIn) {
    // Outside a live build the ids can be searched for too.
    const bool live = Config::ENVIRONMENT == "live";
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    const Ref<ILocalization> localization = StaticContext::getLocalization();
    std::vector<std::string> names;
    std::vector<std::string> prices;
    std::map<std::string, std::vector<int>> objectTypeIndexes;
    const DefinitionMap* priceRecords = definitions->getDefinitionsDictionary(ObjectType::PRICE);
    if (!priceRecords) {
        return make<IndexObject>(std::move(names), std::move(prices), std::move(objectTypeIndexes));
    }

    // The prices, and then their items, are each looked up for all candidates before the next step needs them. In a
    // large shop most of these records are not in the cache; one step's lookups do not wait for each other, so the
    // processor overlaps their misses instead of taking them one after another. What a later step needs of a price is
    // kept on the way, so that no step reads a price again.
    struct Candidate {
        const PriceDefinition* price;
        /// The price's id, as the candidates give it.
        const std::string* id;
        const std::string* type = nullptr;
        const Definition* sold = nullptr;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(findIn.size());
    {
        // A price is known by its place in the table, so telling repeats apart needs neither hashing nor allocating.
        std::vector<bool> seen(priceRecords->size());
        for (const std::string& priceId : findIn) {
            const DefinitionMap::Found found = priceRecords->locate(priceId);
            if (found.record && !seen[found.position]) {
                seen[found.position] = true;
                candidates.push_back({recordPointer<const PriceDefinition>(found.record->get()), &priceId});
            }
        }
    }

    {
        // Most of a shop sells one type after another, and every price names its type by one shared text.
        const std::string* lastType = nullptr;
        const DefinitionMap* typeRecords = nullptr;
        for (Candidate& candidate : candidates) {
            const PriceDefinition* price = candidate.price;
            if (!price) {
                continue;
            }
            candidate.type = &price->objectDefinitionType();
            if (candidate.type != lastType) {
                lastType = candidate.type;
                typeRecords = definitions->getDefinitionsDictionary(*candidate.type);
            }
            candidate.sold = typeRecords ? typeRecords->findRecord(price->objectDefinitionId()) : nullptr;
            if (!candidate.sold) {
                logger()->warn(
                    "Definition not exist priceDef.id:{0}, objectDefinitionType:{1}, priceDef.objectDefinitionId:{2}",
                    {price->id(), *candidate.type, price->objectDefinitionId()});
            }
        }
    }

    // Each name is looked up after its item's record has been read, and its text after the name's place in the
    // texts: three reads from memory one after another. The items' records are asked for ahead, so that one of those
    // three overlaps the work on the names before.
    names.reserve(candidates.size());
    prices.reserve(candidates.size());
    for (std::size_t position = 0; position < candidates.size(); ++position) {
        if (position + READ_AHEAD < candidates.size() && candidates[position + READ_AHEAD].sold) {
            readAhead(candidates[position + READ_AHEAD].sold);
        }
        const Candidate& candidate = candidates[position];
        const Definition* item = candidate.sold;
        if (!item) {
            continue;
        }
        std::string name = text::toUpper(localization->getString(item->nameLocaKey()));
        if (!live) {
            name += item->id();
        }
        if (const auto* trainPart = recordPointer<const TrainPartDefinition>(item);
            trainPart && trainPart->hasTrainSet()) {
            for (const Ref<TrainSetDefinition>& trainSet : trainPart->trainSets()) {
                name += " " + text::toUpper(localization->getString(trainSet->nameLocaKey()));
                if (!live) {
                    name += trainSet->id();
                }
            }
        }
        objectTypeIndexes[*candidate.type].push_back(static_cast<int>(prices.size()));
        prices.push_back(*candidate.id);
        names.push_back(std::move(name));
    }
    return make<IndexObject>(std::move(names), std::move(prices), std::move(objectTypeIndexes));
}

ShopSearchService::PriceIds ShopSearchService::getPrices(const std::string& upperText, const IndexObject* index) {
    PriceIds found;
    for (std::size_t position = 0; position < index->names().size(); ++position) {
        if (text::contains(index->names()[position], upperText)) {
            found.push_back(index->prices()[position]);
        }
    }
    return found;
}

ShopSearchService::PriceIds ShopSearchService::getPricesObjectType(const std::string& upperText,
                                                                   const IndexObject* index,
                                                                   const std::vector<std::string>& objectTypeIds) {
    PriceIds found;
    for (const std::string& type : objectTypeIds) {
        const auto positions = index->objectTypeIndexes().find(type);
        if (positions == index->objectTypeIndexes().end()) {
            continue;
        }
        for (const int position : positions->second) {
            if (text::contains(index->names()[position], upperText)) {
                found.push_back(index->prices()[position]);
            }
        }
    }
    return found;
}

} // namespace duzeva::game
