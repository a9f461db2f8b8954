/*
 * Opens the contractor, gift and notifications dialogs through the running game and checks which
 * action each way out reports to the opener. The fixture subscribes to the responder of each
 * opening and gathers the actions in one list, so a test reads the whole sequence of its openings
 * in order. The notifications tests also measure the free room under the window's content, with
 * and without a device that can open its settings.
 */
#include "GameDialogsFixture.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/view/dialogs/contractors/ContractorExpiredDialog.h"
#include "game/view/dialogs/gifts/RemoveGiftDialog.h"
#include "game/view/dialogs/settings/NotificationsInfoDialog.h"
#include "ui/base/ControlInterfaces.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// A device whose notification settings the game can open.
class OpeningSettings final : public IANEBCommon {
public:
    bool isRemoteNotificationsEnabled() const override { return true; }
    bool canOpenSettings() const override { return true; }
    void openSettings() override { ++opened; }

    int opened = 0;
};

class ContractDialogs : public GameDialogs {
protected:
    // The device context is static and outlives a test, so it is reset here; otherwise the device
    // that one test installs would still be there for the next. This body runs before the base
    // fixture stops the game.
    ~ContractDialogs() override { ANEStaticContext::reset(); }

    /// Opens the dialog and notes what its opener hears.
    void openNoting(const char* dialogId) {
        // The subscription starts once open() has settled, so an action fired during the opening
        // itself would not be noted.
        const auto responder = open(dialogId, nullptr);
        responder->onAction().add(
            unowned([this](ActionResponder*, const std::string& action) { heard.push_back(action); }));
    }

    std::vector<std::string> heard;

    /// How far the notifications window reaches below the last of what shows in it.
    double roomBelowTheNotificationsContent() {
        const auto window = control<ui::IBaseControl>("grpWindow");
        const auto button = control<ui::IBaseControl>("btnGoToNotifications");
        // A hidden button does not count as content: the lblHow text is then taken as the lowest
        // thing that the player sees.
        const auto last = button->visible() ? button : control<ui::IBaseControl>("lblHow");
        return window->height() - (last->y() + last->height());
    }
};

// Each dialog answers its action button, its close button and the back key, and is gone after each.
TEST_F(ContractDialogs, AnswerTheirButtonsAndTheBackKey) {
    struct Case {
        const char* dialogId;
        const char* action;
        const char* screenshotName;
    };
    start();
    for (const Case& c : {Case{DialogId::CONTRACTOR_EXPIRED, "btnConfirm", "contract-ended-tablet"},
                          Case{DialogId::REMOVE_GIFT, "btnConfirm", "remove-gift-tablet"}}) {
        SCOPED_TRACE(c.dialogId);
        // Three openings follow for each dialog and the list grows over all of them, so it starts
        // empty for each case.
        heard.clear();
        openNoting(c.dialogId);
        ASSERT_TRUE(topDialog());
        std::cout << "screenshot: " << screenshot(c.screenshotName).string() << "\n";
        press(c.action);
        settle(2);
        EXPECT_FALSE(topDialog());
        openNoting(c.dialogId);
        press("btnClose");
        settle(2);
        EXPECT_FALSE(topDialog());
        openNoting(c.dialogId);
        back();
        // back() settles by itself, so no settle(2) is needed here as after a press.
        EXPECT_FALSE(topDialog());
        EXPECT_THAT(heard, ElementsAre(ActionResponder::ACTION_OK, ActionResponder::ACTION_CLOSE,
                                       ActionResponder::ACTION_CLOSE));
    }
}

TEST_F(ContractDialogs, NotificationsOfferTheSettingsOnlyWhereTheDeviceOpensThem) {
    start(true);
    openNoting(DialogId::NOTIFICATIONS_INFO);
    ASSERT_TRUE(as<NotificationsInfoDialog>(topDialog()));
    EXPECT_FALSE(control<ui::IBaseControl>("btnGoToNotifications")->visible());
    EXPECT_GE(roomBelowTheNotificationsContent(), 16);
    EXPECT_LE(roomBelowTheNotificationsContent(), 56) << "no empty band where the hidden button stands";
    std::cout << "screenshot: " << screenshot("notifications-info-phone").string() << "\n";
    back();
    EXPECT_THAT(heard, ElementsAre(ActionResponder::ACTION_CLOSE));
}

TEST_F(ContractDialogs, NotificationsLeadToTheDevicesSettingsWhereItOpensThem) {
    // The test keeps its own reference, to read the count after the press.
    const auto device = make<OpeningSettings>();
    ANEStaticContext::setBCommon(device);
    start();
    openNoting(DialogId::NOTIFICATIONS_INFO);
    EXPECT_TRUE(control<ui::IBaseControl>("btnGoToNotifications")->visible());
    EXPECT_GE(roomBelowTheNotificationsContent(), 16);
    std::cout << "screenshot: " << screenshot("notifications-info-tablet").string() << "\n";
    press("btnGoToNotifications");
    settle(2);
    EXPECT_EQ(device->opened, 1);
    EXPECT_THAT(heard, ElementsAre(ActionResponder::ACTION_OK));
    EXPECT_FALSE(topDialog());
}

} // namespace
} // namespace duzeva::game
