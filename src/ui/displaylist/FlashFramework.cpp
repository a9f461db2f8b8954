/*
 * Joins the neutral UI framework to the display list: it makes the backend's controls, turns
 * bitmap data, engine textures and host textures into UI textures, and files fonts by face. The
 * root and the tooltip layer may come in either order, and whichever is second joins the two. A
 * change that can affect the device scale ends in applyDeviceScale, which copies the scale to the
 * root. Adding or removing children needs a root, and bitmap data given to ownBitmapData lives
 * until dispose.
 */
#include "ui/displaylist/FlashFramework.h"

#include "display/BitmapFont.h"
#include "display/DisplayGroup.h"
#include "host/GraphicsDevice.h"
#include "host/Texture.h"
#include "ui/displaylist/FlashDescriptorFactory.h"
#include "ui/displaylist/FlashGroup.h"
#include "ui/displaylist/FlashHitZone.h"
#include "ui/displaylist/FlashImage.h"
#include "ui/displaylist/FlashLabel.h"
#include "ui/displaylist/FlashPackageLoader.h"
#include "ui/displaylist/FlashTextInput.h"
#include "ui/displaylist/FlashUITexture.h"
#include "ui/util/FontChoice.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::ui {

using display::DisplayGroup;
using display::PixelData;

FlashFramework::FlashFramework() {
    tweenDataEnabled = false;
    spineAnimationsEnabled = false;
    descriptorFactory = make<FlashDescriptorFactory>();
}

void FlashFramework::setRoot(Object* root) {
    _root = cast<DisplayGroup>(root);
    _root->mouseEnabled = true;
    _root->mouseChildren = true;
    if (tooltipLayer()) {
        _root->addChild(cast<display::DisplayNode>(tooltipLayer()->nativePart()));
    }
    applyDeviceScale();
}

void FlashFramework::dispose() {
    // Whatever kind of layer holds the tooltips, it ends with the interface.
    if (const Ref layer = tooltipLayer()) {
        layer->dispose();
    }
    // The member list is emptied before its pictures are disposed, so a second dispose finds none
    // left to dispose twice.
    for (const Ref<PixelData>& data : std::exchange(_ownBitmapData, {})) {
        data->dispose();
    }
    _bitmapFonts.clear();
    // An interface that has ended neither shows nor takes the pointer.
    if (_root) {
        display::DisplayGroup::detach(_root);
    }
    UIFramework::dispose();
}

void FlashFramework::addChildAt(IBaseControl* child, int index) {
    // An index past the end is cut to the number of children: with 3 children on the root, index 7
    // becomes 3, which appends. A negative index is passed on as it is.
    _root->addChildAt(nodeOf(child), std::min(index, _root->numChildren()));
}

void FlashFramework::removeChild(IBaseControl* child) {
    const Ref node = nodeOf(child);
    if (_root->contains(node)) {
        _root->removeChild(node);
    }
}

bool FlashFramework::isRoot(IBaseControl* control) const {
    // Without a root the answer is false, so a control whose native part is null cannot match a
    // null root.
    return _root && _root == Ref(control)->nativePart();
}

Ref<Group> FlashFramework::initTooltipLayer() {
    const Ref layer = UIFramework::initTooltipLayer();
    if (_root) {
        _root->addChild(nodeOf(layer));
    }
    return layer;
}

void FlashFramework::stopInteraction() {
    if (_root) {
        _root->mouseEnabled = false;
        _root->mouseChildren = false;
    }
}

void FlashFramework::onResize() {
    // The base class goes first, because applyDeviceScale reads deviceScale() and has to see the
    // value that the resize leaves behind.
    UIFramework::onResize();
    applyDeviceScale();
}

void FlashFramework::setPackageConfig(UIPackageConfig* config) {
    UIFramework::setPackageConfig(config);
    applyDeviceScale();
}

void FlashFramework::setDeviceScale(double scale) {
    UIFramework::setDeviceScale(scale);
    applyDeviceScale();
}

