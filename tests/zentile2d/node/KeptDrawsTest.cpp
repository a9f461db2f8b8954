#include "AllocationHook.h"
#include "host/Savings.h"
#include "host/testing/ForwardingGraphics.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/animation/GFrameAnimation.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/context/filters/GColorMatrixFilter.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/IGNodeSorter.h"
#include "zentile2d/postprocess/GPostProcess.h"
#include "zentile2d/textures/GTexture.h"

#include <functional>
#include <optional>
#include <tuple>

namespace duzeva::zentile {
namespace {

/// What the device was given in a frame, with each texture named by its size, which differs for each.
struct Seen {
    std::vector<host::Vertex> vertices;
    int textureWidth = 0;
    host::Shader shader{};
    std::array<float, 20> colorMatrix{};
    host::BlendFactor source{};
    host::BlendFactor destination{};
    bool readsOnlyOpaque = false;
    /// Where it was drawn, which a clipping rectangle sets.
    host::Matrix4 projection{};
    std::array<float, 4> viewport{};

    bool operator==(const Seen&) const = default;
};

/// Passes on every call but the draws, which the recording device would copy, so that a frame allocates only what
/// the scene does.
struct DrawsLeftOut : host::ForwardingGraphics {
    using ForwardingGraphics::ForwardingGraphics;
    void draw(const host::Material&, std::span<const host::Vertex>, std::span<const std::uint32_t>) override {}
};

/// Puts the lowest first.
struct ByHeight final : IGNodeSorter {
    double getSortValue(GNode* node) override { return -node->y(); }
};

/// Keeps red, green and blue apart at the weights given, and the alpha.
Ref<GColorMatrixFilter> weighing(double red, double green, double blue) {
    const auto filter = make<GColorMatrixFilter>();
    filter->setMatrix({red, 0, 0, 0, 0, 0, green, 0, 0, 0, 0, 0, blue, 0, 0, 0, 0, 0, 1, 0});
    return filter;
}

/// A station in small: layers of sprites, one tinted through a colour matrix, one turned and scaled unevenly so that
/// its subtree is drawn through matrices, one quad without a texture, sprites beside the view, and a camera.
struct Scene {
    Ref<GNode> layer;
    Ref<GNode> houses;
    Ref<GSprite> house;
    Ref<GSprite> chimney;
    Ref<GNode> turned;
    Ref<GSprite> inTurned;
    Ref<GSprite> bare;
    Ref<GSprite> beside;
    Ref<GNode> trees;
    Ref<GSprite> tree;
    Ref<GCameraController> camera;
    std::vector<Ref<GTexture>> textures;
    /// Nodes that a change took out of the scene, which the scene's end does not reach: a node and its components hold
    /// each other until it is disposed.
    std::vector<Ref<GNode>> removed;
};

class KeptDraws : public SceneTest {
public:
    ~KeptDraws() override { host::Savings::current() = _savings; }

    Ref<GSprite> sprite(Scene& scene, GNode* parent, double x, double y) {
        const auto made = addSprite(parent, x, y);
        made->texture = texture(scene);
        return made;
    }

    Ref<GTexture> texture(Scene& scene) {
        scene.textures.push_back(addTexture(10 + static_cast<int>(scene.textures.size()), 12));
        return scene.textures.back();
    }

protected:
    Scene build() {
        Scene scene;
        scene.camera = addCamera();
        scene.layer = addNode(root);
        scene.layer->setPosition(50, 40);
        scene.houses = addNode(scene.layer);
        scene.house = sprite(scene, scene.houses, 100, 100);
        scene.chimney = sprite(scene, scene.house->node(), 3, -8);
        scene.chimney->filter = weighing(0.5, 1, 1);
        sprite(scene, scene.houses, 140, 100);
        scene.turned = addNode(scene.layer);
        scene.turned->setPosition(300, 200);
        scene.turned->setRotation(0.3);
        scene.turned->setScale(1, 2);
        scene.inTurned = sprite(scene, scene.turned, 10, 0);
        sprite(scene, scene.inTurned->node(), 5, 5);
        scene.bare = addSprite(scene.layer, 400, 300);
        scene.bare->texture = nullptr;
        scene.beside = sprite(scene, scene.layer, 2000, 100);
        scene.trees = addNode(scene.layer);
        for (int i = 0; i < 4; ++i) {
            const auto made = sprite(scene, scene.trees, 500 + 20 * i, 300 - 10 * i);
            scene.tree = i == 0 ? made : scene.tree;
        }
        return scene;
    }

