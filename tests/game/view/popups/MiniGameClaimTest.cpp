/*
 * Runs the prize dialog through a whole showing: it serves or withholds the animation archive,
 * opens the dialog with a reward, steps time and looks at the bubble, the close button and the
 * log. The dialog is usually opened first and the content settled after, since the animation loads
 * while the dialog already stands. What the dialog answers gathers in one list, which the closing
 * helper checks. Faulty archives are made by repacking the built one with a single member altered.
 * Each case runs in the tablet and the phone layout.
 */
#include "../dialogs/GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/minigame/MiniGameClaimControllerDTO.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/popups/MiniGameClaimController.h"
#include "game/view/spine/SpineGUIElement.h"
#include "host/GraphicsDevice.h"
#include "host/Image.h"
#include "skeleton/Animation.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/pkg/UIPackageFiles.h"
#include "ui/zentile/ZentileFramework.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <zip.h>

#include <filesystem>
#include <iostream>

namespace duzeva::game {
namespace {

using namespace testing;

/// The daily bonus's prize dialog over the station, on the tablet or the phone, with the animation that the content
/// tool builds.
class MiniGameClaim : public GameDialogs, public WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The parameter is true for the phone, 1560 by 720, and false for the tablet, 1280 by 800.
        // The main screen goes up before a dialog is opened over it.
        start(GetParam(), GetParam() ? 1560 : 1280, GetParam() ? 720 : 800, registerWithStandInHud);
        gameGui->showViewScreen(ScreenName::MAIN_UI);
        settle(2);
    }

    // Opens the dialog and returns its responder, so that a caller can also close it without the
    // button. The listener appends to answers and never empties it: a second opening in the same
    // case adds to what the first one left.
    Ref<ActionResponder> openWith(const char* type, const char* id, int amount) {
        const auto reward = game.get<IDefinitionsDatabase>()->getDefinition(type, id);
        const auto responder = open(DialogId::MINI_GAME_RESULT, make<MiniGameClaimControllerDTO>(reward, amount));
        responder->onAction().add(
            bound(responder, [this](ActionResponder*, std::string action) { answers.push_back(std::move(action)); }));
        return responder;
    }

    // Looked up afresh at each call, so it follows whatever dialog is on top. Keep the result in a
    // Ref to go on checking a popup after it has closed.
    Ref<MiniGameClaimController> dialog() const { return as<MiniGameClaimController>(topDialog()); }
    bool shows(const char* id) const { return control<ui::IBaseControl>(id)->visible(); }
    double y(const char* id) const { return control<ui::IBaseControl>(id)->y(); }
    double alpha(const char* id) const { return control<ui::IBaseControl>(id)->alpha(); }

    /// The close button closes the popup, which has answered nothing but that "close".
    void closeWithTheButton() {
        press("btnClose");
        settle(2);
        EXPECT_FALSE(topDialog());
        // The match is exact, so an answer left over from an earlier opening fails here as well.
        EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    }

    void screenshotOf(const std::string& name) {
        std::cout << "screenshot: " << screenshot(name + (GetParam() ? "-phone" : "-tablet")).string() << "\n";
    }

    // The actions in the order in which they were answered.
    std::vector<std::string> answers;
};

