#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/international/IInternationalTrainsScreen.h"

#include <vector>

namespace duzeva::ui {
class Button;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class EraLevelDefinition;
class FriendCustomGroupEvent;
class FriendItemDTO;
class FriendModel;
class IContractorsModel;
class IExtensionsModel;
class IGameSettingsDefinitions;
class IGUIService;
class ILocalization;
class IMaterialsModel;
class IPlayerModel;
class ITDestinationDefinition;
class ITimeService;
class InternationalTrainsListControllerZentile;
class InternationalTrainsViewConfig;
class SendITDataDTO;
class TrainLoad;
class TrainModel;

/// Sends a loaded train abroad: the player picks friends and contractors as its receivers, sets how much of each
/// material it takes, and sends it. The screen shares the load among the receivers, warns when a contractor's quest
/// gains nothing from it, and leaves the send to the train commands.
class InternationalTrainsControllerZentile final : public BaseViewController, public IInternationalTrainsScreen {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_SEND = "SEND";
    static constexpr const char* ACTION_BACK = "back";
    static constexpr const char* ACTION_IGNORE = "ignore";

    static void describe(ClassBuilder<InternationalTrainsControllerZentile>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;

    // Both bases answer this alike.
    const Ref<ui::View>& mainView() const override { return BaseViewController::mainView(); }
    std::vector<Ref<FriendItemDTO>>& receiversVector() override { return _receiversVector; }
    void updateBtnLoadUp() override;
    const Ref<ITDestinationDefinition>& itDestinationDef() const override { return _itDestinationDef; }
    const Ref<TrainModel>& trainModel() const override { return _trainModel; }
    const Ref<InternationalTrainsViewConfig>& config() const override { return _config; }
    void dispatchFriendCustomGroupChange(FriendCustomGroupEvent* event) override;
    void updateContractorsList() override;
    void updateFriendsList();
    bool hasDestinationOrAlert() override;
    void showSendState() override;
    void setOneReceiverMaxTrainCapacity(Ref<TrainLoad> capacity) override {
        _oneReceiverMaxTrainCapacity = std::move(capacity);
    }
    void setSendEnabled(bool enabled) override;
    bool hasContractorEraId(const std::string& contractorId, const EraLevelDefinition* eraLevelDef) const;

    const Ref<InternationalTrainsListControllerZentile>& itemsListController() const { return _itemsListController; }

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::Button> btnBack;
    Ref<ui::IHaveInteraction> btnSend;
    Ref<ui::Button> btnLoadUp;

    Ref<IGUIService> guiService;
    Ref<IMaterialsModel> materialsModel;

private:
    void initButtons();
    void onBtnClose();
    void onBtnBack();
    void onBtnLoadUp();
    void onBtnSend();
    void onWarningResponse(ActionResponder* responder, std::string action);
    void sendITTrain(SendITDataDTO* data);
    void onSenderListChanged(core::DispatcherEvent* event);

    Ref<IContractorsModel> contractorsModel;
    Ref<ITimeService> timeService;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IPlayerModel> playerModel;
    Ref<ILocalization> localization;
    Ref<FriendModel> friendsModel;
    Ref<IGameSettingsDefinitions> gameSettings;

    Ref<TrainModel> _trainModel;
    Ref<InternationalTrainsViewConfig> _config;
    Ref<ITDestinationDefinition> _itDestinationDef;
    std::vector<Ref<FriendItemDTO>> _receiversVector;
    Ref<InternationalTrainsListControllerZentile> _itemsListController;
    /// Set by the lists when the receivers are picked.
    Ref<TrainLoad> _oneReceiverMaxTrainCapacity;
    /// The player has been told once in this opening that the train has nowhere abroad to go.
    bool _noDestinationShown = false;
};

} // namespace duzeva::game
