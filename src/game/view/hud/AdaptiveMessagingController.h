#pragma once

#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class AdaptiveMessagingModel;
class AdaptiveMessagingModelData;
class IDefinitionsDatabase;
class IPlayerModel;
class ITrackingService;

/// Shows the hint messages over the HUD, one at a time and highest priority first, each until the player closes
/// it. They come from the server, and two are made here when their moment comes: the first visiting train called,
/// and a long trip of a local train. Each is reported when it opens and closes.
class AdaptiveMessagingController final : public BaseViewController {
public:
    static void describe(ClassBuilder<AdaptiveMessagingController>& c);

    static constexpr const char* TRACK_ID = "id";
    static constexpr const char* TRACK_ACTION = "action";

    /// The message's view goes into `parentContainer`, a group of the HUD.
    explicit AdaptiveMessagingController(ui::ICanHaveChildren* parentContainer);

    void created() override;
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    bool isAnyMessageShown() const;
    void setVisibility(bool visible);
    /// Opens the next queued message, unless one is shown.
    void showMessage();
    void createLocalMessage(const std::string& adaptiveMessageId);
    const Ref<AdaptiveMessagingModelData>& actualMessage() const { return _actualMessage; }

private:
    void onClose();
    void onShowMessage(core::DispatcherEvent* event);
    void onFirstAutoNPC(core::DispatcherEvent* event);
    void onLocalTrainSendForMore(core::DispatcherEvent* event);
    void createLocalMessageIfAvailable(const std::string& adaptiveMessageId);
    void track(const std::string& id, const char* action);

    Ref<AdaptiveMessagingModel> adaptiveMessagingModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ITrackingService> trackingService;
    Ref<IPlayerModel> playerModel;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveText> lblText;
    Ref<AdaptiveMessagingModelData> _actualMessage;
    Ref<ui::ICanHaveChildren> _parentContainer;
};

} // namespace duzeva::game
