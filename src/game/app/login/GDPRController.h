#pragma once

#include "game/app/login/GUIStateController.h"

namespace duzeva::game {

class GDPRResponder;

/// Asks a player who has just logged in for consent to the use of their data. The game starts whatever they answer,
/// once the server has stored it.
class GDPRController final : public GUIStateController {
public:
    static void describe(ClassBuilder<GDPRController>& c);

    explicit GDPRController(LoginSession* session);

    /// A request that is still being sent again stops.
    void exitState() override;
    void dispose() override;

private:
    void init() override { setEnabledUI(true); }
    void setEnabledUI(bool enabled);
    void answerOn(ui::IHaveInteraction* button, const char* answer);
    void onEula();
    void onPrivacy();
    void sendGDPRMessage(const char* answer);
    void onResponse(GDPRResponder* responder);
    void stopSending();

    Ref<ui::IHaveInteraction> btnAccept;
    Ref<ui::IHaveInteraction> btnReject;
    Ref<ui::IHaveInteraction> btnLater;
    Ref<ui::IHaveInteraction> btnEula;
    Ref<ui::IHaveInteraction> btnPrivacy;
    Ref<GDPRResponder> _responder;
};

} // namespace duzeva::game
