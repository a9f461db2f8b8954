/*
 * Drives the storage screen's item preview through its public calls and reads the outcome from its
 * controls, by id, and from the sprite that draws the item. Items are made from the sample world's
 * definitions and pictures come from the in-memory content server, so a picture arrives only if a
 * test serves it and then settles the content. Tests that look at a load in flight check before
 * settling. The fixture can use the tablet or phone layout, and the scene graph or the display
 * list.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/train/TrainRenderData.h"
#include "game/view/storage/preview/BuildableGUIElement.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "support/core/RecordedLog.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/zentile/ZentileGroup.h"
#include "ui/zentile/ZentileImage.h"
#include "zentile2d/tween/GTween.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

/// An item's preview in the tablet's package, or the phone's, over the sample world's definitions and pictures.
class ItemPreview : public GameUITest {
protected:
    explicit ItemPreview(bool phone = false, bool displayList = false) {
        if (displayList) {
            loadOnDisplayList(phone);
        } else {
            load(phone);
        }
        // Set before the preview is built; the caption test compares its labels with these same
        // texts.
        StaticContext::setLocalization(texts);
        holder = make<ui::NestedView>(factory);
        // The model name selects the layout whose controls the tests look up by id.
        holder->setModelName("itemPreview");
        // On the tablet the view leaves equal margins on the 1280 by 720 surface: 56 + 1168 + 56
        // across and 60 + 600 + 60 down. The phone's view is smaller but starts at the same
        // corner.
        holder->setWidth(phone ? 1072 : 1168);
        holder->setHeight(phone ? 536 : 600);
        holder->setX(56);
        holder->setY(60);
        factory->framework()->addChildAt(holder, 0);
        preview = make<PreviewScreenViewZentile>(holder, factory, nullptr);
    }

    // The preview goes before the view it was built on. Timers are global, so any left running are
    // killed here and not carried into the next test.
    ~ItemPreview() override {
        preview->destroy();
        holder->dispose();
        core::IdTimer::killAll();
    }

    /// One stored copy of a definition of the sample world.
    Ref<BaseItemDTO> item(const std::string& type, const std::string& id, int stored = 1) const {
        const auto definition = world->getDefinition(type, id);
        const StorageItems records{StorageItemVO::createItem(definition, stored, stored)};
        return ItemDTOFactoty::createDTO(definition, ObjectType::PLAYER, &records, nullptr);
    }

    // Looks a control up by its layout id. Name another interface as T to read more than the base
    // control offers, such as IHaveText for a label.
    template <class T = ui::IBaseControl>
    Ref<T> control(const std::string& id) const {
        return cast<T>(holder->componentsMap().get(id));
    }

    // The ground's tint tells how the item is drawn: 0xFFFFFF by day and 0x444444 by night.
    int groundColor() const { return preview->trainPreview()->ground()->color(); }

    // Declared before `content`, so that it is made first and outlives the textures the content
    // loads.
    host::OffscreenGraphics pixels{1280, 720};
    TestContent content{true};
    Ref<IDefinitionsDatabase> world = loadDefinitions(TestContent::builtCore("definitions"));
    Ref<ui::NestedView> holder;
    Ref<PreviewScreenViewZentile> preview;
};

// The engine draws trains and buildings: on the display list the preview makes room for them as on the scene graph
// and leaves that room empty.
class ItemPreviewOnTheDisplayList : public ItemPreview {
protected:
    ItemPreviewOnTheDisplayList() : ItemPreview(false, true) {}
};

TEST_F(ItemPreviewOnTheDisplayList, MakesRoomForALocomotiveAndABuildingAndDrawsNeither) {
    const auto& sprite = preview->trainPreview();
    // The picture is served so that the missing element below cannot be put down to a failed load.
    content.serve("b/p/pr/2.png", TestContent::built("b/p/pr/2.png"));
    preview->show(item(ObjectType::BUILDING, "2"));
    content.settle();
    settle();
    // No element is made to draw the building, yet its size is known, so the layout still has room
    // for it.
    EXPECT_FALSE(sprite->buildableElement());
    EXPECT_GT(sprite->contentWidth(), 0);
    EXPECT_GT(sprite->contentHeight(), 0);

    preview->show(item(ObjectType::LOCOMOTIVE, "1"));
    content.settle();
    settle();
    // Unlike a building, a train does get its renderer here, because the width comes from it.
    ASSERT_TRUE(sprite->trainRenderer());
    EXPECT_GT(sprite->trainRenderer()->getTrainWidth(), 0);
    EXPECT_GT(sprite->contentWidth(), 0);
}

TEST_F(ItemPreview, ArrowsAreShownAndEnabledOnlyInsideTheList) {
    struct Case {
        int index, max;
        bool forward, back;
    };
    // The index counts from 0: forward needs an item after it and back needs one before it. At 2
    // of 3 only back is enabled, and at 0 of 1 neither is.
    for (const auto& [index, max, forward, back] :
         {Case{0, 1, false, false}, Case{2, 3, false, true}, Case{1, 3, true, true}, Case{0, 3, true, false}}) {
        preview->showArrows(index, max);
        for (const auto& [id, enabled] : {std::pair{"btnNext", forward}, std::pair{"btnEnd", forward},
                                          std::pair{"btnPrev", back}, std::pair{"btnBegin", back}}) {
            // At the ends of the list an arrow is disabled but stays in view; only hideArrows()
            // takes it away.
            EXPECT_TRUE(control(id)->visible()) << id;
            EXPECT_EQ(control(id)->enabled(), enabled) << id << " at " << index << " of " << max;
        }
    }
    preview->hideArrows();
    EXPECT_FALSE(control("btnNext")->visible());
}

TEST_F(ItemPreview, TheDayNightToggleAndTheCountsStandBelowALocomotivesInformation) {
    const auto& toggle = preview->btnDayNight;
    const auto counts = cast<ui::IBaseControl>(control("scForMaterials")->parent());
    // Read before any item is shown, so these are the places the layout gives.
    const double toggleY = toggle->y();
    const double countsY = counts->y();
    const double height = control("grpLocomotiveInfo")->height();
    // The panel has to reach beyond the toggle's own place, or there would be nothing to make way
    // for.
    ASSERT_GT(height, toggleY);
    // Wagon and locomotive alternate twice, so a shift that added up, or was not taken back, would
    // show in the second round.
    for (const auto& [type, moved] : {std::pair{ObjectType::WAGON, false}, std::pair{ObjectType::LOCOMOTIVE, true},
                                      std::pair{ObjectType::WAGON, false}, std::pair{ObjectType::LOCOMOTIVE, true}}) {
        preview->show(item(type, "1"));
        EXPECT_EQ(toggle->y(), toggleY + (moved ? height : 0)) << type;
        EXPECT_EQ(counts->y(), countsY + (moved ? height : 0)) << type;
        EXPECT_EQ(control("grpLocomotiveInfo")->visible(), moved);
    }
}

// A locomotive stands on the rails below its information, drawn smaller when it is too tall for the room between:
// in the view as laid out, and in a lower strip, as a phone has.
TEST_F(ItemPreview, ALocomotiveIsDrawnBetweenItsInformationAndTheGround) {
    const auto& sprite = preview->trainPreview();
    const auto info = control("grpLocomotiveInfo");
    const auto strip = control("scMoveHorizontal");
    // The lower edge of the information, measured from the top of the strip. With the panel at 10
    // and 100 high, and the strip at 30, it would be 80.
    const double top = info->y() + info->height() - strip->y();
    const auto* locomotives = world->getDefinitions(ObjectType::LOCOMOTIVE);
    ASSERT_TRUE(locomotives);
    // The laid-out height is read once, before the loop changes it, so the first pass uses the
    // original and the second 400.
    for (const double stripHeight : {strip->height(), 400.0}) {
        strip->setHeight(stripHeight);
        int shrunk = 0;
        for (const auto& definition : *locomotives) {
            preview->show(item(ObjectType::LOCOMOTIVE, definition->id()));
            content.settle();
            settle();
            const auto& drawing = sprite->trainRenderer();
            ASSERT_TRUE(drawing);
            const double height = drawing->getTrainHeight();
            // Where the rails lie, measured from the top of the strip. In a strip of 400 with
            // ground of 50 that is 350; with the information ending at 80, a locomotive may be up
            // to 270 high.
            const double rail = stripHeight - sprite->groundHeight();
            ASSERT_GT(height, 0) << definition->id();
            EXPECT_LE(height, rail - top) << definition->id() << " in a strip of " << stripHeight;
            // The scale may only go down to fit; a small locomotive is not enlarged to fill the
            // room.
            EXPECT_LE(sprite->trainScale(), TrainPreviewSpriteZentile::SCALE) << definition->id();
            shrunk += sprite->trainScale() < TrainPreviewSpriteZentile::SCALE ? 1 : 0;
        }
        // Without at least one locomotive that had to shrink, the height check would pass without
        // trying the scaling.
        EXPECT_GT(shrunk, 0) << "no locomotive of the sample world is too tall in a strip of " << stripHeight;
    }

    preview->show(item(ObjectType::WAGON, "1"));
    content.settle();
    // The strip is still 400 high from the last pass, so a wagon keeps the full scale even in the
    // lower strip.
    EXPECT_EQ(sprite->trainScale(), TrainPreviewSpriteZentile::SCALE) << "nothing lies over a wagon";
}

/// A box on the stage.
struct Box {
    double left, top, right, bottom;

    bool overlaps(const Box& other) const {
        // Edges that only touch do not overlap: a box ending at 10 and one starting at 10 are
        // clear of each other.
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Converts both corners and not just the origin, so that any scale of the control's parents is
// part of the box. The size is passed in because a drawing can be narrower than the group that
// holds it.
Box boxOf(const ui::IBaseControl& control, double width, double height) {
    const auto from = control.localToGlobal({0, 0});
    const auto to = control.localToGlobal({width, height});
    return {from.x, from.y, to.x, to.y};
}

Box boxOf(const ui::IBaseControl& control) {
    return boxOf(control, control.width(), control.height());
}

// Lets a failed check print its boxes as coordinates.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
}

/// On either layout, none of the controls that lie over the strip covers an item drawn whole in it: a long locomotive
/// passes beside the day and night toggle, and a wide building stands clear of the counts.
class PreviewControls : public ItemPreview, public testing::WithParamInterface<bool> {
protected:
    PreviewControls() : ItemPreview(GetParam()) {}

    /// Where the item is drawn on the stage, while it stands whole in the strip.
    std::optional<Box> drawing() const {
        const auto& sprite = preview->trainPreview();
        const auto& group = *sprite->previewContainer();
        const double width = control("scMoveHorizontal")->width();
        // An item almost as wide as the strip, or one in the zoomed-out layout, is not standing
        // whole in it; the empty result tells the test to pass over it.
        if (sprite->contentWidth() + TrainPreviewSpriteZentile::APPLY_PADDING_THRESHOLD >= width ||
            sprite->zoomedOutLayout()) {
            return std::nullopt;
        }
        if (const auto& train = sprite->trainRenderer()) {
            // A train's box takes the width from its renderer and the full height of the group. It
            // stands on the group's lower edge, so the top is then measured up from there: with
            // the bottom at 500 and a height of 120, the top is 380.
            const Box box = boxOf(group, train->getTrainWidth(), group.height());
            return Box{box.left, box.bottom - train->getTrainHeight(), box.right, box.bottom};
        }
        // A building, decoration or flag fills the group, so the group's own box will do.
        return boxOf(group);
    }
};

TEST_P(PreviewControls, NoneCoversTheDrawing) {
    // The middle of three items, where arrows in both directions are shown and enabled.
    preview->showArrows(1, 3);
    // The controls that lie over the strip. A control added there has to be listed here to be
    // checked.
    const char* const over[] = {"btnDayNight", "btnZoom",           "grpLocomotiveInfo", "scForMaterials", "scForGems",
                                "imgSet",      "imgMultiSlotBadge", "btnBegin",          "btnPrev",        "btnNext",
                                "btnEnd"};
    int drawn = 0;
    for (const auto* type :
         {ObjectType::LOCOMOTIVE, ObjectType::WAGON, ObjectType::BUILDING, ObjectType::DECORATION, ObjectType::FLAG}) {
        const auto* definitions = world->getDefinitions(type);
        ASSERT_TRUE(definitions) << type;
        for (const auto& definition : *definitions) {
            // Null for buildings, decorations and flags, which are measured by the size of their
            // group and need no picture served.
            if (const auto part = as<TrainPartDefinition>(definition)) {
                // Drawn from its own pictures, at their size.
                content.serveBuiltPart(part);
            }
            preview->show(item(type, definition->id()));
            // Content first, so that the pictures and their sizes are in, then the interface, so
            // that the layout follows them before the box is taken.
            content.settle();
            settle();
            const auto box = drawing();
            if (!box) {
                continue;
            }
            ++drawn;
            for (const auto* id : over) {
                // Only a control that is found and visible can cover anything; which ones are
                // visible changes with the item.
                const auto shown = control(id);
                if (shown && shown->visible()) {
                    EXPECT_FALSE(boxOf(*shown).overlaps(*box)) << id << " at " << boxOf(*shown) << " over " << type
                                                               << " " << definition->id() << " at " << *box;
                }
            }
        }
    }
    // Items that do not stand whole are skipped, so without this count the test could pass having
    // compared almost nothing.
    EXPECT_GT(drawn, 20) << "most items stand whole in the strip";
}

// The parameter is the fixture's phone flag, and the suffix names the layout: false runs as
// OnATablet, true as OnAPhone.
INSTANTIATE_TEST_SUITE_P(OnEachLayout, PreviewControls, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAPhone" : "OnATablet"; });

TEST_F(ItemPreview, ALocomotivesProfitIsCaptionedByItsEra) {
    // Locomotives 1 and 8 share one caption, while 6 and 9 each have their own. The expected text
    // comes from the same localization the preview uses, so the test does not depend on its
    // wording.
    for (const auto& [id, key] :
         {std::pair{"1", "SW64"}, std::pair{"8", "SW64"}, std::pair{"6", "SW65"}, std::pair{"9", "SW66"}}) {
        preview->show(item(ObjectType::LOCOMOTIVE, id));
        EXPECT_EQ(control<ui::IHaveText>("lblProfitInfo")->text(), texts->getString(key)) << id;
        EXPECT_EQ(control<ui::IHaveText>("lblProfit")->text(), world->get<LocomotiveDefinition>(id)->getProfit());
    }
}

// The night picture is asked for again for the next building, and only an item without one goes back to day.
TEST_F(ItemPreview, NightSurvivesTheNextBuildingAndAnItemWithoutNightIsDrawnByDay) {
    preview->show(item(ObjectType::BUILDING, "2"));
    // Stands for a press of the toggle, which turns night on.
    preview->btnDayNight->onTriggered().dispatch();
    ASSERT_TRUE(preview->btnDayNight->selected());
    EXPECT_EQ(groundColor(), 0x444444);

    preview->show(item(ObjectType::BUILDING, "3"));
    EXPECT_TRUE(preview->btnDayNight->selected());
    EXPECT_EQ(groundColor(), 0x444444);
    // The choice of night has to go with a building that is really drawn, not with an empty
    // preview.
    ASSERT_TRUE(preview->trainPreview()->buildableElement());

    // The extension has no night and is shown as a thumbnail. The toggle is switched off as well
    // as hidden, so night does not linger behind a button the player cannot see.
    preview->show(item(ObjectType::EXTENSION, "3001"));
    EXPECT_FALSE(preview->btnDayNight->visible());
    EXPECT_FALSE(preview->btnDayNight->selected());
    EXPECT_EQ(groundColor(), 0xFFFFFF);
    EXPECT_TRUE(control("grpThumbnail")->visible());
    EXPECT_FALSE(preview->trainPreview()->buildableElement());

    // The way back: the thumbnail goes and the toggle returns for an item that has a night.
    preview->show(item(ObjectType::WAGON, "1"));
    EXPECT_FALSE(control("grpThumbnail")->visible());
    EXPECT_TRUE(preview->btnDayNight->visible());
}

TEST_F(ItemPreview, ATrainPartOffersNoZoomAndKeepsItsTravelledDistance) {
    preview->show(item(ObjectType::WAGON, "1"));
    EXPECT_FALSE(preview->btnZoom->visible());
    EXPECT_TRUE(preview->btnZoom->selected()) << "drawn with the scaled flag";
    ASSERT_TRUE(preview->trainPreview()->trainRenderer());
    // The distance set on the wagon has to be found on the locomotive, so changing the item does
    // not start it again from 0.
    preview->trainPreview()->renderData()->travelX = 40;
    preview->show(item(ObjectType::LOCOMOTIVE, "2"));
    EXPECT_EQ(preview->trainPreview()->renderData()->travelX, 40);
    preview->trainPreview()->onFrame();
    // Greater or equal, because the frame may come with no time passed and then adds nothing.
    EXPECT_GE(preview->trainPreview()->renderData()->travelX, 40);
    EXPECT_EQ(framework->numFrameListeners() > 0, true);
}

TEST_F(ItemPreview, AStoredItemOffersUseAndSellUntilAllButtonsAreHidden) {
    preview->show(item(ObjectType::BUILDING, "2"));
    EXPECT_TRUE(control("scButtonsStorage")->visible());
    EXPECT_FALSE(control("scButtonsShop")->visible());
    EXPECT_FALSE(control("scLocked")->visible());
    EXPECT_TRUE(control("btnSellItem")->visible());

    preview->hideAllButtons();
    // The update lays out the same item again, and the hidden buttons have to stay hidden through
    // it. Their group is still shown; only the buttons in it are gone.
    preview->update();
    EXPECT_TRUE(control("scButtonsStorage")->visible());
    EXPECT_FALSE(control("btnSellItem")->visible());
    EXPECT_FALSE(control("btnUse")->visible());
}

TEST_F(ItemPreview, ASecondStampRestartsAndOnlyItsEndHidesTheStamp) {
    const auto stamp = control("imgStamp");
    // The stamp lasts more than 400 ms and at most 700. The second starts 400 ms after the first,
    // so at 800 ms in all the first would be over while the second is only halfway or so.
    preview->showPurchaseAnimation();
    zentile::GTween::update(400);
    ASSERT_LT(stamp->alpha(), 1);
    preview->showPurchaseAnimation();
    EXPECT_EQ(stamp->alpha(), 1);
    zentile::GTween::update(400);
    EXPECT_TRUE(stamp->visible()) << "the first would have ended by now";
    // Brings the second stamp to 400 + 300 = 700 ms, by which time it has ended and hidden the
    // control.
    zentile::GTween::update(300);
    EXPECT_FALSE(stamp->visible());
    EXPECT_EQ(stamp->alpha(), 0);
}

// A preview left before its picture has come lets go of it, so that nothing is drawn into it later.
TEST_F(ItemPreview, APreviewLeftBeforeItsPictureArrivesHoldsNothing) {
    preview->show(item(ObjectType::BUILDING, "2"));
    // Kept here so that the element can still be examined after the preview has dropped it.
    const auto element = preview->trainPreview()->buildableElement();
    ASSERT_TRUE(element);
    // Nothing has been settled yet, so the load is still on its way: the element holds the
    // resource but has no picture.
    ASSERT_TRUE(element->holdsResource());
    ASSERT_FALSE(element->previewSkin());

    preview->show(item(ObjectType::LOCOMOTIVE, "1"));
    EXPECT_FALSE(element->holdsResource());
    // Lets the abandoned load run to its end, which must not put a picture into the element.
    content.settle();
    EXPECT_FALSE(element->previewSkin());
    EXPECT_FALSE(element->skin());
}

// Only the night pictures are served, so a building that shows a picture has asked for its night one.
TEST_F(ItemPreview, NightChosenForABuildingLoadsItsNightPictureAndThatOfTheNextBuilding) {
    for (const char* id : {"b/p/pr/2_night.png", "b/p/pr/3_night.png"}) {
        content.serve(id, TestContent::built(id));
    }
    preview->show(item(ObjectType::BUILDING, "2"));
    // The building was first shown by day, and that picture is not served; the one found below can
    // only be the night picture.
    preview->btnDayNight->onTriggered().dispatch();
    content.settle();
    ASSERT_TRUE(preview->trainPreview()->buildableElement()->previewSkin());

    // Forgets the first building's requests, so the list below holds the second one's alone. A
    // request for its day picture would make the list too long and fail the test.
    content.server.requests.clear();
    preview->show(item(ObjectType::BUILDING, "3"));
    content.settle();
    EXPECT_TRUE(preview->trainPreview()->buildableElement()->previewSkin());
    EXPECT_THAT(content.server.requests, testing::ElementsAre(TestContent::CDN + "b/p/pr/3_night.png"));
}

// Hidden, the preview lets go of what it draws: a picture still on its way is not held, a train stops turning its
// wheels. Shown again, it draws anew.
TEST_F(ItemPreview, AHiddenPreviewHoldsNoPictureAndNoFrameListener) {
    content.serve("b/p/pr/2.png", TestContent::built("b/p/pr/2.png"));
    preview->show(item(ObjectType::BUILDING, "2"));
    const auto element = preview->trainPreview()->buildableElement();
    ASSERT_TRUE(element->holdsResource());
    // Hidden before the content is settled, so the picture, though served, arrives after the
    // element has let go.
    preview->hide();
    EXPECT_FALSE(element->holdsResource());
    content.settle();
    EXPECT_FALSE(element->previewSkin());
    EXPECT_FALSE(element->skin());

    // Takes no item: the preview still knows which one it had and makes a new element for it,
    // since the old one stays empty.
    preview->update();
    content.settle();
    ASSERT_TRUE(preview->trainPreview()->buildableElement());
    EXPECT_TRUE(preview->trainPreview()->buildableElement()->previewSkin());

    // Counted while a building is shown. The wagon adds exactly one listener, and hiding has to
    // remove that one and no other.
    const int listeners = framework->numFrameListeners();
    preview->show(item(ObjectType::WAGON, "1"));
    EXPECT_EQ(framework->numFrameListeners(), listeners + 1);
    preview->hide();
    EXPECT_EQ(framework->numFrameListeners(), listeners);
    EXPECT_FALSE(preview->trainPreview()->trainRenderer());
    EXPECT_EQ(preview->currentData()->objectTypeId(), ObjectType::WAGON) << "the item stays";
}

TEST_F(ItemPreview, ABuildingsPictureIsShownOnceItArrivesAndAFailedOneOnlyWarns) {
    core::RecordedLog log;
    content.serve("b/p/pr/2.png", TestContent::built("b/p/pr/2.png"));
    const auto building = cast<BuildableDefinition>(world->getDefinition(ObjectType::BUILDING, "2"));
    const auto shown = make<BuildableGUIElement>(building, true, 1);
    content.settle();
    EXPECT_TRUE(shown->previewSkin());
    EXPECT_TRUE(shown->holdsResource());
    // Held by the first, the same picture is there at once.
    const auto again = make<BuildableGUIElement>(building, true, 2);
    // Checked without settling in between, so the picture cannot have come from a new load.
    EXPECT_TRUE(again->previewSkin());

    // The picture of this decoration is not served, so its load fails once its attempts are used
    // up.
    const auto missing = cast<BuildableDefinition>(world->getDefinition(ObjectType::DECORATION, "6"));
    const auto failed = make<BuildableGUIElement>(missing, false, 1);
    content.settle();
    // A failed load is let go of, unlike the finished one above, which is still held.
    EXPECT_FALSE(failed->holdsResource());
    EXPECT_FALSE(failed->previewSkin());
    int warnings = 0;
    for (const auto& message : log.takeMessages()) {
        warnings += message.find("Preview error def:decoration+6") != std::string::npos ? 1 : 0;
    }
    // One warning for the whole failure, not one for each attempt.
    EXPECT_EQ(warnings, 1);
    // These elements were made without a preview, so the test has to dispose of them itself.
    for (const auto& element : {shown, again, failed}) {
        element->dispose();
    }
}

TEST_F(ItemPreview, ABuildingAtNightOnATablet) {
    // Only the night picture is served, so the screenshot cannot show the building's day picture.
    content.serve("b/p/pr/2_night.png", TestContent::built("b/p/pr/2_night.png"));
    preview->show(item(ObjectType::BUILDING, "2"));
    preview->btnDayNight->onTriggered().dispatch();
    // The picture has to arrive before the interface settles, or the screenshot would be taken
    // without it.
    content.settle();
    settle();
    std::cout << "screenshot: " << screenshot("preview-building-night").string() << "\n";
}

} // namespace
} // namespace duzeva::game
