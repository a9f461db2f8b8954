/*
 * Checks the geometry and values of controls composed of pictures, thumbs or whole nested views. A
 * control is built from a line of XML, given plain textures of known size, and compared with
 * bounds that can be worked out by hand. Most results are read straight after a setter, while
 * animations and layouts need frames first. Pointer positions are given for the window, so a
 * control's own offset has to be added to them.
 */
#include "support/ui/TestPackage.h"
#include "ui/control/BoundsImage.h"
#include "ui/control/MultiTextureImage.h"
#include "ui/control/NestedView.h"
#include "ui/control/ProgressBar.h"
#include "ui/control/Slider.h"
#include "ui/control/TextNestedView.h"
#include "ui/control/TiledImage.h"
#include "ui/control/button/Button.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui::headless {
namespace {

class CompositeControls : public ViewTest {
protected:
    // Builds a view around the description and returns its root as T, so the description's
    // outermost element has to be of that type.
    template <class T>
    Ref<T> build(const std::string& description) {
        return cast<T>(viewOf(description)->root());
    }

    // Relies on the picture being the container's first child; the bounds are relative to that
    // container, not to the window.
    static UIRectangle pictureOf(GroupUIControl* control) { return boundsOf(control->container()->getChildAt(0)); }
};

// By default a texture is shrunk to fit but not enlarged, and is centred: 400x100 is halved to
// 200x50 and sits at y = (200 - 50) / 2 = 75, while 100x50 keeps its size. With pivotY 1 the spare
// height goes above the picture. Without scaleDown 400 stays 400, starts at (200 - 400) / 2 = -100
// and has to be clipped. A minWidth enlarges even without scaleUp, here up to the control's 200,
// and turns clipping on.
TEST_F(CompositeControls, ABoundsImageFitsItsTextureByItsRules) {
    const struct {
        std::string rules;
        double textureWidth;
        double textureHeight;
        UIRectangle shown;
        bool clipped;
    } cases[] = {
        {"", 400, 100, {0, 75, 200, 50}, false},
        {"", 100, 50, {50, 75, 100, 50}, false},
        {"scaleUp='true' pivotY='1'", 100, 50, {0, 100, 200, 100}, false},
        {"scaleUp='true' scaleDown='false'", 400, 100, {-100, 50, 400, 100}, true},
        {"minWidth='300'", 100, 50, {0, 50, 200, 100}, true},
    };
    for (const auto& [rules, textureWidth, textureHeight, shown, clipped] : cases) {
        const Ref image = build<BoundsImage>("<BoundsImage width='200' height='200' " + rules + "/>");
        image->setSkin(make<Texture>(textureWidth, textureHeight));
        EXPECT_EQ(pictureOf(image), shown) << rules;
        EXPECT_EQ(image->container()->clipContent(), clipped) << rules;
    }
}

// The smaller of the two ratios decides. For 280x76 in 96x160 it is 96 / 280, which gives a height
// of 26.06 and y = (160 - 26.06) / 2 = 66.97. For 90x80 in 144x60 it is 60 / 80 = 0.75, so the
// width is 67.5 and x is 38.25. The last texture has its frame's shape and fills it at a scale of
// 4.
TEST_F(CompositeControls, ABoundsImageThatScalesUpKeepsThePicturesProportionsInAFrameOfAnotherShape) {
    // What the item cards and dialogs use for their pictures: the longer side meets the frame, the picture is centred.
    const struct {
        double frameWidth;
        double frameHeight;
        double textureWidth;
        double textureHeight;
        UIRectangle shown;
    } cases[] = {
        {96, 160, 280, 76, {0, 66.97, 96, 26.06}},
        {144, 60, 90, 80, {38.25, 0, 67.5, 60}},
        {168, 120, 42, 30, {0, 0, 168, 120}},
    };
    for (const auto& [frameWidth, frameHeight, textureWidth, textureHeight, shown] : cases) {
        const Ref image = build<BoundsImage>("<BoundsImage width='" + std::to_string(frameWidth) + "' height='" +
                                             std::to_string(frameHeight) + "' scaleUp='true'/>");
        image->setSkin(make<Texture>(textureWidth, textureHeight));
        const UIRectangle picture = pictureOf(image);
        // The ratios are not exact in binary and the expected values have two decimals, hence the
        // tolerance.
        EXPECT_NEAR(picture.x, shown.x, 0.01) << frameWidth << "x" << frameHeight;
        EXPECT_NEAR(picture.y, shown.y, 0.01) << frameWidth << "x" << frameHeight;
        EXPECT_NEAR(picture.width, shown.width, 0.01) << frameWidth << "x" << frameHeight;
        EXPECT_NEAR(picture.height, shown.height, 0.01) << frameWidth << "x" << frameHeight;
        EXPECT_FALSE(image->container()->clipContent()) << frameWidth << "x" << frameHeight;
    }
}

TEST_F(CompositeControls, AMultiTextureImageCentresItsChoiceByTheReducedSize) {
    const Ref image = build<MultiTextureImage>("<MultiTextureImage width='100' height='100' scaleUp='false'/>");
    image->setTextures(Value::list({make<Texture>(200, 100), make<Texture>(51, 40)}).asList());
    EXPECT_EQ(pictureOf(image), UIRectangle(0, 25, 100, 50));

    image->setSkin(make<Texture>(10, 10));
    image->setTextureIndex(1);
    // The chosen texture replaces the skin of 10x10 that was set directly. Its x of (100 - 51) / 2
    // = 24.5 is rounded to 25.
    EXPECT_EQ(pictureOf(image), UIRectangle(25, 30, 51, 40));
    // An index past the last texture leaves the picture as it was.
    image->setTextureIndex(2);
    EXPECT_EQ(pictureOf(image), UIRectangle(25, 30, 51, 40));
    EXPECT_FALSE(image->skin());
}

TEST_F(CompositeControls, ATiledImageCoversItsAreaWithAGrid) {
    const Ref image = build<TiledImage>("<TiledImage width='100' height='50'/>");
    image->setSkin(make<Texture>(32, 32));
    // Tiles are not cut to size: 100 / 32 needs 4 columns and 50 / 32 needs 2 rows. The last tile
    // starts at 96 and reaches beyond the area.
    ASSERT_EQ(image->container()->numChildren(), 8);
    EXPECT_EQ(boundsOf(image->container()->getChildAt(7)), UIRectangle(96, 32, 32, 32));
    image->setWidth(60);
    ASSERT_EQ(image->container()->numChildren(), 4);
    // Two columns are left at a width of 60, so the third tile opens the second row: tiles are
    // numbered row by row.
    EXPECT_EQ(boundsOf(image->container()->getChildAt(2)), UIRectangle(0, 32, 32, 32));
}

TEST_F(CompositeControls, ABarFillsItsShareAlsoAfterAChangeOfHeight) {
    const Ref bar = build<ProgressBar>("<ProgressBar width='200' height='30' max='3' value='1'/>");
    bar->setFillSkin(make<Texture>(8, 8));
    // A third of 200 is 66.67, rounded to 67.
    EXPECT_EQ(pictureOf(bar), UIRectangle(0, 0, 67, 30));

    bar->setOrientation("vertical");
    bar->setReversed(true);
    bar->setHeight(90);
    // A reversed vertical bar fills from the bottom: 90 / 3 = 30 high, starting at 90 - 30 = 60.
    EXPECT_EQ(pictureOf(bar), UIRectangle(0, 60, 200, 30));
    bar->setValue(0);
    EXPECT_FALSE(bar->fillSkinImage()->visible());
}

// The share cannot be found by dividing when the range is 0, so two outcomes are fixed: a value
// that has only reached the maximum shows nothing, and one beyond it fills the whole bar.
TEST_F(CompositeControls, ABarOfAnEmptyRangeIsEmptyUntilTheValuePassesIt) {
    const Ref bar = build<ProgressBar>("<ProgressBar width='200' height='30' max='0' value='0'/>");
    bar->setFillSkin(make<Texture>(8, 8));
    EXPECT_FALSE(bar->fillSkinImage()->visible());
    bar->setValue(4);
    EXPECT_EQ(pictureOf(bar), UIRectangle(0, 0, 200, 30));
    bar->setMax(-2);
    bar->setValue(-2);
    EXPECT_FALSE(bar->fillSkinImage()->visible());
}

TEST_F(CompositeControls, ABarsAnimationEndsOnItsTargetDespiteRounding) {
    const Ref bar = build<ProgressBar>("<ProgressBar max='1' value='0.7'/>");
    std::vector<double> shown;
    bar->onValueAnimated().add(unowned([&](double value) { shown.push_back(value); }));
    bar->animateValue(0.1, 300);
    runFrames(10, 150);
    // The first frame reports the start and the second the middle. The end is compared exactly:
    // 0.7 - 0.6 in doubles falls just short of 0.1, so the target itself has to be reported. The
    // remaining frames add no report.
    EXPECT_THAT(shown, testing::ElementsAre(0.7, testing::DoubleNear(0.4, 1e-9), 0.1));
}

TEST_F(CompositeControls, ASliderPlacesItsThumbAndFollowsADragInWholeSteps) {
    const Ref slider = build<Slider>("<Slider x='50' width='200' height='30' max='10' value='5'/>");
    slider->setMaxTrack(make<Texture>(8, 8));
    // The thumb is 18 wide and moves within 200 - 18 = 182, so value 5 of 10 puts it at 91. Its
    // centre is at 100, where the track's picture begins.
    EXPECT_EQ(boundsOf(slider->thumbButton()), UIRectangle(91, 0, 18, 30));
    EXPECT_EQ(pictureOf(slider), UIRectangle(100, 0, 100, 30));

    slider->thumbButton()->interaction()->pointerPressed();
    // The slider starts at 50, so the pointer is 74 along it, nearest to the place of 4. The y of
    // 300 is far below the slider, yet the drag goes on.
    engine->pointer(zentile::GMouseInputType::MOUSE_MOVE, 50 + 74, 300, true);
    EXPECT_EQ(slider->value(), 4);
    // Past the end the value stops at the maximum.
    engine->pointer(zentile::GMouseInputType::MOUSE_MOVE, 900, 0, true);
    EXPECT_EQ(slider->value(), 10);
    slider->thumbButton()->interaction()->pointerReleased();
    engine->pointer(zentile::GMouseInputType::MOUSE_MOVE, 0, 0, true);
    EXPECT_EQ(slider->value(), 10);

    // A click on the track moves the value to the place that was hit, here the middle.
    click(slider);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_THROW(slider->setOrientation("diagonal"), UIError);
}

TEST_F(CompositeControls, ANestedViewHandsItsValuesToEveryModelThatItHosts) {
    load({{"model/a.xml", "<View> <Label id='mainText' text='own'/></View>"},
          {"model/b.xml", "<View> <Group width='80' height='30'> <Label id='mainText'/></Group></View>"},
          {"model/view.xml", "<View> <TextNestedView x='40' text='Hello' modelName='a'/></View>"}});
    const Ref nested = cast<TextNestedView>(generate("view")->root());
    EXPECT_EQ(nested->root()->x(), 40);
    // Five letters of 10: the nested view's text has replaced the model's "own".
    EXPECT_EQ(nested->textWidth(), 50);

    nested->setVisible(false);
    // The values are set before the model changes, and the new model has to take over position,
    // text and visibility while the old content leaves the container.
    nested->setModelName("b");
    EXPECT_EQ(nested->container()->numChildren(), 1);
    EXPECT_EQ(boundsOf(nested), UIRectangle(40, 0, 80, 30));
    EXPECT_EQ(nested->component<Label>("mainText")->text(), "Hello");
    EXPECT_FALSE(nested->root()->visible());

    EXPECT_THROW(nested->setModelName("missing"), UIError);
    // A failed change does not bring back the former model: its label can no longer be found.
    EXPECT_FALSE(nested->component<Label>("mainText"));
}

TEST_F(CompositeControls, ANestedViewShownOrHiddenInALayoutMovesItsNeighbours) {
    load({{"model/light.xml", "<View> <Group width='120' height='64'/></View>"},
          {"model/view.xml", R"(<View> <Group> <layout class="VerticalLayout" gap="8"/>
              <NestedView id="first" modelName="light"/><NestedView id="second" modelName="light"/></Group></View>)"}});
    const Ref view = generate("view");
    const Ref first = view->component<NestedView>("first");
    const Ref second = view->component<NestedView>("second");
    runFrames(5);
    // The first view's 64 plus the gap of 8. A hidden view gives up its height and its gap, so the
    // second moves to 0.
    EXPECT_EQ(second->y(), 72);

    first->setVisible(false);
    runFrames(5);
    EXPECT_EQ(second->y(), 0);
    first->setVisible(true);
    runFrames(5);
    EXPECT_EQ(second->y(), 72);
    EXPECT_EQ(first->y(), 0);
}

} // namespace
} // namespace duzeva::ui::headless
