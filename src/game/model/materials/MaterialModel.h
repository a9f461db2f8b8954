#pragma once

#include "core/signals/Signal.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/materials/MaterialMaximumCapLevel.h"
#include "runtime/Value.h"

#include <map>
#include <string>

namespace duzeva::game {

class ClientConfigStructure;

/// The balance of one owner. What would go over the game's cap is lost.
class MaterialModel final : public MaterialsCollection {
public:
    /// Holds exactly the materials that the configuration lists.
    static Ref<MaterialModel> parseFromJSON(const ClientConfigStructure& config, const std::string& ownerId,
                                            const Value& data);

    explicit MaterialModel(std::string ownerId) : _ownerId(std::move(ownerId)) {}

    const std::string& ownerId() const { return _ownerId; }

    void setMaterial(const std::string& materialId, double amount) override;
    MaterialMaximumCapLevel getMaximumCapLevel(const std::string& materialId) const;

    /// A material has climbed to a higher cap level. Its new amount is already stored.
    core::Signal2<MaterialModel*, std::string> onMaximumCapReached;

private:
    std::string _ownerId;
    std::map<std::string, MaterialMaximumCapLevel> _materialMaxCap;
};

} // namespace duzeva::game
