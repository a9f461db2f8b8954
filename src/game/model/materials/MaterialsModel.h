/*
 * Declares the store of material balances, which is also the target that the passenger income
 * writes to. Public changes are announced through the context, while the private helpers share the
 * work of finding a balance, changing it and resetting the income base. The services are injected,
 * and the income manager exists from the income's initialization until the model is destroyed.
 */
#pragma once

#include "game/model/materials/IMaterialsModel.h"
#include "runtime/ClassBuilder.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class IPlayerModel;
class ITimeService;
class IncomeManager;
class MaterialModel;

/// Keeps a balance for each owner, and the player's passenger income.
class MaterialsModel final : public IMaterialsModel {
public:
    static void describe(ClassBuilder<MaterialsModel>& c);

    void initialize(const Value& data) override;
    void initializeIncome(const Value& data) override;
    // Registered to run before destruction; it stops the income timer.
    void destroy();

    double getMaterialAmount(const std::string& ownerId, const std::string& materialId) const override;
    Ref<IMaterialsCollection> getMissingMaterials(const std::string& ownerId,
                                                  const IMaterialsCollection* price) const override;
    Ref<IMaterialsCollection> getMaterialCollection(const std::string& ownerId) const override;
    MaterialMaximumCapLevel getMaterialMaximumCapLevel(const std::string& ownerId,
                                                       const std::string& materialId) const override;
    StringMap<MaterialMaximumCapLevel>
    getAllMaterialsMaximumCapLevel(const std::string& ownerId,
                                   const std::vector<std::string>& exceptIds) const override;

    void setPlayerMaterial(const std::string& materialId, double amount) override;
    void addMaterial(const std::string& ownerId, const std::string& materialId, double amount) override;
    void addMaterials(const std::string& ownerId, const IMaterialsCollection* materials) override;
    void removeMaterials(const std::string& ownerId, const IMaterialsCollection* materials) override;
    void sellPlayerMaterial(const std::string& materialId, double amount) override;

    void savePeopleAmountBeforeSync() override;
    void updatePeopleIncome(double peopleAmount, double peopleMaxLimit, double speedPerHour) override;

    std::vector<Ref<MaterialDefinition>> getActiveEventMaterialDefs() const override;
    bool hasGemOrEventMaterial(const std::vector<std::string>& materialIds) const override;
    // Gems count without a look at their definition.
    bool isGemsOrEventMaterial(const std::string& materialId) const;

private:
    // Never null: it creates the balance when there is none, which is why the map is mutable.
    Ref<MaterialModel> getMaterialModel(const std::string& ownerId) const;
    // A negative delta takes away. It does not check for a shortage, so callers that must not
    // overdraw check first.
    void changeBy(const std::string& ownerId, const std::string& materialId, double delta);
    void onMaximumCapReached(MaterialModel* balance, std::string materialId);
    // Needed after any passenger change that does not come from the income itself, or the next
    // step would undo it.
    void resetIncomeBase();
    void dispatchUpdated();

    Ref<ITimeService> _timeService;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IPlayerModel> _playerModel;
    Ref<core::IApplicationContext> _context;

    /// An owner's balance appears, empty, when it is first asked for.
    mutable std::map<std::string, Ref<MaterialModel>> _materialsByOwner;
    // Null while no income is running.
    Ref<IncomeManager> _incomeManager;
    // The player's count when the last request left; the server's answer is compared with it.
    double _peopleAmountBeforeSync = 0;
};

} // namespace duzeva::game
