#pragma once

#include "game/model/gui/IViewData.h"

#include <string>
#include <vector>

namespace duzeva::game {

class BuildableDefinition;
class BuildableVO;

/// A building, decoration or flag while the player places or moves it.
class BuildableDTO final : public IViewData {
public:
    /// The id of an item that is not on the station yet.
    static constexpr const char* NEW_ID = "-1";

    static Ref<BuildableDTO> createFromBuildable(const BuildableVO* buildable);
    static Ref<BuildableDTO> createFromDefinition(BuildableDefinition* def, const std::string& priceId,
                                                  const std::string& giftKey, int selectedPlaneIndex, int amount);

    bool getIsNew() const { return id == NEW_ID; }
    int getContentWidth() const;
    const std::string& getObjTypeId() const;
    const std::string& getDefId() const;

    /// The `x` of each copy, from left to right. They stand side by side, centred on `x`.
    std::vector<int> getPositions() const;

    std::string id;
    Ref<BuildableDefinition> definition;
    /// From the station's middle: a building's leftmost cell, or half pixels for the other kinds.
    int x = 0;
    int planeIndex = 0;
    int zOrder = 0;
    /// In seconds: a new flag's life time, or a placed one's expiry until edit mode turns that into the time left.
    int validUntil = 0;
    /// Empty unless the item is being bought.
    std::string priceId;
    /// Empty unless the item is a gift.
    std::string giftKey;
    /// Whether the item may be dropped where it is.
    bool placementValid = false;
    int amount = 1;
};

} // namespace duzeva::game
