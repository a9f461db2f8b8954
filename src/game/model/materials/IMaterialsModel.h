#pragma once

#include "game/core/util/StringMap.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/model/materials/MaterialMaximumCapLevel.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class MaterialDefinition;

/// The materials of every owner: "player", or a contractor's id. No amount goes above the game's cap. Each change is
/// announced as a `MaterialsModelEvent`.
class IMaterialsModel : public virtual Object {
public:
    virtual void initialize(const Value& data) = 0;
    /// Starts to count the passengers up. Comes after `initialize`.
    virtual void initializeIncome(const Value& data) = 0;

    virtual double getMaterialAmount(const std::string& ownerId, const std::string& materialId) const = 0;
    /// What the owner lacks of a price; null when that is nothing.
    virtual Ref<IMaterialsCollection> getMissingMaterials(const std::string& ownerId,
                                                          const IMaterialsCollection* price) const = 0;
    /// The owner's live balance.
    virtual Ref<IMaterialsCollection> getMaterialCollection(const std::string& ownerId) const = 0;

    virtual MaterialMaximumCapLevel getMaterialMaximumCapLevel(const std::string& ownerId,
                                                               const std::string& materialId) const = 0;
    virtual StringMap<MaterialMaximumCapLevel>
    getAllMaterialsMaximumCapLevel(const std::string& ownerId, const std::vector<std::string>& exceptIds) const = 0;

    /// Passengers that are set this way are overwritten by the next step of their income.
    virtual void setPlayerMaterial(const std::string& materialId, double amount) = 0;
    /// Throws for gems of anyone but the player.
    virtual void addMaterial(const std::string& ownerId, const std::string& materialId, double amount) = 0;
    virtual void addMaterials(const std::string& ownerId, const IMaterialsCollection* materials) = 0;
    /// Throws, and takes nothing, when any material is short.
    virtual void removeMaterials(const std::string& ownerId, const IMaterialsCollection* materials) = 0;
    /// Turns a material into gold. Throws when the player has less.
    virtual void sellPlayerMaterial(const std::string& materialId, double amount) = 0;

    /// Notes the passengers at the moment that a request leaves, for `updatePeopleIncome` to compare with.
    virtual void savePeopleAmountBeforeSync() = 0;
    /// Takes the server's count, and keeps what was earned or spent since the request left.
    virtual void updatePeopleIncome(double peopleAmount, double peopleMaxLimit, double speedPerHour) = 0;

    /// The event materials that the player can earn now, the soonest to end first.
    virtual std::vector<Ref<MaterialDefinition>> getActiveEventMaterialDefs() const = 0;
    virtual bool hasGemOrEventMaterial(const std::vector<std::string>& materialIds) const = 0;
};

} // namespace duzeva::game