void FlashFramework::applyDeviceScale() {
    // The scale may change before there is a root; setRoot applies it later.
    if (_root) {
        _root->scaleY = deviceScale();
        _root->scaleX = deviceScale();
    }
}

Ref<UIGroup> FlashFramework::createGroup() {
    return make<FlashGroup>(this);
}

Ref<Label> FlashFramework::createLabel() {
    return make<FlashLabel>(this);
}

Ref<Image> FlashFramework::createImage() {
    return make<FlashImage>(this);
}

Ref<TextInput> FlashFramework::createTextInput() {
    return make<FlashTextInput>(this);
}

Ref<UIHitZone> FlashFramework::createInteraction(UIControl* target) {
    return make<FlashHitZone>(target, this);
}

Ref<UIPackageLoader> FlashFramework::newPackageLoader() {
    return make<FlashPackageLoader>();
}

Ref<UITexture> FlashFramework::textureFrom(Object* data) {
    if (const Ref picture = as<PixelData>(data)) {
        return make<FlashUITexture>(picture, false);
    }
    // A picture that the game holds for the engine is shown where it lies in its host texture, and stays the game's.
    if (const Ref engine = as<zentile::GTexture>(data)) {
        // The engine texture gives its region as fractions of the whole texture, while the display
        // list wants pixels: at a GPU width of 1024, a u of 0.25 and a uScale of 0.5 give x 256
        // and width 512.
        const double width = engine->z2d_gpuWidth;
        const double height = engine->z2d_gpuHeight;
        const display::Bounds region{engine->z2d_u * width, engine->z2d_v * height, engine->z2d_uScale * width,
                                     engine->z2d_vScale * height};
        std::optional<display::Bounds> frame;
        if (const std::optional<zentile::GRectangle> untrimmed = engine->getFrame()) {
            frame = display::Bounds{untrimmed->x, untrimmed->y, untrimmed->width, untrimmed->height};
        }
        return make<FlashUITexture>(make<PixelData>(engine->z2d_nativeTexture.get(), region, frame, false), false);
    }
    return make<FlashUITexture>(PixelData::fromTexture(cast<host::Texture>(data)), true);
}

Ref<UITexture> FlashFramework::quadFrom(int color, double alpha) {
    // Made on first use, unless a package has set its own pixel. The one made here goes to
    // ownBitmapData and so ends with the framework; setSingleWhitePixel does not register its
    // pixel for disposal.
    if (!_singleWhitePixel) {
        _singleWhitePixel =
            PixelData::fromTexture(host::graphics().createTexture(host::Image(1, 1, {255, 255, 255, 255})));
        ownBitmapData(_singleWhitePixel);
    }
    const auto quad = make<FlashUITexture>(_singleWhitePixel, false);
    // The tint belongs to the new texture object, so quads of different colours can share one
    // white pixel.
    quad->setTint(color, alpha);
    return quad;
}

Ref<UITexture> FlashFramework::scale3From(UITexture* texture, int firstRegion, int secondRegion, bool horizontal) {
    return make<FlashScale3Texture>(texture, firstRegion, secondRegion, horizontal);
}

Ref<UITexture> FlashFramework::scale9From(UITexture* texture, const UIRectangle& slice) {
    return make<FlashScale9Texture>(texture, slice);
}

void FlashFramework::setSingleWhitePixel(PixelData* pixel) {
    _singleWhitePixel = pixel;
}

void FlashFramework::ownBitmapData(PixelData* data) {
    _ownBitmapData.emplace_back(data);
}

void FlashFramework::addBitmapFont(const std::string& name, PixelData* page, std::string_view description) {
    const auto font = make<FlashFont>(display::BitmapFont::read(description, page), name);
    // The font is filed under the face that it reports, not under the given name, which serves for
    // the outline. Two sizes of one face land in the same list, from which pickFont chooses.
    _bitmapFonts[font->face()].push_back(font);
}

Ref<FlashFont> FlashFramework::pickFont(const UITextFormat& format, bool needsOutline) const {
    return chooseFont(_bitmapFonts, defaultBitmapFont, format, needsOutline);
}

} // namespace duzeva::ui
