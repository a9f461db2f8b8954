#include "game/controller/social/SocialResults.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/MessagesData.h"
#include "game/model/tracking/GoogleAnalyticsTrackingEvent.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// Takes in the state of the news, and shows them at once when the server insists.
class ResponseNewsSystemCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseNewsSystemCommand>& c) {
        c.inject(&ResponseNewsSystemCommand::_response)
            .inject(&ResponseNewsSystemCommand::_guiService)
            .inject(&ResponseNewsSystemCommand::_playerModel);
    }

    void execute() override {
        _playerModel->setMessages(make<MessagesData>(_response->data()));
        const auto messages = _playerModel->messages();
        if (messages->isForced() && !_playerModel->isMarkedForRemoval()) {
            _guiService->showPopupWindow(PopupId::NEWS_SYSTEM, make<NewsSystemViewData>(messages->webUrl()));
        }
    }

private:
    Ref<ResponseData> _response;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
};

/// Passes the server's analytics data on as an event.
class GoogleAnalyticsTrackingCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<GoogleAnalyticsTrackingCommand>& c) {
        c.inject(&GoogleAnalyticsTrackingCommand::_response).inject(&GoogleAnalyticsTrackingCommand::_context);
    }

    void execute() override {
        _context->dispatch(make<GoogleAnalyticsTrackingEvent>(GoogleAnalyticsTrackingEvent::TRACK, _response->data()));
    }

private:
    Ref<ResponseData> _response;
    Ref<core::IApplicationContext> _context;
};

} // namespace

void registerSocialResults(ResultRoutes& routes) {
    routes.add<GoogleAnalyticsTrackingCommand>(ModuleName::GOOGLE_ANALYTICS, "tracking")
        .add<ResponseNewsSystemCommand>(ModuleName::NEWS_SYSTEM, "news_messages");
}

} // namespace duzeva::game
