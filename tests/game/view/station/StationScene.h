#pragma once

#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/StationView.h"
#include "support/game/model/StationGame.h"
#include "support/zentile2d/SceneTest.h"

namespace duzeva::game {

class ThemeData;

/// Answers for the station view what the controller would, and records the taps.
class SceneDelegate final : public IStationControllerViewDelegate {
public:
    bool isInAnyTrainride() const override { return classicRide || specialRide; }
    bool isClassicTrainrideActive() const override { return classicRide; }
    bool isSpecialTrainrideActive() const override { return specialRide; }
    Ref<ITrainModelDelegate> getClassicTrainrideTrainModel() const override { return nullptr; }
    double getDeviceScale() const override { return deviceScale; }
    std::optional<std::vector<Ref<ChestVO>>> getChestsAtCurrentStationOwner() const override { return {}; }
    Ref<IGameHintsService> getGameHintsService() const override { return nullptr; }
    void playFx(const std::string& fxType) override { taps.push_back("fx " + fxType); }
    void updateBuildableGUIPosition() override {}
    void clickoutChest(const std::string& chestId) override { taps.push_back("chest " + chestId); }
    void clickoutBalloon(const std::string& balloonId) override { taps.push_back("balloon " + balloonId); }
    void clickoutLoot(const std::string& lootId) override { taps.push_back("loot " + lootId); }
    void onTrainClick(const std::string& trainUid, int) override { taps.push_back("train " + trainUid); }

    bool classicRide = false;
    bool specialRide = false;
    /// The interface's scale, which a taller window raises.
    double deviceScale = 1;
    std::vector<std::string> taps;
};

/// The running engine with a station game, and the sample world's themes as the content tool builds them.
class StationScene : public zentile::SceneTest {
protected:
    StationScene();
    ~StationScene() override;

    /// A theme of content/themes, by day or night, loaded as the client loads it.
    Ref<ThemeData> theme(const std::string& kind, bool isDay = true);
    /// A view that shows the station.
    Ref<StationView> show(StationVO* station, ThemeData* themeData);

    StationGame game;
    Ref<SceneDelegate> delegate = make<SceneDelegate>();
    Ref<StationView> view;
};

} // namespace duzeva::game