    std::vector<Seen> frame() {
        host.graphics.forget();
        host.step();
        std::vector<Seen> seen;
        for (const auto& draw : host.graphics.draws) {
            const host::Material& material = draw.material;
            seen.push_back({draw.vertices,
                            material.texture ? material.texture->width() : 0,
                            material.shader,
                            material.colorMatrix,
                            material.sourceBlend,
                            material.destinationBlend,
                            material.readsOnlyOpaque,
                            draw.projection,
                            {draw.viewport.x, draw.viewport.y, draw.viewport.width, draw.viewport.height}});
        }
        return seen;
    }

    /// Two still frames, the change, and three frames after it, with draws kept or not; the scene is made anew.
    /// Without the turned layer the scene is drawn from its world values, with it through matrices. Without its one
    /// filter, the batcher can make a still scene's draw calls again as it made them (`repeatKeptRuns`).
    std::vector<std::vector<Seen>> play(bool keep, bool matrices, const std::function<void(KeptDraws&, Scene&)>& change,
                                        bool filtered = true) {
        host::Savings::current().keepStillDraws = keep;
        root->disposeChildren();
        Scene scene = build();
        if (!matrices) {
            scene.turned->dispose();
        }
        if (!filtered) {
            scene.chimney->filter = nullptr;
        }
        std::vector<std::vector<Seen>> frames;
        frames.push_back(frame());
        frames.push_back(frame());
        change(*this, scene);
        for (int i = 0; i < 3; ++i) {
            frames.push_back(frame());
        }
        for (const Ref<GNode>& node : scene.removed) {
            node->dispose();
        }
        return frames;
    }

private:
    host::Savings _savings = host::Savings::current();
};

struct Change {
    const char* name;
    std::function<void(KeptDraws&, Scene&)> apply;
};

TEST_F(KeptDraws, EachChangeThatReachesADrawShowsAsAfterAWholeWalk) {
    const std::vector<Change> changes = {
        {"nothing", [](KeptDraws&, Scene&) {}},
        {"a sprite moved", [](KeptDraws&, Scene& s) { s.house->node()->setX(120); }},
        {"a sprite set where it was", [](KeptDraws&, Scene& s) { s.chimney->node()->setY(-8); }},
        {"a layer moved", [](KeptDraws&, Scene& s) { s.houses->setPosition(10, 20); }},
        {"a layer scaled", [](KeptDraws&, Scene& s) { s.houses->setScale(2, 2); }},
        {"a turned layer turned", [](KeptDraws&, Scene& s) { s.turned->setRotation(0.5); }},
        {"a layer turned and scaled unevenly",
         [](KeptDraws&, Scene& s) {
             s.trees->setRotation(0.2);
             s.trees->setScaleY(3);
         }},
        {"the top layer moved", [](KeptDraws&, Scene& s) { s.layer->setX(60); }},
        {"a layer's alpha", [](KeptDraws&, Scene& s) { s.houses->setAlpha(0.5); }},
        {"a sprite's colour", [](KeptDraws&, Scene& s) { s.chimney->node()->setColor(0x804020); }},
        {"a layer hidden", [](KeptDraws&, Scene& s) { s.trees->setVisible(false); }},
        {"a sprite hidden", [](KeptDraws&, Scene& s) { s.chimney->node()->setVisible(false); }},
        {"a layer made inactive", [](KeptDraws&, Scene& s) { s.trees->setActive(false); }},
        {"a camera group that the camera lacks", [](KeptDraws&, Scene& s) { s.houses->setCameraGroup(1 << 30); }},
        {"a clipping rectangle", [](KeptDraws&, Scene& s) { s.houses->setMaskRect(GRectangle{0, 0, 170, 500}); }},
        {"world space", [](KeptDraws&, Scene& s) { s.house->node()->setUseWorldSpace(true); }},
        {"world colour",
         [](KeptDraws&, Scene& s) {
             s.layer->setAlpha(0.5);
             s.house->node()->setUseWorldColor(true);
         }},
        {"a child added", [](KeptDraws& t, Scene& s) { t.sprite(s, s.trees, 10, 10); }},
        // A node without children draws within its parent's record, which each change of it must spoil.
        {"a leaf moved", [](KeptDraws&, Scene& s) { s.trees->firstChild()->setY(250); }},
        {"a leaf's animation",
         [](KeptDraws& t, Scene& s) {
             const auto animation = make<GFrameAnimation>();
             animation->setFrameTextures({t.texture(s), t.texture(s)});
             s.chimney->frameAnimation = animation;
         }},
        {"a leaf given a child", [](KeptDraws& t, Scene& s) { t.sprite(s, s.chimney->node(), 1, 1); }},
        {"a leaf moved to another parent", [](KeptDraws&, Scene& s) { s.houses->addChild(s.trees->firstChild()); }},
        {"a last child removed",
         [](KeptDraws&, Scene& s) { s.removed.push_back(s.house->node()->removeChild(s.chimney->node())); }},
        {"a child removed", [](KeptDraws&, Scene& s) { s.removed.push_back(s.houses->removeChild(s.house->node())); }},
        {"a child disposed", [](KeptDraws&, Scene& s) { s.chimney->node()->dispose(); }},
        {"a child moved to another parent", [](KeptDraws&, Scene& s) { s.trees->addChild(s.house->node()); }},
        {"children reordered", [](KeptDraws&, Scene& s) { s.layer->setChildIndex(s.trees, 0); }},
        {"children swapped", [](KeptDraws&, Scene& s) { s.layer->swapChildren(s.houses, s.turned); }},
        {"a child to the front", [](KeptDraws&, Scene& s) { s.houses->putChildToFront(s.house->node()); }},
        {"a child to the back", [](KeptDraws&, Scene& s) { s.trees->putChildToBack(s.trees->lastChild()); }},
        {"children sorted", [](KeptDraws&, Scene& s) { s.trees->sortChildrenOnY(); }},
        {"children sorted by a sorter", [](KeptDraws&, Scene& s) { s.trees->sortChildren(make<ByHeight>().get()); }},
        {"a texture replaced", [](KeptDraws& t, Scene& s) { s.house->texture = t.texture(s); }},
        {"a texture replaced and freed",
         [](KeptDraws& t, Scene& s) {
             // Freed before the next drawn frame, as a frame that runs undrawn between two frees what it let go.
             GTexture* const old = s.house->texture.get();
             old->dispose();
             std::erase(s.textures, old);
             s.house->texture = t.texture(s);
             collectGarbage();
         }},
        {"a texture replaced through its property",
         [](KeptDraws& t, Scene& s) { writeProperty(s.house.get(), "texture", Value(t.texture(s))); }},
        {"a texture made a render target",
         [](KeptDraws&, Scene& s) { s.house->texture->setSource(GRectangle{0, 0, 8, 8}); }},
        {"a texture given to a bare quad", [](KeptDraws& t, Scene& s) { s.bare->texture = t.texture(s); }},
        {"a texture let go", [](KeptDraws&, Scene& s) { s.chimney->texture = nullptr; }},
        {"a texture disposed", [](KeptDraws&, Scene& s) { s.house->texture->dispose(); }},
        {"a texture's pivot",
         [](KeptDraws&, Scene& s) { s.house->texture->setPivot(4, s.house->texture->z2d_pivotY); }},
        {"a blend mode", [](KeptDraws&, Scene& s) { s.chimney->blendMode = GBlendMode::ADD; }},
        {"a filter let go", [](KeptDraws&, Scene& s) { s.chimney->filter = nullptr; }},
        {"a filter given", [](KeptDraws&, Scene& s) { s.house->filter = weighing(1, 0.5, 1); }},
        {"a filter's weights",
         [](KeptDraws&, Scene& s) {
             cast<GColorMatrixFilter>(s.chimney->filter)->setMatrix({1, 0, 0, 0, 0, 0, 0.5, 0, 0, 0,
                                                                     0, 0, 1, 0, 0, 0, 0,   0, 1, 0});
         }},
        {"a quad drawn from its node alone", [](KeptDraws&, Scene& s) { s.inTurned->ignoreMatrix = true; }},
        {"an animation",
         [](KeptDraws& t, Scene& s) {
             const auto animation = make<GFrameAnimation>();
             animation->setFrameTextures({t.texture(s), t.texture(s)});
             s.house->frameAnimation = animation;
         }},
        {"a sprite put on a bare node",
         [](KeptDraws& t, Scene& s) { s.trees->addComponent<GSprite>()->texture = t.texture(s); }},
        {"a node's components disposed", [](KeptDraws&, Scene& s) { s.house->node()->disposeComponents(); }},
        {"a post process", [](KeptDraws&, Scene& s) { s.houses->setPostProcess(make<GPostProcess>()); }},
        {"the sprite taken off its node",
         [](KeptDraws&, Scene& s) { s.house->node()->removeComponent(classOf<GSprite>()); }},
        {"the view moved", [](KeptDraws&, Scene& s) { s.camera->node()->setX(1700); }},
    };
    for (const bool matrices : {false, true}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (matrices ? ", through matrices" : ""));
            const auto walked = play(false, matrices, change.apply);
            const auto kept = play(true, matrices, change.apply);
            EXPECT_EQ(kept, walked);
        }
    }
}

