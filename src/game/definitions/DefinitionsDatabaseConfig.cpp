/*
 * Maps the type name of each table section to the class that holds its rows. A single static map
 * answers all three questions of the factory interface: whether a type is known, whether several
 * records may share an id, and how to make an empty record. Each map entry is derived from the
 * record class alone, through its OBJECT_TYPE and its base classes, so type name and class can't
 * drift apart. In the game context configure() registers this object with the database, while
 * loadDefinitions() does that itself.
 */
#include "game/definitions/DefinitionsDatabaseConfig.h"

#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/AMSMessageDefinition.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementDefinition2.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/AchievementOverviewCategoryDefinition.h"
#include "game/definitions/BalloonDefinition.h"
#include "game/definitions/BlockerDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ChestDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/ContractorEndlessConfDefinition.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DayPartDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/GameConfigurationDefinition.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/definitions/GiftDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveFxDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/definitions/ObjectRegistryDefinitions.h"
#include "game/definitions/PackageDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/ShopPricesDefinition.h"
#include "game/definitions/SpecialTrainRideDefinitions.h"
#include "game/definitions/SubscriptionDefinition.h"
#include "game/definitions/ThemeDefinition.h"
#include "game/definitions/TodoGroupDefinition.h"
#include "game/definitions/TodoTaskDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/VideoRewardDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WeatherDefinition.h"

#include <unordered_map>
#include <utility>

namespace duzeva::game {
namespace {

// What the factory has to know about a record class once the class itself is no longer visible as
// a type.
struct RecordClass {
    // A plain function pointer is enough, because the function needs nothing but the class, which
    // is fixed at compile time.
    Ref<Definition> (*create)();
    /// Overrides share the id of the record that they override, and there may be several.
    bool isOverride;
};

// Builds the map entry for one class. The class needs an OBJECT_TYPE and a constructor that takes
// it, and its header must be included above, since the full type is needed here.
template <class Record>
std::pair<std::string, RecordClass> entry() {
    const auto create = []() -> Ref<Definition> { return make<Record>(Record::OBJECT_TYPE); };
    // The override flag follows from inheritance, also through an indirect base. A class that
    // starts or stops deriving from ITimedDefinition therefore changes how its ids are treated,
    // without an edit here.
    return {Record::OBJECT_TYPE, {create, std::is_base_of_v<ITimedDefinition, Record>}};
}

const std::unordered_map<std::string, RecordClass>& recordClasses() {
    // Built on the first call and kept for the whole run. A new record class needs its header and
    // a line here; without the line its type counts as unsupported. Each OBJECT_TYPE must be
    // unique, because the map keeps just one entry for a key.
    static const std::unordered_map<std::string, RecordClass> classes{
        entry<AchievementDefinition>(),
        entry<AchievementGroupDefinition>(),
        entry<AchievementOverviewCategoryDefinition>(),
        entry<AchievementDefinition2>(),
        entry<AMSMessageDefinition>(),
        entry<AnimatedObjectRegistryDefinition>(),
        entry<BalloonDefinition>(),
        entry<BlockerDefinition>(),
        entry<BuildingDefinition>(),
        entry<BulkDefinition>(),
        entry<BulkItemDefinition>(),
        entry<ChestDefinition>(),
        entry<ContractorDefinition>(),
        entry<ContractorEndlessConfDefinition>(),
        entry<ContractorSettingOverrideDefinition>(),
        entry<DayPartDefinition>(),
        entry<DecorationDefinition>(),
        entry<DestinationDefinition>(),
        entry<CountdownDestinationDefinition>(),
        entry<ITDestinationDefinition>(),
        entry<ITDestinationSettingOverrideDefinition>(),
        entry<EraLevelDefinition>(),
        entry<EraSettingOverrideDefinition>(),
        entry<ExtensionDefinition>(),
        entry<ExtensionDefinition2>(),
        entry<FlagDefinition>(),
        entry<GameConfigurationDefinition>(),
        entry<GameSettingDefinition>(),
        entry<GameSettingOverrideDefinition>(),
        entry<GiftDefinition>(),
        entry<HighResolutionObjectRegistryDefinition>(),
        entry<LocationDefinition>(),
        entry<LocomotiveDefinition>(),
        entry<LocomotiveFxDefinition>(),
        entry<MaterialDefinition>(),
        entry<MaterialDefinitionOverride>(),
        entry<MuseumLevelDefinition>(),
        entry<MysteryDepotDefinition>(),
        entry<MysteryDepotContentDefinition>(),
        entry<PackageDefinition>(),
        entry<PriceDefinition>(),
        entry<QuestDefinition>(),
        entry<ShopPricesDefinition>(),
        entry<SpecialTrainRideDifficultyLevelDefinition>(),
        entry<SpecialTrainRideJourneyDefinition>(),
        entry<SpecialTrainRideStationDefinition>(),
        entry<SubscriptionDefinition>(),
        entry<ThemeDefinition>(),
        entry<TodoGroupDefinition>(),
        entry<TodoTaskDefinition>(),
        entry<TrainSetDefinition>(),
        entry<VideoRewardDefinition>(),
        entry<VideoRewardSettingDefinition>(),
        entry<WagonDefinition>(),
        entry<WeatherDefinition>(),
    };
    return classes;
}

} // namespace

// Names the database as a dependency to be injected. configure() uses it without a null check, so
// it has to be set by then.
void DefinitionsDatabaseConfig::describe(ClassBuilder<DefinitionsDatabaseConfig>& c) {
    c.inject(&DefinitionsDatabaseConfig::database);
}

void DefinitionsDatabaseConfig::configure() {
    // The database holds on to this object as its factory, so the reference back to it must stay
    // weak or the two would keep each other alive.
    database->mapFactory(this);
}

bool DefinitionsDatabaseConfig::isSupported(const std::string& typeId) const {
    return recordClasses().contains(typeId);
}

// The support test comes first because at() throws for an unknown key. An unknown type thus gives
// false, just like a known type that is no override.
bool DefinitionsDatabaseConfig::multipleKeysSupport(const std::string& typeId) const {
    return isSupported(typeId) && recordClasses().at(typeId).isOverride;
}

// Makes a new record on each call. It knows only its type until its initBy() reads a row. An
// unknown type gives null, so callers must check the result or ask isSupported() first.
Ref<Definition> DefinitionsDatabaseConfig::instantiateDefinition(const std::string& typeId) const {
    const auto found = recordClasses().find(typeId);
    return found == recordClasses().end() ? nullptr : found->second.create();
}

} // namespace duzeva::game
