/*
 * Checks two input paths from host event to listener. Touches feeds mouse, finger and wheel events
 * to the shared TouchManager and reads back drag distances, zoom factors and the nodes hit.
 * NativeText lays a host text field over a control of the headless UI and checks that its place,
 * visibility and events follow that control. Both fixtures install static state in their
 * constructors and take it down in their destructors, so each test starts anew.
 */
#include "PlatformTest.h"
#include "platform/services/HostTouchInteraction.h"
#include "support/ui/HeadlessUI.h"
#include "support/ui/TestPackage.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/touch/TouchManager.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::platform {

namespace {

using namespace testing;
using namespace zentile::GMouseInputType;
using ui::TouchManager;

class Touches : public PlatformTest {
protected:
    // The manager is a shared instance: without the reset, listeners of an earlier test, which
    // refer to that test's locals, could still be called.
    Touches() {
        TouchManager::reset();
        ui::ZoomGesture::init(classOf<HostTouchInteraction>());
        touches = TouchManager::getInstance();
    }

    ~Touches() override {
        TouchManager::reset();
        ui::ZoomGesture::reset();
    }

    Ref<TouchManager> touches;
};

// The first move, to 5, only sets the start of the drag, so the release at 25 reports 25 - 5 = 20
// and one drag move is heard. The click that follows reports 0: the earlier distance is not
// carried over.
TEST_F(Touches, ADragIsMeasuredFromItsFirstMoveAndATapIsNone) {
    std::vector<double> distances;
    int dragMoves = 0;
    touches->addTouchUp(unowned([&] { distances.push_back(touches->dragDistance()); }));
    touches->addDragMove(unowned([&] { ++dragMoves; }));
    send(MOUSE_DOWN, 0, 0);
    send(MOUSE_MOVE, 5, 0);
    send(MOUSE_MOVE, 25, 0);
    send(MOUSE_UP, 25, 0);
    click(60, 60);
    EXPECT_THAT(distances, ElementsAre(20, 0));
    EXPECT_EQ(dragMoves, 1);
}

// The fingers start 100 apart and end 150 apart, which gives 150 / 100 = 1.5. Putting them down
// and lifting one must add no factor of their own.
TEST_F(Touches, APinchZoomsByTheRatioOfItsDistances) {
    std::vector<double> factors;
    touches->addZoom(unowned([&](double factor, zentile::GPoint) { factors.push_back(factor); }));
    host.input.setTouch(0, {100, 100}, host::TouchPhase::Began);
    host.input.setTouch(1, {200, 100}, host::TouchPhase::Began);
    host.step();
    host.input.setTouch(1, {250, 100}, host::TouchPhase::Moved);
    host.step();
    host.input.setTouch(1, {250, 100}, host::TouchPhase::Ended);
    host.run(50);
    EXPECT_THAT(factors, ElementsAre(1.5));
}

TEST_F(Touches, TheWheelZoomsAtThePointer) {
    std::vector<double> heard;
    touches->addZoom(unowned([&](double factor, zentile::GPoint at) { heard = {factor, at.x, at.y}; }));
    // Dispatched straight to the engine, so the world position is filled in by hand. The delta of
    // -12 comes out as a factor of 0.88, compared with DoubleEq because it is a rounded result.
    const auto wheel = make<zentile::GMouseInput>(nullptr, nullptr, MOUSE_WHEEL, 30, 40);
    wheel->worldX = 30;
    wheel->worldY = 40;
    wheel->delta = -12;
    engine.onMouseInput.dispatch(wheel);
    EXPECT_THAT(heard, ElementsAre(DoubleEq(0.88), 30, 40));
}

// The second click misses the sprite, so it must find an empty list and not the nodes left from
// the first.
TEST_F(Touches, EachEventFindsTheNodesUnderItsOwnPoint) {
    const auto sprite = addSprite(root, 50, 50);
    sprite->node()->setMouseEnabled(true);
    std::vector<bool> hits;
    touches->addTouchDown(unowned([&] { hits.push_back(!touches->getRaycastNodes().empty()); }));
    host.step();
    click(50, 50);
    click(200, 50);
    EXPECT_THAT(hits, ElementsAre(true, false));
}

/// A control of 200 by 30 at (100, 50), in a UI of 800 by 600 on a screen twice that size.
class NativeText : public PlatformTest {
protected:
    // The window is twice the UI's size, so UI units count double in the overlay. The wrapper
    // needs init() before it is made, and at(0) relies on its field being the only one there.
    NativeText() {
        host.window.resize(1600, 1200);
        host.step();
        factory->initialize(ui::headless::archiveOf({}), nullptr, framework);
        const auto config = make<ui::UIPackageConfig>("<config/>");
        config->width = 800;
        config->height = 600;
        framework->setPackageConfig(config);
        framework->addChildAt(layer, 0);
        const auto control = framework->createTextInput();
        layer->addChild(control);
        control->setX(100);
        control->setY(50);
        control->setWidth(200);
        control->setHeight(30);
        ui::TextInputWrapper::init(&host.overlay);
        input = make<ui::TextInputWrapper>(factory, control, 100);
        field = host.overlay.textFields().at(0);
    }

