/*
 * Draws the museum's five screens to image files, once for each of three window sizes and layouts,
 * and prints where each image went. One collection is shared by the whole run: shoot opens a
 * screen, lets it settle, saves the picture and takes the screen down before the next opens. The
 * steps build on each other, as the detail screen pages through the locomotives that the list
 * screen showed before it.
 */
#include "MuseumFixture.h"
#include "game/core/StaticContext.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/museum/FriendMuseumData.h"
#include "game/model/museum/LocoStorage.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainDetailViewData.h"
#include "game/model/museum/MuseumTrainsListViewData.h"
#include "game/view/museum/MuseumCategoryRendererControllerZentile.h"
#include "game/view/museum/MuseumFriendControllerZentile.h"
#include "game/view/museum/MuseumMainControllerZentile.h"
#include "game/view/museum/MuseumStatisticsControllerZentile.h"
#include "game/view/museum/MuseumTrainDetailViewControllerZentile.h"
#include "game/view/museum/MuseumTrainsListControllerZentile.h"
#include "game/view/widgets/NotificationButton.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

/// Each museum screen of a collector with five locomotives, drawn from what the content tool built.
class MuseumPictures : public MuseumFixture {
protected:
    void shoot(bool phone, int width, int height, const std::string& suffix) {
        // The offscreen surface is a local of shoot, so it lasts until the last picture is taken.
        const host::OffscreenGraphics pixels(width, height);
        content.emplace(true);
        load(phone, width, height);
        start("1,2,4,6,8", 1);
        // Added after start so that it counts as new and the pictures include a badge.
        museum()->addLoco(locomotive("9"));
        servePictures();
        const auto shot = [&](const auto& screen, const std::string& name) {
            // Content settles first and the view after it, so pictures that have just arrived are
            // laid out before the shot.
            content->settle();
            settle();
            std::cout << "screenshot: " << screenshot("museum-" + name + "-" + suffix).string() << "\n";
            // The view leaves the stage before its controller is shut down; otherwise it would
            // also stand in the next picture.
            framework->removeChild(screen->view());
            screen->deinit();
        };
        shot(open(main), "main");
        const auto friendVO =
            make<FriendVO>("1", parseJson(R"({"first_name": "Bill", "last_name": "Harbour", "is_mr_bill": true})"));
        // The friend's collection has to be in the model before the friend screen opens.
        museum()->setFriendLocos(LocoStorageParser::parse("1,4,6,8,9"));
        shot(open(friendMuseum, make<FriendMuseumData>(friendVO)), "friend");
        shot(open(list, make<MuseumTrainsListViewData>("", MuseumModel::ALL)), "list");
        // Read after the list screen was shut down, so the list member must still hold its
        // controller. The rows are copied into the detail data below.
        const auto& shown = list->shownLocomotives()->items();
        // Locomotive 3 is not in the collection, so this pictures the detail of one that is still
        // missing.
        shot(open(detail, make<MuseumTrainDetailViewData>(
                              locomotive("3"), std::vector<Ref<TrainPartDefinition>>(shown.begin(), shown.end()))),
             "detail");
        shot(open(statistics), "statistics");
    }

    Ref<MuseumMainControllerZentile> main;
    Ref<MuseumFriendControllerZentile> friendMuseum;
    Ref<MuseumTrainsListControllerZentile> list;
    Ref<MuseumTrainDetailViewControllerZentile> detail;
    Ref<MuseumStatisticsControllerZentile> statistics;
};

TEST_F(MuseumPictures, OnTheTablet) {
    shoot(false, 1280, 720, "tablet");
}

TEST_F(MuseumPictures, OnALargeTablet) {
    shoot(false, 1920, 1080, "tablet-large");
}

TEST_F(MuseumPictures, OnThePhone) {
    shoot(true, 1280, 720, "phone");
}

} // namespace
} // namespace duzeva::game
