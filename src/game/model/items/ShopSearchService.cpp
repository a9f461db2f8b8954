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

namespace duzeva::game {
namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger("ShopSearchService");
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
    // processor overlaps their misses instead of taking them one after another.
    std::vector<const PriceDefinition*> found;
    found.reserve(findIn.size());
    {
        // A price is known by its place in the table, so telling repeats apart needs neither hashing nor allocating.
        std::vector<bool> seen(priceRecords->size());
        for (const std::string& priceId : findIn) {
            const auto record = priceRecords->find(priceId);
            if (record == priceRecords->end()) {
                continue;
            }
            const auto place = static_cast<std::size_t>(record - priceRecords->begin());
            if (!seen[place]) {
                seen[place] = true;
                found.push_back(recordPointer<const PriceDefinition>(record->second.get()));
            }
        }
    }

    std::vector<const Definition*> sold(found.size());
    {
        // Most of a shop sells one type after another, and every price names its type by one shared text.
        const std::string* lastType = nullptr;
        const DefinitionMap* typeRecords = nullptr;
        for (std::size_t position = 0; position < found.size(); ++position) {
            const PriceDefinition* price = found[position];
            if (!price) {
                continue;
            }
            const std::string& type = price->objectDefinitionType();
            if (&type != lastType) {
                lastType = &type;
                typeRecords = definitions->getDefinitionsDictionary(type);
            }
            sold[position] = typeRecords ? typeRecords->findRecord(price->objectDefinitionId()) : nullptr;
            if (!sold[position]) {
                logger()->warn(
                    "Definition not exist priceDef.id:{0}, objectDefinitionType:{1}, priceDef.objectDefinitionId:{2}",
                    {price->id(), type, price->objectDefinitionId()});
            }
        }
    }

    names.reserve(found.size());
    prices.reserve(found.size());
    for (std::size_t position = 0; position < found.size(); ++position) {
        const Definition* item = sold[position];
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
        const PriceDefinition* price = found[position];
        objectTypeIndexes[price->objectDefinitionType()].push_back(static_cast<int>(prices.size()));
        prices.push_back(price->id());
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
