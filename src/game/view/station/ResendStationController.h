#pragma once

#include "game/model/train/TrainModel.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/station/ICameraListener.h"
#include "zentile2d/geom/GPoint.h"

#include <map>

namespace duzeva::ui {
class IHaveInteraction;
class ICanHaveChildren;
class Image;
class UITween;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GMouseInput;
}

namespace duzeva::game {

class FriendModel;
class IDestinationManager;
class IExtensionsModel;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class IProfitTooltipService;
class IResendViewDelegate;
class ISpecialTrainRideModel;
class IStationController;
class IStationModel;
class ITrainRideModel;
class ITrainsModel;
class ProfitTooltipController;

/// The buttons that float over the main station's rails. The first press of the resend button collects every local
/// train that waits there and shows what sending them all out again would cost; the second sends those whose tax the
/// player can pay back to where they last went, or lists the materials that are short. The unload button beside it
/// collects the friends' international trains on the station that receives them.
class ResendStationController final : public BaseViewController, public ICameraListener {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_ACTIVE_WARNING = "WARNING";
    /// The extensions that let the player resend.
    static constexpr const char* ALLOW_RESEND = "allow_resend";
    static constexpr const char* VIEW = "resendViewXML";

    static void describe(ClassBuilder<ResendStationController>& c);

    ResendStationController(ui::ICanHaveChildren* uiView, IResendViewDelegate* stationViewDelegate);

    void created() override;
    void destroy() override;

    /// Moves the buttons with the rails.
    void cameraUpdated(double cameraX, double cameraY, double planeScale) override;
    /// Disables the buttons, and decides on the next frame which of them show.
    void refreshButtonState();
    void hideButton();
    void setVisible(bool value);
    void clean() {}

    void recalculateResendableTrains();
    void recalculateFriendITTrains();

    const TrainList& resendableTrains() const { return _resendableTrains; }
    const TrainList& nonResendableTrains() const { return _nonResendableTrains; }
    const TrainList& allIdleTrains() const { return _allIdleTrains; }
    const std::map<std::string, double>& materialsMissing() const { return _materialsMissing; }
    bool isButtonFirstTimeClicked() const { return _isButtonFirstTimeClicked; }
    const zentile::GPoint& lastResendPosition() const { return _lastResendPosition; }

    Ref<ui::IHaveInteraction> btnResend;
    Ref<ui::Image> imgResend;
    Ref<ui::IHaveInteraction> btnUnload;

    // Injected
    Ref<IGUIService> guiService;
    Ref<ITrainsModel> trainsModel;
    Ref<IMaterialsModel> materialsModel;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IDestinationManager> destinationManager;
    Ref<IStationModel> stationModel;
    Ref<IPlayerModel> playerModel;
    Ref<IProfitTooltipService> profitTooltipService;
    Ref<FriendModel> friendModel;
    Ref<ITrainRideModel> trainRideModel;
    Ref<ISpecialTrainRideModel> specialTrainRideModel;

private:
    void onStateChanged(core::DispatcherEvent* event);
    void refreshButtonStateDelayed();
    void updateResendPosition();
    bool isAvailable(const DestinationDefinition& destination, double serverTime) const;
    void createWarningTooltip();
    void removeWarningTooltip();
    void onTouchEvent(zentile::GMouseInput* input);
    void onResendClick();
    void onUnloadClick();
    void clickoutTrains(const TrainList& trains);
    void resendTrains();
    void startRotatingAnimation();
    void stopRotatingAnimation();

    Ref<ui::ICanHaveChildren> _uiView;
    Ref<IResendViewDelegate> _stationViewDelegate;
    zentile::GPoint _lastResendPosition;
    TrainList _resendableTrains;
    TrainList _nonResendableTrains;
    TrainList _allResendableAndNonresendableTrains;
    TrainList _allIdleTrains;
    std::vector<std::string> _materialsMissingIds;
    std::map<std::string, double> _materialsMissing;
    TrainList _friendITsWaitingForUnload;
    Ref<ProfitTooltipController> _tooltip;
    bool _isButtonFirstTimeClicked = false;
    int _touchCounter = 0;
    Ref<ui::UITween> _animationTween;
    bool _recalcNextFrame = false;
};

} // namespace duzeva::game