/// The built archive, with one member's text changed.
std::string builtAnimationWith(const std::string& member, const std::function<std::string(std::string)>& change) {
    const std::string built = TestContent::built(ResourcesIdsFactory::getMiscMiniGameResourceId());
    ui::UIPackageFiles members(host::Bytes(built.begin(), built.end()));
    // The process id keeps the files of test processes that run side by side apart.
    const auto path = std::filesystem::path(testing::TempDir()) / fmt::format("minigame-{}.zip", getpid());
    // ZIP_CREATE also opens an archive that already exists, and adding a name that it holds would
    // then fail, so a leftover file has to go first.
    std::filesystem::remove(path);
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    std::vector<std::string> texts;
    // libzip does not copy these buffers and reads them only in zip_close. The reserve keeps the
    // vector from reallocating, which would move short strings and leave the sources pointing at
    // freed memory.
    texts.reserve(members.names().size());
    for (const std::string& name : members.names()) {
        std::string text(host::viewAsText(members.getFileByName(name)->bytes));
        // A member name that matches nothing leaves the archive's contents as they were.
        texts.push_back(name == member ? change(std::move(text)) : std::move(text));
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, texts.back().data(), texts.back().size(), 0), 0);
    }
    // The file is written here, so texts must live up to this line and the file can be read only
    // after it.
    EXPECT_EQ(zip_close(archive), 0);
    std::string changed = TestContent::readFile(path);
    std::filesystem::remove(path);
    return changed;
}

TEST_P(MiniGameClaim, TheBubbleRisesAtEachKeyAndTheCloseButtonWaitsForTheEnd) {
    serveBuilt(ResourcesIdsFactory::getMiscMiniGameResourceId());
    openWith(ObjectType::MATERIAL, MaterialId::GOLD, 1500);
    content->settle();
    ASSERT_TRUE(dialog());
    const Ref element = dialog()->animationElement();
    ASSERT_TRUE(element) << PrintToString(content->log.takeMessages());
    // The phone's lower screen gets the animation at 0.8 of its size, the tablet at full size.
    EXPECT_DOUBLE_EQ(dialog()->getAnimationScale(), GetParam() ? 0.8 : 1);
    EXPECT_FALSE(shows("btnClose"));
    EXPECT_FALSE(shows("grpProfitBubble"));
    // The popup hears each key first; this notes where the bubble starts from.
    std::vector<std::string> starts;
    element->onEvent.add(unowned([&](SpineGUIElement*, skeleton::Event) {
        // A note such as "1 500 at 0 alpha 0" means that the amount is already set, the bubble
        // stands exactly on grpStart and is still transparent. A close button shown by then would
        // add " closable".
        starts.push_back(fmt::format("{} at {} alpha {}{}", control<ui::IHaveText>("lblAmount")->text(),
                                     y("grpProfitBubble") - y("grpStart"), alpha("grpProfitBubble"),
                                     shows("btnClose") ? " closable" : ""));
    }));

    // At most 200 steps of 20, so an event that never comes ends in a failed check and not in an
    // endless loop.
    for (int frames = 0; starts.empty() && frames < 200; ++frames) {
        run(20);
    }
    run(400);
    ASSERT_TRUE(shows("grpProfitBubble"));
    // The y axis points down: a smaller y means that the bubble has risen.
    EXPECT_LT(y("grpProfitBubble"), y("grpStart"));
    EXPECT_GT(alpha("grpProfitBubble"), 0.5);
    screenshotOf("minigame-prize");

    back();
    EXPECT_TRUE(dialog()) << "The back key leaves the animation running";
    run(1200);
    // Two keys fired, and the bubble went back to its start for the second. Neither note says "
    // closable", so the button appeared only after the second key.
    EXPECT_THAT(starts, ElementsAre("1 500 at 0 alpha 0", "1 500 at 0 alpha 0"));
    EXPECT_TRUE(shows("btnClose"));
    EXPECT_NEAR(y("grpProfitBubble"), y("grpStop"), 8);
    screenshotOf("minigame-ended");

    closeWithTheButton();
}

/// How far apart two colours are: the largest difference of a channel.
int distance(host::Pixel first, host::Pixel second) {
    // Takes the largest channel and not the sum: (10, 20, 30) against (15, 0, 30) gives 20. Alpha
    // is not compared.
    return std::max(
        {std::abs(first.red - second.red), std::abs(first.green - second.green), std::abs(first.blue - second.blue)});
}