// What a draw reads of its texture is not read for a still subtree whose draw calls the batcher makes again, so each
// change of it must be noted where it is made.
TEST_F(KeptDraws, EachChangeOfWhatATextureDrawsWithShowsAsAfterAWholeWalkWhereTheBatcherRepeatsStillCalls) {
    const std::vector<Change> changes = {
        {"nothing", [](KeptDraws&, Scene&) {}},
        {"a pivot", [](KeptDraws&, Scene& s) { s.tree->texture->setPivot(3, 2); }},
        {"a scale factor", [](KeptDraws&, Scene& s) { s.tree->texture->setScaleFactor(2); }},
        {"a region",
         [](KeptDraws&, Scene& s) {
             s.tree->texture->z2d_region = GRectangle{1, 2, 6, 8};
             s.tree->texture->invalidateRegion();
         }},
        {"a render target's size", [](KeptDraws&, Scene& s) { s.tree->texture->setSource(GRectangle{0, 0, 8, 8}); }},
        {"repeating",
         [](KeptDraws&, Scene& s) {
             s.tree->texture->z2d_repeatable = true;
             s.tree->texture->invalidateNativeTexture();
         }},
        {"disposed", [](KeptDraws&, Scene& s) { s.tree->texture->dispose(); }},
    };
    for (const bool matrices : {false, true}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (matrices ? ", through matrices" : ""));
            const auto walked = play(false, matrices, change.apply, false);
            const auto kept = play(true, matrices, change.apply, false);
            EXPECT_EQ(kept, walked);
        }
    }
}

