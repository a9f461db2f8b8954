/*
 * Drives the account choice dialog in both layouts by dispatching its buttons' signals, then reads
 * back the labels, marks, view state and answers. The first opening in a test builds the display
 * and the dialog, and later ones restart that same dialog with new data. This lets a test see
 * whether anything from the earlier showing is left over.
 */
#include "game/view/dialogs/connect/ConnectDialog.h"
#include "../GameUITest.h"
#include "game/model/player/Player.h"
#include "game/model/settings/SettingsViewData.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

// The argument is JSON text spliced in as the value of "player", so it must be a complete object.
// The other account is fixed, and its level and gems are strings where the callers pass numbers;
// both forms have to give plain label text.
Ref<ConnectDialogViewData> accounts(const std::string& currentPlayer) {
    const auto other = make<Player>(
        parseJson(R"({"first_name": "Cy", "last_name": "Dee", "level": "7", "gems": "30", "facebook_id": ""})"));
    return make<ConnectDialogViewData>(parseJson(R"({"player": )" + currentPlayer + "}"), other);
}

/// The account choice in the phone's package (true) or the tablet's.
class ConnectChoice : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    ~ConnectChoice() override { endController(dialog); }

    // May be called repeatedly. The dialog has to be ended with deinit before it is started again,
    // and the display and layout are loaded just once.
    void open(const Ref<ConnectDialogViewData>& data) {
        if (!dialog) {
            // The phone layout is tested at 1560 by 720, the tablet layout at 1280 by 720.
            const int width = GetParam() ? 1560 : 1280;
            display.emplace(width, 720);
            load(GetParam(), width, 720);
            dialog = createController<ConnectDialog>(*context);
            framework->addChildAt(dialog->view(), 0);
        } else {
            dialog->deinit();
        }
        respondAndStart(dialog, data, answers);
        settle();
    }

    std::string state() const { return dialog->mainView()->currentState(); }
    std::vector<bool> marks() const { return {dialog->scSelected1->visible(), dialog->scSelected2->visible()}; }

    std::optional<host::OffscreenGraphics> display;
    Ref<ConnectDialog> dialog;
    // Not cleared between showings, so a second opening adds to it: "close" from the first, then
    // "no" from the second.
    std::vector<std::string> answers;
};

TEST_P(ConnectChoice, ShowsBothAccountsAndKeepsTheLastChoice) {
    const auto data = accounts(R"({"first_name": "Alpha", "last_name": "Beta", "level": 25, "gems": 1200})");
    open(data);
    EXPECT_EQ(dialog->lblName1->text(), "Alpha Beta");
    EXPECT_EQ(dialog->lblLevel1->text(), "25");
    EXPECT_EQ(dialog->lblGemsAmount1->text(), "1200");
    EXPECT_EQ(dialog->lblName2->text(), "Cy Dee");
    EXPECT_EQ(dialog->lblLevel2->text(), "7");
    EXPECT_EQ(state(), "default");
    EXPECT_FALSE(dialog->btnConfirm->enabled());

    // The invisible button also marks the first account, with no press on its select button.
    dialog->btnInvisible1->onTriggered().dispatch();
    EXPECT_THAT(marks(), ElementsAre(true, false));
    // The second choice must move the mark, not add one, and it alone decides what the data
    // reports.
    dialog->btnSelect2->onTriggered().dispatch();
    EXPECT_THAT(marks(), ElementsAre(false, true));
    EXPECT_EQ(data->selected(), ConnectDialogViewData::NEW);
    EXPECT_EQ(state(), "CONFIRM");
    EXPECT_TRUE(dialog->btnConfirm->enabled());
    settle();
    std::cout << "screenshot: " << screenshot(fmt::format("connect-{}", GetParam() ? "phone" : "tablet")).string()
              << "\n";
    dialog->btnConfirm->onTriggered().dispatch();
    EXPECT_THAT(answers, ElementsAre("yes"));
}

TEST_P(ConnectChoice, ANewShowingStartsFromItsOwnDataAndAMissingNameIsLeftOut) {
    open(accounts(R"({"first_name": "Alpha", "last_name": "Beta", "level": 25, "gems": 1200})"));
    dialog->btnSelect1->onTriggered().dispatch();
    dialog->btnClose->onTriggered().dispatch();
    EXPECT_THAT(answers, ElementsAre("close"));

    // Without a first name the label must be "Beta" alone, with no space before it. The first
    // account was selected in the earlier showing, so the empty marks prove that the restart
    // dropped that choice.
    open(accounts(R"({"last_name": "Beta", "level": 3, "gems": 0})"));
    EXPECT_THAT(marks(), ElementsAre(false, false));
    EXPECT_EQ(state(), "default");
    EXPECT_EQ(dialog->lblName1->text(), "Beta");

    // Cancelling after a choice answers "no" and takes the view back from its confirming state.
    dialog->btnSelect2->onTriggered().dispatch();
    dialog->btnCancel->onTriggered().dispatch();
    EXPECT_THAT(answers, ElementsAre("close", "no"));
    EXPECT_EQ(state(), "default");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConnectChoice, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
