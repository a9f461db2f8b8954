#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class ChestVO;
class IGameHintsService;
class ITrainModelDelegate;

/// What the station view, its planes and the things drawn on them may ask of the station controller. Taps on drawn
/// objects leave the scene through here, as game events.
class IStationControllerViewDelegate : public virtual Object {
public:
    virtual bool isInAnyTrainride() const = 0;
    virtual bool isClassicTrainrideActive() const = 0;
    virtual bool isSpecialTrainrideActive() const = 0;
    virtual Ref<ITrainModelDelegate> getClassicTrainrideTrainModel() const = 0;
    virtual double getDeviceScale() const = 0;
    /// None for a station that is neither the player's nor a friend's.
    virtual std::optional<std::vector<Ref<ChestVO>>> getChestsAtCurrentStationOwner() const = 0;
    virtual Ref<IGameHintsService> getGameHintsService() const = 0;
    virtual void playFx(const std::string& fxType) = 0;
    virtual void updateBuildableGUIPosition() = 0;

    virtual void clickoutChest(const std::string& chestId) = 0;
    virtual void clickoutBalloon(const std::string& balloonId) = 0;
    virtual void clickoutLoot(const std::string& lootId) = 0;
    /// The wagon index is -1 for the locomotive.
    virtual void onTrainClick(const std::string& trainUid, int wagonIndex) = 0;
};

} // namespace duzeva::game
