/*
 * Connects the UI framework to the scene graph: it makes the controls and textures, keeps the
 * fonts and atlases, and places the interface under a `GUI` root. The root and the packages may
 * arrive in either order, so what depends on the root is stored and applied again in `setRoot`.
 * Every change of size or scale ends in `updateGCameraViewport`. `dispose` releases what the
 * framework owns, but leaves shared fonts and a borrowed camera to their other users.
 */
#include "ui/zentile/ZentileFramework.h"

#include "display/text/FontDescription.h"
#include "host/GraphicsDevice.h"
#include "runtime/Number.h"
#include "ui/base/UIHitZone.h"
#include "ui/util/FontChoice.h"
#include "ui/zentile/ZentileBitmapFont.h"
#include "ui/zentile/ZentileDescriptorFactory.h"
#include "ui/zentile/ZentileGroup.h"
#include "ui/zentile/ZentileHitZone.h"
#include "ui/zentile/ZentileImage.h"
#include "ui/zentile/ZentileLabel.h"
#include "ui/zentile/ZentileTextInput.h"
#include "ui/zentile/ZentileUIPackageLoader.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GViewport.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/text/GFontManager.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"

#include <fmt/core.h>

#include <string>
#include <unordered_map>

namespace duzeva::ui {

using namespace zentile;

namespace {

/// The packages that a start loads each bring their own copy of the same few fonts, so each description is read once
/// and kept, by its text, for the next package that brings it. One that cannot be read is an error each time.
const display::FontDescription& readOnce(std::string_view description) {
    static std::unordered_map<std::string, display::FontDescription> read;
    std::string text(description);
    // The whole text is the key, so two packages share an entry only if their descriptions are
    // identical.
    if (const auto found = read.find(text); found != read.end()) {
        return found->second;
    }
    display::FontDescription described = GTextureFont::readDescription(Xml::parse(description));
    // Reading comes before this insertion, so a description that throws leaves no entry.
    // References into an `unordered_map` survive later insertions, which lets callers hold the
    // result.
    return read.emplace(std::move(text), std::move(described)).first->second;
}

} // namespace

int ZentileFramework::buttonsOver() {
    return UIHitZone::buttonsOver();
}

void ZentileFramework::incrementButtonsOver() {
    UIHitZone::incrementButtonsOver();
}

void ZentileFramework::decrementButtonsOver() {
    UIHitZone::decrementButtonsOver();
}

ZentileFramework::ZentileFramework(GCameraController* camera)
    : FRAMEWORK_PREFIX(fmt::format("{}_", FRAMEWORK_PREFIX_COUNTER++)), _camera(camera) {
    updateGCameraViewport();
    descriptorFactory = make<ZentileDescriptorFactory>();
}

void ZentileFramework::setRoot(Object* root) {
    _root = cast<GUI>(root);
    const Ref node = _root->node();
    node->setMouseEnabled(true);
    node->mouseChildren = true;
    _root->root->mouseEnabled = _root->root->mouseChildren = true;
    // The camera is optional. When there is one, its node moves under the interface's node, and
    // that node is set to the camera's group.
    if (_camera) {
        node->addChild(_camera->node());
        node->setCameraGroup(_camera->z2d_contextCamera->group);
    }
    // A tooltip layer made before the root is attached now; `initTooltipLayer` attaches one that
    // is made later.
    if (tooltipLayer()) {
        _root->root->addChild(elementOf(tooltipLayer()));
    }
    _root->enableBoundsCulling = true;
    // The bounds are in interface units: a stage 1600 wide at a device scale of 2 gives 800.
    _root->setBounds({0, 0, stageWidth() / deviceScale(), stageHeight() / deviceScale()});
    // Atlases numbered before there was a root get their order here.
    updateAtlasOrder();
}

void ZentileFramework::dispose() {
    if (tooltipLayer()) {
        tooltipLayer()->dispose();
    }
    for (const auto& [face, fonts] : std::exchange(_bitmapFonts, {})) {
        for (const Ref<ZentileBitmapFont>& font : fonts) {
            // A shared font is only let go, as it may serve other frameworks too. The list of
            // shared fonts therefore has to last until this loop ends.
            if (std::find(_sharedFonts.begin(), _sharedFonts.end(), font) == _sharedFonts.end()) {
                font->dispose();
            }
        }
    }
    _sharedFonts.clear();
    // This comes before `_camera` is cleared, because it needs the camera to move it out of the
    // tree.
    leaveScene();
    _camera = nullptr;
    _mainAtlas = nullptr;
    for (const Ref<GTexture>& atlas : std::exchange(_atlases, {})) {
        atlas->dispose();
    }
    if (const Ref whitePixel = std::exchange(_singleWhitePixel, nullptr)) {
        whitePixel->dispose();
    }
    UIFramework::dispose();
}

// The interface's tree goes with it. A camera that it borrows stays in the scene, for the interfaces that share it.
void ZentileFramework::leaveScene() {
    if (!_root || !_root->node()) {
        return;
    }
    const Ref<GNode> node = _root->node();
    if (const Ref<GNode> scene = node->parent()) {
        // The camera is moved only if it still hangs directly under this interface, and not if
        // another interface has taken it over. The move has to come before `node->dispose()`,
        // which ends the tree.
        if (_camera && _camera->node() && _camera->node()->parent() == node) {
            scene->addChild(_camera->node());
        }
        scene->removeChild(node);
    }
    node->dispose();
}

void ZentileFramework::addChildAt(IBaseControl* child, int index) {
    // With a blur, places move up by one, so 0 becomes 1. The result is capped at the number of
    // children: with three of them, 5 gives 3. The sum is made in 64 bits, so that the largest
    // `int` does not overflow.
    const std::int64_t wanted = std::int64_t{index} + (hasBlur ? 1 : 0);
    _root->root->addChildAt(elementOf(child),
                            static_cast<int>(std::min<std::int64_t>(_root->root->numChildren(), wanted)));
}

void ZentileFramework::removeChild(IBaseControl* child) {
    _root->root->removeChild(elementOf(child));
}

bool ZentileFramework::isRoot(IBaseControl* control) const {
    // Only a direct child of the root counts, not a control deeper in the tree.
    return elementOf(control)->parent() == _root->root;
}

Ref<Group> ZentileFramework::initTooltipLayer() {
    const Ref layer = UIFramework::initTooltipLayer();
    layer->setBatchBreak(true);
    if (_root) {
        _root->root->addChild(elementOf(layer));
    }
    return layer;
}

void ZentileFramework::stopInteraction() {
    if (_root) {
        // This takes back the mouse flags that `setRoot` gave the root element.
        _root->root->mouseEnabled = _root->root->mouseChildren = false;
    }
}

void ZentileFramework::onResize() {
    // The base class goes first here and in the two methods below, since the viewport is worked
    // out from the values that it updates.
    UIFramework::onResize();
    updateGCameraViewport();
}

void ZentileFramework::setPackageConfig(UIPackageConfig* config) {
    UIFramework::setPackageConfig(config);
    updateGCameraViewport();
}

void ZentileFramework::setDeviceScale(double scale) {
    UIFramework::setDeviceScale(scale);
    updateGCameraViewport();
}

void ZentileFramework::updateGCameraViewport() {
    // Both sizes are rounded to whole units: 1000 at a scale of 3 gives 333.
    const int width = roundToInt(stageWidth() / deviceScale());
    const int height = roundToInt(stageHeight() / deviceScale());
    if (_camera) {
        _camera->setViewport(width, height, false);
        _camera->viewport->z2d_vAlign = GVAlignType::TOP;
        _camera->viewport->z2d_hAlign = GHAlignType::LEFT;
    }
    // The constructor and early resizes come here before there is a root, and then set the camera
    // alone. `setRoot` works out the bounds for itself.
    if (_root) {
        _root->z2d_bounds.width = width;
        _root->z2d_bounds.height = height;
    }
}

Ref<UIGroup> ZentileFramework::createGroup() {
    return make<ZentileGroup>(this);
}

Ref<Label> ZentileFramework::createLabel() {
    return make<ZentileLabel>(this);
}

Ref<Image> ZentileFramework::createImage() {
    return make<ZentileImage>(this);
}

Ref<TextInput> ZentileFramework::createTextInput() {
    return make<ZentileTextInput>(this);
}

Ref<UIHitZone> ZentileFramework::createInteraction(UIControl* target) {
    return make<ZentileHitZone>(target, this);
}

Ref<UIPackageLoader> ZentileFramework::newPackageLoader() {
    return make<ZentileUIPackageLoader>();
}

Ref<UITexture> ZentileFramework::textureFrom(Object* data) {
    // A bare device texture is first wrapped under a new numbered name. Anything else has to be a
    // `GTexture` already, or the cast fails.
    if (as<host::Texture>(data)) {
        return make<ZentileUITexture>(GTextureManager::createTexture(fmt::format("WGUI_T_{}", TEXTURE_ID++), data));
    }
    return make<ZentileUITexture>(cast<GTexture>(data));
}

Ref<UITexture> ZentileFramework::quadFrom(int color, double alpha) {
    // All quads share one white texture of 2 by 2 pixels, made at the first request unless
    // `setSingleWhitePixel` gave one. The colour in its name is merely that of the first quad.
    if (!_singleWhitePixel) {
        const Ref pixels = host::graphics().createTexture(host::Image(2, 2, {255, 255, 255, 255}));
        _singleWhitePixel =
            GTextureManager::createTexture(fmt::format("{}WGUI_QUAD_{}", FRAMEWORK_PREFIX, color), pixels);
    }
    const auto quad = make<ZentileUITexture>(_singleWhitePixel);
    // Colour and alpha go to the skin of this quad, so the shared pixels stay white for the
    // others.
    tint(*quad->skin(), color);
    quad->skin()->alpha = alpha;
    return quad;
}

Ref<UITexture> ZentileFramework::scale3From(UITexture* texture, int firstRegion, int secondRegion, bool horizontal) {
    return make<ZentileScale3Texture>(texture, firstRegion, secondRegion, horizontal);
}

Ref<UITexture> ZentileFramework::scale9From(UITexture* texture, const UIRectangle& slice) {
    return make<ZentileScale9Texture>(texture, slice);
}

void ZentileFramework::setSingleWhitePixel(GTexture* texture) {
    _singleWhitePixel = texture;
}

void ZentileFramework::registerAtlas(GTexture* atlas) {
    _atlases.emplace_back(atlas);
    // A package's atlas holds the pictures of its views, and many of those show only for a while: the loading
    // screens, an alert. While the frames leave it out, the device may give its picture back.
    if (atlas->z2d_nativeTexture) {
        atlas->z2d_nativeTexture->mayRestWhileUndrawn();
    }
}

void ZentileFramework::setMainAtlas(GTexture* atlas) {
    _mainAtlas = atlas;
}

void ZentileFramework::decodeMainAtlasSoon() {
    // Nothing happens before a main atlas is set, or when it has no device texture.
    if (_mainAtlas && _mainAtlas->z2d_nativeTexture) {
        _mainAtlas->z2d_nativeTexture->decodeSoon();
    }
}

void ZentileFramework::setOrderedTextures(const OrderedTextures& textures) {
    // `insert` skips numbers already taken: after {1: A}, adding {1: B, 2: C} leaves A and C.
    _orderedTextures.insert(textures.begin(), textures.end());
    updateAtlasOrder();
}

void ZentileFramework::updateAtlasOrder() {
    if (!_root) {
        return;
    }
    // The list is built anew each time, so repeated calls add no duplicates. The map is sorted by
    // number, which gives the drawing order.
    std::vector<Ref<GTexture>>& priority = _root->root->batchPriority.emplace();
    for (const auto& [number, atlas] : _orderedTextures) {
        priority.push_back(atlas);
    }
    _root->root->setFlushBatch(true);
    // The order was changed in place, which the flag, set already after the first package, does not show.
    _root->root->noteDrawChange();
}

void ZentileFramework::addBitmapFont(const std::string& name, GTexture* texture, std::string_view description,
                                     GPoint offset) {
    const display::FontDescription& read = readOnce(description);
    const Ref font =
        GFontManager::createTextureFont(FRAMEWORK_PREFIX + name, texture, read, toInt(offset.x), toInt(offset.y));
    // Its own, so disposed with it, unlike the shared ones.
    const auto bitmapFont = make<ZentileBitmapFont>(font, read.face, read.size, name);
    // Fonts are grouped by the face in the description, not by name, so "Arial" and "Arial-2" can
    // stand in one group for `pickFont` to choose from.
    _bitmapFonts[bitmapFont->fontFace()].push_back(bitmapFont);
}

void ZentileFramework::addProcessedBitmapFont(ZentileBitmapFont* font) {
    Fonts& fonts = _bitmapFonts[font->fontFace()];
    // Adding the same font twice has no effect. Its entry in `_sharedFonts` is what keeps
    // `dispose` from disposing it.
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) {
        fonts.emplace_back(font);
        _sharedFonts.emplace_back(font);
    }
}