    // Runs after each test, so each also proves that dispose() takes the field off the overlay.
    // The static pointer to the overlay is cleared before the host goes.
    ~NativeText() override {
        input->dispose();
        EXPECT_THAT(host.overlay.textFields(), IsEmpty());
        ui::TextInputWrapper::init(nullptr);
        layer->dispose();
        framework->dispose();
    }

    // The order of these members matters: the framework is built from the engine, and the layer
    // from the framework.
    Ref<ui::headless::Engine> engine = make<ui::headless::Engine>();
    Ref<ui::headless::Framework> framework = make<ui::headless::Framework>(engine);
    Ref<ui::UIGroup> layer = framework->createGroup();
    Ref<ui::UIFactory> factory = make<ui::UIFactory>();
    Ref<ui::TextInputWrapper> input;
    Ref<host::TextField> field;
};

// At scale 2 the x of 100 becomes 200, and the y is (50 - 14) * 2 = 72, as the field starts 14
// units above its control. At scale 1 the same sum gives 36. The field hides during the resize and
// returns within 80 ms.
TEST_F(NativeText, TheFieldCoversItsControlAndFollowsAResize) {
    EXPECT_EQ(field->bounds(), (host::Rect{200, 72, 400, 60}));
    input->setFocus();
    input->onEnter.add(unowned([] { ADD_FAILURE() << "A resize is not the player's Enter."; }));
    host.window.resize(800, 600);
    host.step();
    EXPECT_FALSE(field->isVisible());
    host.run(80);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->bounds(), (host::Rect{100, 36, 200, 30}));
}

// A form is laid out, or its window slides in, after its fields were first placed: the field is placed again as the
// overlay draws it.
TEST_F(NativeText, TheFieldFollowsItsControlWhereverTheLayoutMovesIt) {
    // The layer's offset is added before scaling: (100 + 150) * 2 = 500 and (50 + 20 - 14) * 2 =
    // 112.
    layer->setX(150);
    layer->setY(20);
    host.step();
    EXPECT_EQ(field->bounds(), (host::Rect{500, 112, 400, 60}));

    // Moved while hidden, the field must be in its new place as soon as it is shown, with no host
    // step in between.
    input->setVisible(false);
    layer->setX(0);
    engine->frame();
    input->setVisible(true);
    EXPECT_EQ(field->bounds(), (host::Rect{200, 112, 400, 60}));
}

TEST_F(NativeText, EveryEditIsAChangeAndTheDelayedOneWaitsForAPause) {
    std::vector<std::string> heard;
    input->onChange.add(unowned([&] { heard.push_back("change:" + input->text()); }));
    input->onDelayedChange.add(unowned([&] { heard.push_back("delayed"); }));
    input->onEnter.add(unowned([&] { heard.push_back("enter"); }));
    // Text set from code is not an edit and raises nothing. It is emptied again so that the typed
    // letter stands alone.
    input->setText("from code");
    input->setText("");
    input->setFocus();
    host.input.typeText("a");
    // 64 ms is too short a pause for the delayed event, so two edits share the one that comes
    // during the next 200 ms.
    host.run(64);
    host.input.pressKey(host::Key::Backspace);
    host.run(200);
    host.input.pressKey(host::Key::Enter);
    host.step();
    EXPECT_THAT(heard, ElementsAre("change:a", "change:", "delayed", "enter"));
}

} // namespace

} // namespace duzeva::platform