// The bubble fades in as a whole. Were what it says no plainer against its frame than the frame against the picture
// behind it, the player would see an empty frame first.
TEST_P(MiniGameClaim, WhatTheBubbleBroughtShowsAsSoonAsItsFrame) {
    serveBuilt(ResourcesIdsFactory::getMiscMiniGameResourceId());
    openWith(ObjectType::MATERIAL, MaterialId::GOLD, 100);
    content->settle();
    for (int frames = 0; !shows("grpProfitBubble") && frames < 200; ++frames) {
        run(20);
    }
    // Behind the bubble stands only the plain panel, so that the frame's edge is measured against one colour.
    control<ui::IBaseControl>("grpTrain")->setVisible(false);
    // Long enough for the fade to have begun and short enough for it to be faint. The two asserts
    // below hold the measurement to that stretch, as a bubble at full strength would prove
    // nothing.
    run(80);
    const double alpha = this->alpha("grpProfitBubble");
    ASSERT_GT(alpha, 0);
    ASSERT_LT(alpha, 0.3);

    // Read once, so that every sample below comes from the same frame.
    const host::Image shown = host::graphics().readScreen();
    const double scale = framework->deviceScale();
    // Turns a point in the control's own coordinates into a screen pixel: with the corner at 100,
    // x at 10 and a device scale of 2, column 220 is read.
    const auto pixelAt = [&](const char* id, double x, double y) {
        const zentile::GPoint corner = control<ui::IBaseControl>(id)->localToGlobal({0, 0});
        return shown.at(static_cast<int>((corner.x + x) * scale), static_cast<int>((corner.y + y) * scale));
    };
    const double middle = control<ui::IBaseControl>("grpProfitBubble")->height() / 2;
    const host::Pixel frame = pixelAt("grpProfitBubble", 10, middle);
    // The two samples lie at the same height, 10 units inside and 10 units outside the frame's
    // left edge.
    const int frameAgainstPanel = distance(frame, pixelAt("grpProfitBubble", -10, middle));
    int textAgainstFrame = 0;
    const auto label = control<ui::IBaseControl>("lblAmount");
    for (double x = 0; x < label->width(); ++x) {
        for (double y = 0; y < label->height(); ++y) {
            // Glyphs cover just a part of the label, so the whole label is scanned and the
            // strongest difference kept.
            textAgainstFrame = std::max(textAgainstFrame, distance(pixelAt("lblAmount", x, y), frame));
        }
    }
    EXPECT_GT(textAgainstFrame, frameAgainstPanel) << "at alpha " << alpha;
}

TEST_P(MiniGameClaim, ASecondShowingLoadsTheAnimationAgainAndStartsWithoutTheBubble) {
    serveBuilt(ResourcesIdsFactory::getMiscMiniGameResourceId());
    openWith(ObjectType::MATERIAL, MaterialId::GOLD, 100);
    content->settle();
    run(1400);
    // Holding the controller makes the comparison below sound: a new one could not take over its
    // address.
    const Ref first = dialog();
    press("btnClose");
    settle(2);
    EXPECT_FALSE(first->animationElement()) << "Closing lets go of the animation";

    openWith(ObjectType::MATERIAL, MaterialId::WOOD, 20);
    content->settle();
    // The same controller serves both showings, so whatever the first one left in the view has to
    // be reset: the bubble, the button and the amount.
    EXPECT_EQ(dialog(), first);
    EXPECT_TRUE(dialog()->animationElement());
    EXPECT_FALSE(shows("grpProfitBubble"));
    EXPECT_FALSE(shows("btnClose"));
    EXPECT_EQ(control<ui::IHaveText>("lblAmount")->text(), "");
    run(1300);
    EXPECT_EQ(control<ui::IHaveText>("lblAmount")->text(), "20");
}

