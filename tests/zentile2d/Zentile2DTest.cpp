/*
 * Checks the engine's frame cycle, restart and cameras by stepping a test host and comparing what
 * listeners logged, what was drawn and what became of the input sent. Both suite names are aliases
 * of one fixture, which supplies the engine, its root node and the host. A test sets up the scene
 * first and then steps the host or draws a frame, because the checks read the result of that
 * frame.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GContextConfig.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/project/GProject.h"

namespace duzeva::zentile {
namespace {

using namespace GMouseInputType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using EngineCore = SceneTest;
using SceneCamera = SceneTest;

// Two clocks are told apart here: onUpdate receives the frame time capped by maxFrameTime, so 120
// becomes 50, while getRunTime() still moves on by the full 120.
TEST_F(EngineCore, AFrameUpdatesWithBoundedTimeAndThenRenders) {
    std::vector<std::string> log;
    engine.onUpdate.add(unowned([&](double time) { log.push_back(fmt::format("update {}", time)); }));
    engine.onPreRender.add(unowned([&] { log.emplace_back("pre"); }));
    engine.onPostRender.add(unowned([&] { log.emplace_back("post"); }));
    engine.maxFrameTime = 50;
    const double runTime = engine.getRunTime();
    host.step(120);
    EXPECT_THAT(log, ElementsAre("update 50", "pre", "post"));
    EXPECT_NEAR(engine.getRunTime() - runTime, 120, 1e-6);

    // With this off, a host step fires none of the three signals, so the log keeps its three
    // entries.
    engine.autoUpdateAndRender = false;
    host.step();
    EXPECT_THAT(log, SizeIs(3));
}

TEST_F(EngineCore, AFrameThatTheHostLeavesUndrawnUpdatesAndDrawsIntoTexturesButNotTheScene) {
    addCamera();
    addSprite(root, 100, 100);
    std::vector<std::string> log;
    engine.onUpdate.add(unowned([&](double) { log.emplace_back("update"); }));
    engine.onPreRender.add(unowned([&] { log.emplace_back("pre"); }));
    engine.onPostRender.add(unowned([&] { log.emplace_back("post"); }));
    host.loop.setDrawing(false);
    // An undrawn frame still fires onUpdate and onPreRender but not onPostRender, so listeners
    // must not rely on pre and post coming in pairs.
    EXPECT_THAT(drawFrame(), IsEmpty());
    EXPECT_THAT(log, ElementsAre("update", "pre"));

    host.loop.setDrawing(true);
    EXPECT_THAT(drawFrame(), SizeIs(1));
    EXPECT_THAT(log, ElementsAre("update", "pre", "update", "pre", "post"));
}

TEST_F(EngineCore, ARestingPointerIsReportedInEachFrame) {
    std::vector<double> stills;
    engine.onMouseInput.add(unowned([&](GMouseInput* input) {
        if (input->type == MOUSE_STILL) {
            stills.push_back(input->contextX);
        }
    }));
    // The first step reports no still pointer because the pointer moved just before it. The second
    // does, at 30. A press does not count as movement but does update the position, so the third
    // step reports 50.
    send(MOUSE_MOVE, 30, 40);
    host.step();
    EXPECT_THAT(stills, IsEmpty());
    host.step();
    send(MOUSE_DOWN, 50, 40);
    host.step();
    EXPECT_THAT(stills, ElementsAre(30, 50));
}

TEST_F(EngineCore, ASecondInitStartsAfreshAndKeepsListeners) {
    // Both calls must fail before they touch the running engine, which is why the root is still
    // the same object afterwards.
    EXPECT_THAT([] { make<Zentile2D>(); }, raises("Can't instantiate singleton directly"));
    EXPECT_THAT([&] { engine.init(nullptr); }, raises("Invalid or null config specified."));
    EXPECT_EQ(engine.root(), root);

    int updates = 0;
    engine.onUpdate.add(unowned([&] { ++updates; }));
    addCamera();
    addTexture(1, 1, "old");
    // The fixture's root keeps pointing to the node from before this call, so its disposal can be
    // checked below. Cameras and textures go with it, while the update listener stays and runs
    // once for the one step.
    engine.init(make<GContextConfig>(project, GRectangle{0, 0, 800, 600}));
    host.step();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(root->isDisposed());
    EXPECT_EQ(engine.getCameraCount(), 0);
    EXPECT_FALSE(GTextureManager::getTexture("old"));
}

TEST_F(EngineCore, ItMayBeDisposedInTheMiddleOfAFrame) {
    send(MOUSE_DOWN, 1, 1);
    // The engine goes away while its own update signal is being dispatched, so the remainder of
    // the step has to cope with a disposed engine.
    engine.onUpdate.add(unowned([&] { engine.dispose(); }));
    host.step();
    EXPECT_FALSE(engine.isInitialized());
}

TEST_F(SceneCamera, SeesAndTouchesOnlyNodesOfItsGroups) {
    const auto camera = addCamera();
    const auto node = addSprite(root, 100, 100)->node();
    node->setCameraGroup(2);
    node->setMouseEnabled(true);
    // Groups work as bit masks against the node's group 2: 3 & 2 is 2, so the camera sees the
    // node, while 1 & 2 is 0. Drawing and mouse capture must agree.
    for (const auto& [group, sees] : {std::pair{3, true}, {1, false}}) {
        camera->z2d_contextCamera->group = group;
        EXPECT_THAT(drawFrame(), SizeIs(sees ? 1 : 0));
        EXPECT_EQ(send(MOUSE_DOWN, 100, 100)->captured, sees);
    }
}

TEST_F(SceneCamera, TurnsScreenPointsIntoWorldPoints) {
    const auto camera = addCamera();
    // A view of 400 by 300 is shown at twice its size, centred on (200, 150). Screen x 500 lies
    // 100 right of the middle, which gives 200 + 100 / 2 = 250.
    camera->setViewport(400, 300);
    EXPECT_EQ(camera->screenToWorld({500, 300}), (GPoint{250, 150}));

    // The view now covers the left half of the screen, with its middle at x 200, so 300 gives 200
    // + 100 / 2 = 250. Its right edge at 400 no longer belongs to it, and no camera takes that
    // input.
    camera->z2d_contextCamera->normalizedViewWidth = 0.5;
    EXPECT_EQ(send(MOUSE_MOVE, 300, 300)->worldX, 250);
    EXPECT_FALSE(send(MOUSE_MOVE, 400, 300)->camera);
}

TEST_F(SceneCamera, TheLastOneOnStageGetsInputFirst) {
    std::string log;
    for (const char* id : {"A", "B", "C"}) {
        const auto camera = addCamera();
        camera->id = id;
        camera->onMouseInput.add(unowned([&log, id] { log += id; }));
    }
    send(MOUSE_UP, 1, 1);
    EXPECT_EQ(std::exchange(log, ""), "CBA");

    engine.setCameraIndex(engine.getCamera("A"), 2);
    // Index 3 is out of range for three cameras and changes nothing. The order stays B, C, A from
    // the call above, so input reaches A first, skips the disabled C and ends at B.
    engine.setCameraIndex(engine.getCamera("B"), 3);
    engine.getCamera("C")->mouseEnabled = false;
    send(MOUSE_UP, 1, 1);
    EXPECT_EQ(log, "AB");

    // Taking a camera's node off the stage and disposing it both unregister the camera, which
    // leaves C alone.
    root->removeChild(engine.getCamera("A")->node());
    engine.getCamera("B")->node()->dispose();
    EXPECT_EQ(engine.getCameraCount(), 1);
}

TEST_F(SceneCamera, DrawsIntoItsRenderTargetWhichSpritesThenShow) {
    const auto target = GTextureManager::createRenderTexture("target", 64, 64);
    const auto screen = addSprite(root, 0, 0);
    screen->texture = target;
    // No camera has drawn into the target yet, and a sprite showing it makes no draw.
    EXPECT_THAT(drawFrame(), IsEmpty());

    // Separate groups keep the sprite that shows the target out of the camera that draws into it.
    screen->node()->setCameraGroup(1);
    addSprite(root, 0, 0)->node()->setCameraGroup(2);
    const auto offscreen = addCamera();
    offscreen->renderTarget = target;
    offscreen->z2d_contextCamera->group = 2;
    addCamera()->z2d_contextCamera->group = 1;
    ASSERT_THAT(drawFrame(), SizeIs(2));
    // The offscreen camera's draw has to come first, so that the target is filled before the
    // second draw shows it. A null target means the screen.
    EXPECT_EQ(host.graphics.draws[0].target, target->z2d_nativeTexture);
    EXPECT_FALSE(host.graphics.draws[1].target);
}

} // namespace
} // namespace duzeva::zentile
