/*
 * Runs the engine on a test host, fills its scene and turns what it draws into boxes that a test
 * can compare. The constructor starts a project and takes the root, the add methods hang nodes
 * below a parent, send passes input straight to the context, and drawFrame steps the host and
 * reads its recorded draws. The engine is a single shared instance, so the destructor has to put
 * back what a test may have changed.
 */
#include "support/zentile2d/SceneTest.h"

#include "zentile2d/context/IGContext.h"
#include "zentile2d/project/GProject.h"
#include "zentile2d/proto/parsers/GXmlPrototypeParser.h"

namespace duzeva::zentile {
namespace {

// Takes the corners in any order, so a turned quad gives the upright box around it. Width and
// height are rounded from the exact edges, not from the rounded ones. The span must not be empty.
GRectangle boxAround(std::span<const host::Vertex> corners) {
    const auto [left, right] = std::ranges::minmax(corners, {}, &host::Vertex::x);
    const auto [top, bottom] = std::ranges::minmax(corners, {}, &host::Vertex::y);
    const auto rounded = [](double value) { return std::round(value * 100) / 100; };
    return {rounded(left.x), rounded(top.y), rounded(right.x - left.x), rounded(bottom.y - top.y)};
}

} // namespace

SceneTest::SceneTest() : project(make<GProject>()) {
    host.loop.add(project);
    // The project needs a step of the loop before the root is taken from the engine.
    host.step();
    root = engine.root();
}

SceneTest::~SceneTest() {
    engine.dispose();
    // These settings outlive the fixture, so a test that changed them would otherwise affect the
    // next one.
    engine.autoUpdateAndRender = true;
    engine.maxFrameTime = -1;
}

Ref<GTexture> SceneTest::addTexture(const host::Image& image, std::string id) {
    // Textures without an id are numbered from texture1 within one test. A given id does not
    // advance the count.
    if (id.empty()) {
        id = "texture" + std::to_string(++_textureCount);
    }
    return GTextureManager::createTexture(id, host::graphics().createTexture(image));
}

Ref<GTexture> SceneTest::addTexture(int width, int height, std::string id) {
    return addTexture(host::Image(width, height, {255, 255, 255, 255}), std::move(id));
}

Ref<GNode> SceneTest::addNode(GNode* parent, const std::string& name) {
    return parent->addChild(make<GNode>(name));
}

Ref<GSprite> SceneTest::addSprite(GNode* parent, double x, double y, const std::string& name) {
    const auto sprite = GNode::createWithGSpriteComponent(name);
    // Each sprite gets a texture of its own, because no id is passed.
    sprite->texture = addTexture(10, 10);
    sprite->node()->setPosition(x, y);
    parent->addChild(sprite->node());
    return sprite;
}

Ref<GCameraController> SceneTest::addCamera() {
    const auto camera = GNode::createWithComponent<GCameraController>();
    camera->node()->setPosition(400, 300);
    root->addChild(camera->node());
    return camera;
}

std::vector<GRectangle> SceneTest::drawFrame() {
    host.step();
    std::vector<GRectangle> boxes;
    for (const auto& draw : host.graphics.draws) {
        // Four vertices make a quad, and an incomplete rest is passed over: 10 vertices give two
        // boxes.
        for (std::size_t first = 0; first + 4 <= draw.vertices.size(); first += 4) {
            boxes.push_back(boxAround(std::span(draw.vertices).subspan(first, 4)));
        }
    }
    return boxes;
}

Ref<GMouseInput> SceneTest::send(const char* type, double x, double y) {
    const auto input = make<GMouseInput>(nullptr, nullptr, type, x, y);
    // The same point is set in context and world space, so x and y mean both at once.
    input->contextX = input->worldX = x;
    input->contextY = input->worldY = y;
    engine.getContext()->z2d_onMouseInputInternal(input);
    return input;
}

void SceneTest::click(double x, double y) {
    send(GMouseInputType::MOUSE_DOWN, x, y);
    send(GMouseInputType::MOUSE_UP, x, y);
}

Ref<GPrototype> SceneTest::prototypeOf(std::string_view xml) {
    return GXmlPrototypeParser::fromXml(Xml::parse(xml));
}

} // namespace duzeva::zentile
