#include "GameUITest.h"
#include "NotedWebViews.h"

#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/RequestMessages.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/messages/WebMessagesService.h"
#include "game/model/player/MessagesData.h"
#include "game/model/player/PlayerModel.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/UIControllersContext.h"
#include "game/view/messages/NewsSystemViewController.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A server that nobody answers, which notes the requests.
class NotedRequests final : public IConnectionService {
public:
    Ref<core::IMessageResponder> doConnect(const std::string&, core::IConnection*, IConnectionServiceConfig*) override {
        return nullptr;
    }
    bool getHasConnection() const override { return true; }
    Ref<RequestMessageResponder> sendRequestMessage(core::IRequestMessage* message) override {
        // The Ref keeps the message after its sender lets go, so pings() can look at its type
        // later.
        requests.emplace_back(message);
        return make<RequestMessageResponder>(nullptr);
    }
    void addTask(core::ITask*, bool) override {}
    void forceSendAllTasks() override {}
    // Calls back at once; a caller waiting for its tasks would otherwise wait for ever.
    void sendAllTasksThen(const Callback<>& done) override { done(); }
    void setEnabled(bool) override {}

    std::vector<Ref<core::IRequestMessage>> requests;
};

class NewsPopup : public GameUITest {
protected:
    NewsPopup() {
        load(false);
        context->mapService<IHtmlViewFactory>(views);
        context->mapService<IWebMessagesService>(make<WebMessagesService>());
        context->mapService<IPlayerModel>(player);
        context->mapService<IConnectionService>(connection);
        context->initialize();
        // The messages are set before any popup opens, since open() takes the address from them.
        player->setMessages(make<MessagesData>(
            parseJson(R"({"url": "https://news.example/today", "unread_count": 3, "force_popup": true})")));
        startRoot(registerWithStandInHud);
        gui->showViewScreen(ScreenName::MAIN_UI);
    }

    void open() {
        gui->showPopupWindow(PopupId::NEWS_SYSTEM, make<NewsSystemViewData>(player->messages()->webUrl()));
        settle();
    }

    // Counts by type, so other requests do not disturb the figure.
    int pings() const {
        return static_cast<int>(std::ranges::count_if(
            connection->requests, [](const auto& request) { return as<PingMessage>(request) != nullptr; }));
    }

    // Members are made before the constructor's body, so these graphics stand before load runs;
    // the size is load's default.
    const host::OffscreenGraphics screen{1280, 720};
    Ref<NotedViews> views = make<NotedViews>();
    Ref<PlayerModel> player = make<PlayerModel>();
    Ref<NotedRequests> connection = make<NotedRequests>();
};

TEST_F(NewsPopup, OpensThePageOverItsContentAreaAndMarksTheNewsRead) {
    open();
    screenshot("news-popup");
    ASSERT_EQ(views->views.size(), 1);
    EXPECT_THAT(views->views[0]->loaded, ElementsAre("https://news.example/today"));
    // An area not yet laid out would give an empty viewport.
    EXPECT_GT(views->viewports[0].width, 0);
    EXPECT_GT(views->viewports[0].height, 0);
    EXPECT_EQ(player->messages()->unreadCount(), 0);
}

TEST_F(NewsPopup, ADeviceWithoutWebViewsOffersTheBrowser) {
    // Set before open(), because the popup asks while it opens.
    views->supported = false;
    open();
    screenshot("news-popup-browser");
    EXPECT_THAT(views->views, IsEmpty());
    EXPECT_EQ(player->messages()->unreadCount(), 0);

    const auto popup = as<BaseViewController>(root->popups()->currentController());
    ASSERT_TRUE(popup);
    expectThePagesStandIn(*popup);
}

TEST_F(NewsPopup, ThePageMayCallPingAndCloseButOpensOnlyWebAddresses) {
    open();
    const auto view = views->views.at(0);
    // Of the three actions only the ping takes effect: no second view, no browser.
    view->moveTo("file:///etc/passwd?_client_actions=call,open_in_browser,ping");
    EXPECT_EQ(views->views.size(), 1);
    EXPECT_THAT(host.system.openedUrls, IsEmpty());
    EXPECT_EQ(pings(), 1);

    // %2C is an encoded comma, so this names two actions; the browser gets the address whole,
    // query included.
    view->moveTo("https://news.example/more?_client_actions=open_in_browser%2Ccall");
    EXPECT_THAT(host.system.openedUrls,
                ElementsAre("https://news.example/more?_client_actions=open_in_browser%2Ccall"));
    ASSERT_EQ(views->views.size(), 2);
    EXPECT_TRUE(view->disposed);

    // The ping counts although close stands before it: 1 + 1 = 2.
    views->views.back()->moveTo("https://news.example/?_client_actions=close,ping");
    EXPECT_FALSE(root->popups()->hasShowed());
    EXPECT_TRUE(views->views.back()->disposed);
    EXPECT_EQ(pings(), 2);
}

} // namespace
} // namespace duzeva::game
