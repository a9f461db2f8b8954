#pragma once

#include "core/context/ICommand.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ContractorEvent;
class Definition;
class IGUIService;
class IStationModel;
class IStaticDataDatabase;
class IStorageModel;
class ITrainsModel;
class QuestDefinitionObjective;
class ShopStructure;
class StorageVO;

/// How much of an objective's priced train parts a storage holds.
struct StorageCounts {
    int locoCount = 0;
    int wagonCount = 0;
    /// The power of the last priced locomotive, in price order, of which the storage holds any.
    int locoPower = 0;
};

struct StorageCounter {
    /// Prices and priced items that do not exist are skipped; a pack counts the items that it holds.
    static StorageCounts count(const std::vector<std::string>& priceIds, const StorageVO* storage);
};

/// Takes the player to where a contract's objective can be worked on: the contractor's station and shop, the player's
/// shop at the right category, the storage showing the wanted items, the train lists that use them, or a shop of
/// exactly the objective's prices.
class ObjectiveDetailCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ObjectiveDetailCommand>& c);

    void execute() override;

    /// The locomotive tier for an era-level objective, 0 for any other; none when its era level is unknown.
    static std::optional<int> getForcedSlotsFilter(const QuestDefinitionObjective& objective);
    /// Where the player's shop opens for the objective; none for an era-level objective whose era level is unknown.
    static std::optional<std::array<int, 2>> getForcedIndexCategories(const QuestDefinitionObjective& objective,
                                                                      const ShopStructure& playerShop);
    /// What the prices sell, in their order; prices and items that do not exist are left out.
    static std::vector<Ref<Definition>> getDefinitionsByPriceIds(const std::vector<std::string>& priceIds);

private:
    void openContractorShop();
    void onContractorVisited(bool success);
    void openPlayerShop(const QuestDefinitionObjective& objective);
    void decideSend(const QuestDefinitionObjective& objective);
    void showStorage(const std::vector<std::string>& prices);
    void showTrainManagement(const std::string& filter);
    void showShop(const std::vector<std::string>& prices);
    /// Closes every screen and makes the player's main station current.
    void leaveForMainStation();

    Ref<core::IApplicationContext> _context;
    Ref<ContractorEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IStaticDataDatabase> _staticDataDatabase;
    Ref<IStorageModel> _storageModel;
    Ref<ITrainsModel> _trainsModel;
};

} // namespace duzeva::game