TEST_F(KeptDraws, AStillSceneIsBatchedAsInTheLastFrameUntilATextureChangesWhatItsDrawsRead) {
    host::Savings::current().keepStillDraws = true;
    Scene scene = build();
    // A filter's draws are made as ever.
    scene.chimney->filter = nullptr;
    frame();
    const auto takenOver = frame();
    EXPECT_EQ(engine.z2d_keptDraws->counts().repeated, 0);
    EXPECT_EQ(frame(), takenOver);
    EXPECT_EQ(engine.z2d_keptDraws->counts().repeated, 1);

    scene.tree->texture->setPivot(3, 2);
    const auto moved = frame();
    EXPECT_EQ(engine.z2d_keptDraws->counts().takenOver, 1);
    EXPECT_EQ(engine.z2d_keptDraws->counts().repeated, 0);
    EXPECT_NE(moved, takenOver);
    EXPECT_EQ(frame(), moved);
    EXPECT_EQ(engine.z2d_keptDraws->counts().repeated, 1);

    host::Savings::current().repeatKeptRuns = false;
    EXPECT_EQ(frame(), moved);
    EXPECT_EQ(engine.z2d_keptDraws->counts().repeated, 0);
}

TEST_F(KeptDraws, AStillSceneIsTakenOverWholeAndWhatGoesOnChangingIsWalkedAlongItsPathAlone) {
    host::Savings::current().keepStillDraws = true;
    Scene scene = build();
    frame();
    frame();
    EXPECT_EQ(engine.z2d_keptDraws->counts().walked, 0);
    EXPECT_EQ(engine.z2d_keptDraws->counts().takenOver, 1);
    // What lies below a subtree taken over is not visited, so the first change after a still frame walks it whole.
    scene.chimney->node()->setX(4);
    frame();
    EXPECT_EQ(engine.z2d_keptDraws->counts().takenOver, 0);
    scene.chimney->node()->setX(5);
    frame();
    // The root, the layer, the houses and the house are walked; the turned layer and the trees are taken over. Nodes
    // without children (the chimney, the camera's node, the other house, the bare quad, the sprite beside the view)
    // are walked without a record of their own.
    EXPECT_EQ(engine.z2d_keptDraws->counts().walked, 4);
    EXPECT_EQ(engine.z2d_keptDraws->counts().takenOver, 2);
}

