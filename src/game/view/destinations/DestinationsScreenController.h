#pragma once

#include "game/view/destinations/IDestinationsRendererDelegate.h"
#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class DestinationsControllerConfig;
class IDestinationManager;
class IMaterialsModel;
class IPlayerModel;
class ITrain;
class ITrainsModel;
class IVideoRewardService;
class ListControlArrows;
class Train2DModelRenderer;
class TrainModel;

/// The numbers of the train above the destinations: how many passengers and how much mail it would take along.
class TrainPreviewDTO final : public Object {
public:
    explicit TrainPreviewDTO(Ref<ITrain> train) : train(std::move(train)) {}

    Ref<ITrain> train;
    /// 0 for a cargo train, as are the other three.
    double maxPeople = 0;
    /// The player's passengers, up to what the train holds.
    double currentPeople = 0;
    double maxPost = 0;
    double currentPost = 0;
};

/// Where the player sends an empty local train: the train, with what it would load and the tax that it costs, over a
/// list of the destinations that fit it, shortest trip first. It also sends the train to the depot, to friends, or to
/// the construction yard. The screen is the cards' way to the game.
class DestinationsScreenController final : public BaseViewController, public IDestinationsRendererDelegate {
public:
    static void describe(ClassBuilder<DestinationsScreenController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    void openDestination(const std::string& destinationId) override;
    void destinationSelected(const std::string& destinationId) override;
    bool resetAvailable(const std::string& destinationId) override;
    core::Signal0& onResetAvailabilityChanged() override { return _resetAvailabilityChanged; }
    void requestResetDestination(const std::string& destinationId) override;
    Ref<IDestinationManager> getDestinationManager() const override;

    /// The train that the screen was opened for.
    const Ref<TrainModel>& currentTrain() const { return _currentTrain; }
    /// Closes the screen. The send command calls it once the train is certain to leave.
    void onCloseView();

    // The controls, by the names that the view gives them.
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ICanHaveChildren> scTrainPreview;
    Ref<ui::IHaveInteraction> btnEditTrain;
    Ref<ui::IHaveInteraction> btnSendToDepot;
    Ref<ui::IHaveInteraction> btnSendToFriend;
    Ref<ui::ListControl> listDestinations;
    Ref<ui::IBaseControl> scMail;
    Ref<ui::IHaveProgress> pbarMail;
    Ref<ui::IHaveText> lblMailNumbers;
    Ref<ui::IBaseControl> scMailFull;
    Ref<ui::IBaseControl> scPassengers;
    Ref<ui::IHaveProgress> pbarPassengers;
    Ref<ui::IHaveText> lblPassengersNumbers;
    Ref<ui::IBaseControl> scPassengersFull;
    Ref<ui::IHaveSkin> imgTax;
    Ref<ui::IHaveText> lblTaxNumbers;
    Ref<ui::IHaveText> lblWagonsNumbers;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;

private:
    void onBtnSendToDepo();
    void onBtnSendToFriend();
    void onBtnEditTrain();
    void onBtnCloseTriggered();
    void updateTrainPreview();
    void showTrainPreview(const TrainPreviewDTO& preview);
    void updateDestinations();
    void clearTrain();
    void onVideoAvailabilityChanged();

    Ref<DestinationsControllerConfig> _config;
    Ref<TrainModel> _currentTrain;
    Ref<Train2DModelRenderer> _trainRenderer;
    Ref<ListControlArrows> _arrows;
    bool _isShown = false;
    /// Passes on the video service's changes while the screen is shown, to cards that live no longer than the screen.
    core::Signal0 _resetAvailabilityChanged;

    Ref<IMaterialsModel> materialsModel;
    Ref<ITrainsModel> trainsModel;
    Ref<IPlayerModel> playerModel;
    Ref<IDestinationManager> destinations;
    Ref<IVideoRewardService> videoRewardService;
};

/// Maps the destinations screen.
void registerDestinationViews(ControllerTables& tables);

} // namespace duzeva::game
