#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class IVideoRewardResponder;

/// Asks the server how many videos the player has watched.
class GetVideoRewardStatusEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* STATUS = "GetVideoRewardStatusEvent.STATUS";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks to offer a video's bonus on one of Mr Zize's trains.
class ShowBillsTrainVideoRewardDialogEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW = "ShowBillsTrainVideoRewardDialogEvent.SHOW";

    explicit ShowBillsTrainVideoRewardDialogEvent(std::string trainUid)
        : DispatcherEvent(SHOW), trainUid(std::move(trainUid)) {}

    std::string trainUid;
};

/// Asks for the dialog in which a developer settles a video by hand.
class VideoRewardDebugEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* OPEN = "VideoRewardDebugEvent.OPEN";

    VideoRewardDebugEvent(std::string_view type, Ref<IVideoRewardResponder> responder)
        : DispatcherEvent(type), responder(std::move(responder)) {}

    Ref<IVideoRewardResponder> responder;
};

} // namespace duzeva::game