TEST_F(KeptDraws, AWholeWalkAfterStillFramesAllocatesNothingOnceTheSceneHasBeenWalkedWhole) {
    host::Savings::current().keepStillDraws = true;
    host::Installed<DrawsLeftOut> device(host.graphics);
    Scene scene;
    scene.camera = addCamera();
    const Ref layer = addNode(root);
    // Only nodes with children keep records: enough groups that a whole walk keeps more of them than a record holds
    // at first, so that it grows.
    constexpr int GROUPS = 100;
    constexpr int SPRITES_A_GROUP = 3;
    for (int group = 0; group < GROUPS; ++group) {
        const Ref node = addNode(layer);
        node->setPosition(20 * group, 10 * group);
        for (int i = 0; i < SPRITES_A_GROUP; ++i) {
            sprite(scene, node, 5 * i, 3 * i);
        }
    }
    // The root, the layer and its groups; the camera's node and the sprites have no children, and no records.
    const int subtrees = 2 + GROUPS;
    frame();
    frame();
    EXPECT_EQ(engine.z2d_keptDraws->counts().takenOver, 1);
    layer->setX(1);
    frame();
    EXPECT_EQ(engine.z2d_keptDraws->counts().walked, subtrees);
    // Frames take turns between two records: this whole walk lands on the one that has kept only the still frame.
    layer->setX(2);
    const std::size_t before = bench::allocationCount();
    // A record that grows keeps more of the heap than before, too.
    const std::size_t heapBefore = bench::heapBytesInUse();
    frame();
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_LE(bench::heapBytesInUse(), heapBefore);
    EXPECT_EQ(engine.z2d_keptDraws->counts().walked, subtrees);
    EXPECT_EQ(engine.z2d_keptDraws->counts().takenOver, 0);
}

// A subtree taken over hands the next frame its draws where they lie, so a still subtree's draws stay put while the
// draws around them are made anew, frame after frame, in the room that each frame gives back.
TEST_F(KeptDraws, AStillSubtreeDrawsAsWalkedWhileOthersAroundItChangeFrameAfterFrameAndTheRoomTheyTakeStopsGrowing) {
    constexpr int GROUPS = 10;
    // More draws than one block of the kept draws holds, so that groups share blocks and straddle them.
    constexpr int SPRITES_A_GROUP = 30;
    constexpr int FRAMES = 60;
    // Counting allocations, the device is given nothing to copy, and what it was given is not seen.
    const auto play = [&](bool keep, bool counting) {
        host::Savings::current().keepStillDraws = keep;
        std::optional<host::Installed<DrawsLeftOut>> device;
        if (counting) {
            device.emplace(host.graphics);
        }
        root->disposeChildren();
        Scene scene;
        scene.camera = addCamera();
        const Ref layer = addNode(root);
        std::vector<Ref<GNode>> groups;
        for (int group = 0; group < GROUPS; ++group) {
            groups.push_back(addNode(layer));
            groups.back()->setPosition(40 * group, 20 * group);
            for (int i = 0; i < SPRITES_A_GROUP; ++i) {
                sprite(scene, groups.back(), 3 * i, 2 * i);
            }
        }
        std::vector<std::vector<Seen>> frames;
        std::vector<std::size_t> allocations;
        std::vector<std::size_t> heap;
        for (int at = 0; at < FRAMES; ++at) {
            // One group after another moves, and every few frames a second one, or a sprite, or the whole layer.
            groups[at % GROUPS]->setY(groups[at % GROUPS]->y() + 1);
            if (at % 7 == 0) {
                groups[(at * 3 + 1) % GROUPS]->firstChild()->setX(at);
            }
            if (at % 13 == 0) {
                layer->setX(at);
            }
            const std::size_t before = bench::allocationCount();
            frames.push_back(frame());
            allocations.push_back(bench::allocationCount() - before);
            heap.push_back(bench::heapBytesInUse());
        }
        return std::tuple{frames, allocations, heap};
    };
    EXPECT_EQ(std::get<0>(play(true, false)), std::get<0>(play(false, false)));
    // Every group has changed at least twice by the half, and from then on the kept draws take no more room: the
    // frames allocate what they allocate with nothing kept, and the heap grows no further than it does then.
    const auto kept = play(true, true);
    const auto walked = play(false, true);
    for (int at = FRAMES / 2; at < FRAMES; ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(std::get<1>(kept)[at], std::get<1>(walked)[at]);
        EXPECT_LE(std::get<2>(kept)[at] - std::get<2>(kept)[FRAMES / 2 - 1],
                  std::get<2>(walked)[at] - std::get<2>(walked)[FRAMES / 2 - 1]);
    }
}

