#pragma once

#include "host/testing/TestHost.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTextureManager.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {

class GProject;

/// The running engine on a stage of 800 by 600, with ways to fill its scene, point at it and see what it draws.
class SceneTest : public testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    Ref<GTexture> addTexture(const host::Image& image, std::string id = {});
    /// An opaque white one.
    Ref<GTexture> addTexture(int width, int height, std::string id = {});
    Ref<GNode> addNode(GNode* parent, const std::string& name = {});
    /// A sprite of 10 by 10 on a new node.
    Ref<GSprite> addSprite(GNode* parent, double x, double y, const std::string& name = {});
    /// A camera that looks at the middle of the stage.
    Ref<GCameraController> addCamera();

    /// Runs a frame, and gives the box around each quad that it drew, in order, rounded to hundredths.
    std::vector<GRectangle> drawFrame();
    /// Hands the engine an input as its context would.
    Ref<GMouseInput> send(const char* type, double x, double y);
    void click(double x, double y);

    static Ref<GPrototype> prototypeOf(std::string_view xml);
    static auto raises(const char* message) { return testing::ThrowsMessage<GError>(testing::HasSubstr(message)); }

    /// While it lives, the frames pass undrawn, as over a scripted wait: the scene moves on and draws into its own
    /// textures, and the first frame drawn after it draws whatever changed. For waits in which only time must pass.
    struct Undrawn {
        explicit Undrawn(SceneTest& test) : loop(test.host.loop) { loop.setDrawing(false); }
        ~Undrawn() { loop.setDrawing(true); }
        Undrawn(const Undrawn&) = delete;
        Undrawn& operator=(const Undrawn&) = delete;
        host::FrameLoop& loop;
    };

    host::TestHost host{800, 600};
    Zentile2D& engine = *Zentile2D::getInstance();
    Ref<GProject> project;
    Ref<GNode> root;

private:
    int _textureCount = 0;
};

} // namespace duzeva::zentile
