#pragma once

#include "game/definitions/BuildableDefinition.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

class BlockerDefinition;
class BuildingDefinition;
class DecorationDefinition;
class FlagDefinition;
class IDefinitionsDatabase;

/// Something that stands on a station. It only holds data: change it through its station, which keeps the sums and
/// tells the listeners. Each kind's `parseFromJSON` throws when the entry names no definition.
class BuildableVO : public virtual Object {
public:
    /// The z order of all but decorations.
    static constexpr int NO_Z_ORDER = -1;

    /// Unique among the station's items of the same kind.
    const std::string& id() const { return _id; }
    /// Empty after `destroy`.
    std::string objectTypeId() const;
    const Ref<BuildableDefinition>& definition() const { return _def; }

    int x() const { return _x; }
    void setX(int x) { _x = x; }

    /// The buildline, counted from 1. Plane 0 is the platform.
    int planeIndex() const { return _planeIndex; }
    void setPlaneIndex(int index) { _planeIndex = index; }

    int zOrder() const { return _zOrder; }
    void setZOrder(int index) { _zOrder = index; }

    /// The item is the contractor's, and the player must leave it where it is.
    bool cantSellAndMoveAtContractor() const { return _cantSellAndMoveAtContractor; }
    void setCantSellAndMoveAtContractor(bool value) { _cantSellAndMoveAtContractor = value; }

    void destroy() { _def = nullptr; }

    /// Throws when there is no such definition.
    static Ref<BuildableDefinition> requireDefinition(const std::string& objectTypeId, const std::string& defId,
                                                      const IDefinitionsDatabase* definitionsDatabase);

protected:
    void place(const std::string& id, BuildableDefinition* def, int x, int planeIndex);
    void readPlacement(const Value& data, const std::string& objectTypeId,
                       const IDefinitionsDatabase* definitionsDatabase);
    void readContractorLock(const Value& data);

private:
    std::string _id;
    int _x = 0;
    int _planeIndex = -1;
    int _zOrder = NO_Z_ORDER;
    bool _cantSellAndMoveAtContractor = false;
    Ref<BuildableDefinition> _def;
};

/// A building: it takes cells of its buildline and draws passengers.
class BuildingVO final : public BuildableVO {
public:
    static Ref<BuildingVO> parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase);
    static Ref<BuildingVO> createBuilding(const std::string& id, BuildingDefinition* buildingDef, int gridX,
                                          int planeIndex);

    Ref<BuildingDefinition> buildingDefinition() const;
};

/// A decoration: it takes no cells, and may overlap others.
class DecorationVO final : public BuildableVO {
public:
    static Ref<DecorationVO> parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase);
    static Ref<DecorationVO> createDecoration(const std::string& id, DecorationDefinition* decorationDef, int gridX,
                                              int planeIndex, int zOrder);
};

/// An obstacle on a contractor's station, which the player can neither move nor sell.
class BlockerVO final : public BuildableVO {
public:
    static Ref<BlockerVO> parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase);
    static Ref<BlockerVO> createBlocker(const std::string& id, BlockerDefinition* blockerDef, int gridX,
                                        int planeIndex);

    BlockerVO() { setCantSellAndMoveAtContractor(true); }
};

/// A flag on the platform. Its times are whole seconds of server time.
class FlagVO final : public BuildableVO {
public:
    static Ref<FlagVO> parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase);
    static Ref<FlagVO> createFlag(const std::string& id, FlagDefinition* flagDef, int x, int currentTime);

    Ref<FlagDefinition> flagDefinition() const;
    int validUntil() const { return _validUntil; }

    int placeTime = 0;

private:
    int _validUntil = 0;
};

} // namespace duzeva::game
