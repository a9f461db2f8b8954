#pragma once

#include "core/context/ICommand.h"

namespace duzeva::core {
class IMessageResponder;
}

namespace duzeva::game {

class ActionResponder;
class ConnectionServiceEvent;
class IGUIService;

/// Watches a request that keeps failing: first blocks the game behind the wait dialog, and in the end gives up.
class ConnectionResendCommand final : public core::ICommand {
public:
    static constexpr int PROGRESS_RESEND_COUNT = 60;
    static constexpr int MAX_RESEND_COUNT = 120;

    static void describe(ClassBuilder<ConnectionResendCommand>& c);

    void execute() override;

private:
    void onNextResendResponse(core::IMessageResponder* responder);

    Ref<ConnectionServiceEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<ActionResponder> _progress;
};

} // namespace duzeva::game