Ref<ZentileBitmapFont> ZentileFramework::applyFontSkin(GUIElement* element, const UITextFormat* format,
                                                       const FilterList* filters, int color) const {
    Ref<ZentileBitmapFont> font;
    if (format) {
        tint(*element, color);
        // A filter list asks for an outline by being there at all, even if it is empty.
        font = pickFont(*format, filters != nullptr);
    }
    if (!font) {
        element->setSkin(nullptr);
        return nullptr;
    }

    element->setSkin(font->skin());
    // The skin is read back from the element, since that is the element's own clone. Scaling
    // `font->skin()` instead would change the font for every later user.
    const Ref skin = cast<GUIFontSkin>(element->skin());
    skin->forcePixelAccuracy = true;
    // The glyphs are stretched from the font's size to the wanted one: 18 from a font of 12 gives
    // 1.5.
    skin->textRenderer()->setFontScale(static_cast<double>(format->size) / font->size());
    skin->textRenderer()->forcePixelAccuracy = GTextureTextAccuracy::CEIL;
    return font;
}

Ref<ZentileBitmapFont> ZentileFramework::pickFont(const UITextFormat& format, bool needsOutline) const {
    return chooseFont(_bitmapFonts, defaultBitmapFont, format, needsOutline);
}

} // namespace duzeva::ui
