/*
 * Checks the two dialogs that draw a train: the one for a part in use and the one for an
 * incomplete train. The fixture turns ids into a train descriptor and serves the pictures of its
 * parts; the dialog places a renderer in its train group, and the tests read the parts and layout
 * back from that renderer. Both dialogs are opened twice with different trains, so that parts or
 * counts left from the first opening would show. Answers are gathered from the responder that each
 * opening returns.
 */
#include "GameDialogsFixture.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/view/dialogs/trains/IncompleteTrainDialog.h"
#include "game/view/dialogs/trains/ItemInUseDialog.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "ui/base/ControlInterfaces.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class TrainDialogs : public GameDialogs {
protected:
    // A null loco leaves the locomotive empty, which gives a descriptor of wagons alone; an empty
    // list gives a lone locomotive. The item-in-use test needs both, because there a single part
    // stands for the whole train.
    Ref<TrainDescriptor> train(const char* loco, std::vector<const char*> wagonIds) {
        std::vector<Ref<WagonDefinition>> wagons;
        for (const char* id : wagonIds) {
            wagons.push_back(game.definition<WagonDefinition>(id));
            content->serveBuiltPart(wagons.back());
        }
        Ref<LocomotiveDefinition> locomotive;
        if (loco) {
            locomotive = game.definition<LocomotiveDefinition>(loco);
            content->serveBuiltPart(locomotive);
        }
        return TrainDescriptor::initByLocoAndWagons(locomotive, wagons);
    }

    // Looked up anew on each call and not kept, so it gives what the group holds at that moment,
    // even if a new opening has replaced the renderer. It has to be the group's first child.
    Ref<Train2DModelRenderer> drawing() const {
        return cast<Train2DModelRenderer>(control<ui::Group>("grpTrain")->getChildAt(0));
    }
};

TEST_F(TrainDialogs, APartInUseIsDrawnAloneAtItsOwnSizeInTheMiddleAndEachShowingDrawsOnlyItsOwn) {
    start();
    const auto responder = open(DialogId::ITEM_IN_USE_DIALOG, make<ItemInUseDialogViewData>(train("1", {})));
    ASSERT_TRUE(as<ItemInUseDialog>(topDialog()));
    EXPECT_EQ(drawing()->getLocoDefinition()->id(), "1");
    EXPECT_EQ(drawing()->train()->numWagons(), 0);
    content->settle();
    std::cout << "screenshot: " << screenshot("item-in-use-tablet").string() << "\n";
    // The part keeps its own size and vertical offset, in the middle of the panel.
    const auto panel = control<ui::Group>("grpTrain");
    EXPECT_GT(drawing()->getTrainWidth(), 0);
    EXPECT_EQ(drawing()->width(), drawing()->getTrainWidth());
    // Equal margins on both sides mean that twice x plus the width fills the panel. In a panel of
    // 400 a part 100 wide would sit at x = 150, and 300 + 100 = 400.
    EXPECT_DOUBLE_EQ(drawing()->x() * 2 + drawing()->width(), panel->width());
    EXPECT_EQ(drawing()->height(), panel->height());
    // The part must not be stretched to fit the panel: automatic scaling is off, the scale is 1
    // and the part's own offset is used.
    EXPECT_FALSE(drawing()->train()->autoScale());
    EXPECT_EQ(drawing()->train()->scale(), 1);
    EXPECT_TRUE(drawing()->train()->useOffset());
    std::vector<std::string> heard;
    responder->onAction().add(
        unowned([&heard](ActionResponder*, const std::string& action) { heard.push_back(action); }));
    press("btnConfirm");
    settle(2);
    EXPECT_THAT(heard, ElementsAre(ActionResponder::ACTION_CLOSE));

    // A wagon alone, after a locomotive alone: the locomotive must be gone and the wagon count
    // must be 1, so nothing of the first part may be carried over.
    open(DialogId::ITEM_IN_USE_DIALOG, make<ItemInUseDialogViewData>(train(nullptr, {"3"})));
    EXPECT_FALSE(drawing()->getLocoDefinition());
    EXPECT_EQ(drawing()->train()->numWagons(), 1);
    EXPECT_EQ(drawing()->train()->getWagonDefinition(0)->id(), "3");
    EXPECT_DOUBLE_EQ(drawing()->x() * 2 + drawing()->getTrainWidth(), panel->width());
}

TEST_F(TrainDialogs, AnIncompleteTrainCountsItsMissingWagonsAnew) {
    start(true, 1560, 720);
    const auto loco = game.definition<LocomotiveDefinition>("1");
    // The train below has one wagon, so a power of at least 2 is needed for any to be missing.
    // This stops the test early if the sample locomotive changes.
    ASSERT_GT(loco->power(), 1);
    const auto responder =
        open(DialogId::INCOMPLETE_TRAIN, make<IncompleteTrainViewData>(TrainType::LOCAL, train("1", {"1"}), true));
    ASSERT_TRUE(as<IncompleteTrainDialog>(topDialog()));
    // The caption sets the wagons present against the locomotive's power, and the text names the
    // difference. With a power of 4 they would read "1/4" and "3 more wagons".
    EXPECT_EQ(control<ui::IHaveText>("lblCaptionText")->text(), "1/" + std::to_string(loco->power()));
    EXPECT_EQ(control<ui::IHaveText>("lblText")->text(),
              fmt::format("Your locomotive could pull {} more wagons. Do you want to finish the train anyway?",
                          loco->power() - 1));
    std::cout << "screenshot: " << screenshot("incomplete-train-phone").string() << "\n";
    std::vector<std::string> heard;
    responder->onAction().add(
        unowned([&heard](ActionResponder*, const std::string& action) { heard.push_back(action); }));
    press("btnCancel");
    settle(2);
    EXPECT_THAT(heard, ElementsAre(ActionResponder::ACTION_NO));

    const auto again =
        open(DialogId::INCOMPLETE_TRAIN, make<IncompleteTrainViewData>(TrainType::LOCAL, train("1", {}), true));
    EXPECT_EQ(control<ui::IHaveText>("lblCaptionText")->text(), "0/" + std::to_string(loco->power()));
    // Both openings report into the same vector, so the first answer has to go before the second
    // is checked; otherwise the list would hold no and yes.
    heard.clear();
    again->onAction().add(unowned([&heard](ActionResponder*, const std::string& action) { heard.push_back(action); }));
    press("btnConfirm");
    EXPECT_THAT(heard, ElementsAre(ActionResponder::ACTION_YES));
}

} // namespace
} // namespace duzeva::game
