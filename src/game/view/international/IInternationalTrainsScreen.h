#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::ui {
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendCustomGroupEvent;
class FriendItemDTO;
class ITDestinationDefinition;
class InternationalTrainsViewConfig;
class TrainLoad;
class TrainModel;

/// What the pickers of the international train screen ask of the screen: the train and where it goes, the receivers
/// picked so far, and the screen's own state and buttons.
class IInternationalTrainsScreen : public virtual Object {
public:
    /// The receiver slots that the screen shows.
    static constexpr int MAX_SEND_IT_SLOTS = 8;

    /// The screen's view, whose controls the pickers share.
    virtual const Ref<ui::View>& mainView() const = 0;
    virtual std::vector<Ref<FriendItemDTO>>& receiversVector() = 0;
    virtual const Ref<ITDestinationDefinition>& itDestinationDef() const = 0;
    virtual const Ref<TrainModel>& trainModel() const = 0;
    virtual const Ref<InternationalTrainsViewConfig>& config() const = 0;

    virtual void updateBtnLoadUp() = 0;
    virtual void dispatchFriendCustomGroupChange(FriendCustomGroupEvent* event) = 0;
    /// Rebuilds the contractors from the model, in their order, and hands them to the lists.
    virtual void updateContractorsList() = 0;
    /// Whether the train has a destination abroad; when it has none, the player is told so.
    virtual bool hasDestinationOrAlert() = 0;

    /// Turns the screen to setting the load.
    virtual void showSendState() = 0;
    /// The most of the train that one receiver gets, once the receivers are picked.
    virtual void setOneReceiverMaxTrainCapacity(Ref<TrainLoad> capacity) = 0;
    /// The send button is on only while the share of each receiver holds something.
    virtual void setSendEnabled(bool enabled) = 0;
};

} // namespace duzeva::game