// A node without children draws its quad straight, past the walk that a subtree takes: a node given an empty child
// must draw the same in each case that the straight way leaves to the walk, frame after frame, and as its parent is
// moved, faded and tinted between frames.
TEST_F(KeptDraws, ANodeWithoutChildrenDrawsItsQuadAsOneWithAnEmptyChildDoes) {
    struct Case {
        const char* name;
        std::function<void(KeptDraws&, Scene&, GSprite&)> apply;
    };
    const std::vector<Case> cases = {
        {"a plain quad", [](KeptDraws&, Scene&, GSprite&) {}},
        {"an animation",
         [](KeptDraws& t, Scene& s, GSprite& quad) {
             const auto animation = make<GFrameAnimation>();
             animation->setFrameTextures({t.texture(s), t.texture(s), t.texture(s)});
             animation->z2d_speed = 1;
             quad.frameAnimation = animation;
         }},
        {"a clipping rectangle",
         [](KeptDraws&, Scene&, GSprite& quad) { quad.node()->setMaskRect(GRectangle{0, 0, 155, 500}); }},
        {"under a turned layer", [](KeptDraws&, Scene& s, GSprite& quad) { s.turned->addChild(quad.node()); }},
        {"under a turned layer, from its node alone",
         [](KeptDraws&, Scene& s, GSprite& quad) {
             s.turned->addChild(quad.node());
             quad.ignoreMatrix = true;
         }},
        {"turned and scaled unevenly itself",
         [](KeptDraws&, Scene&, GSprite& quad) {
             quad.node()->setRotation(0.4);
             quad.node()->setScale(1, 3);
         }},
        {"without a texture", [](KeptDraws&, Scene&, GSprite& quad) { quad.texture = nullptr; }},
        {"in world space",
         [](KeptDraws&, Scene& s, GSprite& quad) {
             s.layer->setX(70);
             quad.node()->setUseWorldSpace(true);
         }},
    };
    const auto play = [&](bool keep, bool withChild, const Case& what) {
        host::Savings::current().keepStillDraws = keep;
        root->disposeChildren();
        Scene scene = build();
        const auto quad = sprite(scene, scene.layer, 150, 120);
        what.apply(*this, scene, *quad);
        // A layer drawn through matrices has the whole scene drawn so, which the straight way leaves to the walk.
        if (quad->node()->parent() != scene.turned) {
            scene.turned->dispose();
        }
        if (withChild) {
            addNode(quad->node());
        }
        const Ref<GNode> parent = quad->node()->parent();
        std::vector<std::vector<Seen>> frames;
        for (int i = 0; i < 4; ++i) {
            frames.push_back(frame());
            if (i == 1) {
                parent->setX(parent->x() + 30);
                parent->setAlpha(0.5);
            } else if (i == 2) {
                parent->setRed(0.25);
            }
        }
        return frames;
    };
    for (const Case& what : cases) {
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(std::string(what.name) + (keep ? ", draws kept" : ""));
            EXPECT_EQ(play(keep, false, what), play(keep, true, what));
        }
    }
}

TEST_F(KeptDraws, AWalkThatWouldDrawOtherwiseThanItsKeptDrawsIsAnErrorWhileChecked) {
    host::Savings::current().keepStillDraws = true;
    GKeptDraws::check = true;
    Scene scene = build();
    // Without the turned layer the scene is drawn from its world values, not through matrices.
    scene.turned->dispose();
    scene.house->node()->setUseWorldSpace(true);
    frame();
    frame();
    // A world value that the walk draws from and does not derive, changed behind the engine's back.
    scene.house->node()->z2d_worldY = 7;
    EXPECT_THAT([&] { engine.render(); }, raises("a change of it stamped nothing"));
    GKeptDraws::check = false;
}

} // namespace
} // namespace duzeva::zentile
