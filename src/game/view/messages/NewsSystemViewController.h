#pragma once

#include "game/view/messages/WebViewController.h"

namespace duzeva::game {

struct ControllerTables;
class IConnectionService;
class IPlayerModel;

/// The news popup: the game's news page, which marks the news as read when it opens, and which may steer the game
/// through the "_client_actions" of the addresses that it moves to.
class NewsSystemViewController final : public WebViewController {
public:
    static constexpr const char* QPN = "_client_actions";
    static constexpr const char* CALL = "call";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* OPEN_IN_BROWSER = "open_in_browser";
    static constexpr const char* PING = "ping";

    static void describe(ClassBuilder<NewsSystemViewController>& c);

protected:
    void onAfterInitFrame() override;
    void onLocationChange(WebMessageEvent* event) override;
    /// Closes, and tells the server that the player is back.
    void onCloseButtonTriggered() override;

private:
    void executeAction(const std::string& action, const std::string& locationUrl);
    void ping();

    Ref<IPlayerModel> playerModel;
    Ref<IConnectionService> connectionService;
};

/// Maps the popups that show web pages.
void registerMessageViews(ControllerTables& tables);

} // namespace duzeva::game