TEST_P(MiniGameClaim, AnAnimationThatCannotBeLoadedLetsThePlayerCloseAtOnce) {
    // Nothing is served under the animation's id.
    openWith(ObjectType::MATERIAL, MaterialId::GOLD, 100);
    content->settle();
    EXPECT_TRUE(shows("btnClose"));
    EXPECT_FALSE(dialog()->animationElement());
    EXPECT_THAT(content->log.takeMessages(), Contains(HasSubstr("Animation error resourceHandle:misc/minigame.zip")));
    closeWithTheButton();
}

// The archive's texts are first read when the animation is built: none of their faults may leave the player without a
// close button, which is the only way out.
TEST_P(MiniGameClaim, AnAnimationThatCannotBeBuiltOrPlayedLetsThePlayerCloseAtOnce) {
    const struct {
        const char* member;
        std::function<std::string(std::string)> change;
        const char* error;
    } cases[] = {
        {"skeleton.json",
         [](std::string json) {
             // The search starts at the "animations" section, so that an equal string earlier in
             // the text is not renamed instead. 11 is the length of the word with its two quotes.
             // Were it not found, replace would throw.
             const auto at = json.find("\"animation\"", json.find("\"animations\""));
             return json.replace(at, 11, "\"idle\"");
         },
         "Animation not found: animation"},
        {"skeleton.json", [](std::string json) { return json.substr(0, json.size() / 2); }, ""},
        {"skeleton.atlas", [](std::string) { return std::string(); }, ""},
    };
    // An empty error is a substring of every message, so for the last two cases the log check asks
    // only for the general animation error.
    for (const auto& [member, change, error] : cases) {
        SCOPED_TRACE(member);
        content->serve(ResourcesIdsFactory::getMiscMiniGameResourceId(), builtAnimationWith(member, change));
        openWith(ObjectType::MATERIAL, MaterialId::GOLD, 100);
        content->settle();
        ASSERT_TRUE(dialog());
        EXPECT_TRUE(shows("btnClose"));
        EXPECT_FALSE(dialog()->animationElement());
        EXPECT_THAT(content->log.takeMessages(),
                    Contains(AllOf(HasSubstr("Animation error resourceHandle:misc/minigame.zip"), HasSubstr(error))));
        // Gives a half-built animation the time to fire a late key, which would bring the bubble
        // up.
        run(2500);
        EXPECT_FALSE(shows("grpProfitBubble"));
        // The round before has left its "close" here, and the helper accepts exactly one.
        answers.clear();
        closeWithTheButton();
    }
}

TEST_P(MiniGameClaim, APrizeThatIsNoMaterialShowsNoBubble) {
    serveBuilt(ResourcesIdsFactory::getMiscMiniGameResourceId());
    openWith(ObjectType::LOCOMOTIVE, "2", 1);
    content->settle();
    // Drops what the loading logged, so that the list below holds only what playing adds: one
    // message for each of the two keys.
    content->log.takeMessages();
    run(2500);
    EXPECT_FALSE(shows("grpProfitBubble"));
    EXPECT_TRUE(shows("btnClose"));
    EXPECT_THAT(content->log.takeMessages(), ElementsAre(HasSubstr("unsupport reward type: locomotive"),
                                                         HasSubstr("unsupport reward type: locomotive")));
}

TEST_P(MiniGameClaim, ClosedWhileTheAnimationLoadsItBuildsNothingWhenTheLoadEnds) {
    // Nothing is served yet, so the dialog closes while its load is still open. The archive
    // arrives afterwards, and popup keeps the controller alive for the check.
    const auto responder = openWith(ObjectType::MATERIAL, MaterialId::GOLD, 100);
    const Ref popup = dialog();
    ASSERT_TRUE(popup);
    responder->close();
    settle(2);
    serveBuilt(ResourcesIdsFactory::getMiscMiniGameResourceId());
    content->settle();
    EXPECT_FALSE(popup->animationElement());
    EXPECT_FALSE(topDialog());
}

// False comes first, so the tablet runs before the phone, and the names end in the layout instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Layouts, MiniGameClaim, Values(false, true),
                         [](const TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
