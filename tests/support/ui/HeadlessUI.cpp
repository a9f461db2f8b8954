/*
 * Stands in for a drawing backend by recording positions, sizes and parents in `Element` objects.
 * Controls pass their native values to their element, and `localToGlobal` follows the parent links
 * to place a point. `UITest` ties this together: it hangs a layer on the framework's root, and its
 * helpers add controls, run frames and send pointer events through `Engine`.
 */
#include "support/ui/HeadlessUI.h"

#include "ui/base/DescriptorFactory.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui::headless {

void Engine::pointer(std::string_view type, double x, double y, bool buttonDown, int wheelDelta) {
    const Ref input = make<zentile::GMouseInput>(nullptr, nullptr, type, x, y);
    input->contextX = x;
    input->contextY = y;
    input->buttonDown = buttonDown;
    input->delta = wheelDelta;
    _onMouseInput.dispatch(input);
}

zentile::GPoint Element::localToGlobal(zentile::GPoint local) const {
    // Adds up the offsets and scales the sum once at the end. At device scale 2, the point 5,5 in
    // an element at 10,20 whose parent is at 100,50 gives 230,150. Rotation plays no part.
    for (const Element* element = this; element; element = element->parent) {
        local.x += element->bounds.x;
        local.y += element->bounds.y;
    }
    return {local.x * _framework->deviceScale(), local.y * _framework->deviceScale()};
}

Ref<Element> elementOf(IBaseControl* control) {
    return cast<Element>(control->nativePart());
}

// `Drawn` overrides the group's setter without calling it, so both are called here: one records
// the width, the other does the group's own work.
void Container::setNativeWidth(double width) {
    Drawn::setNativeWidth(width);
    UIGroup::setNativeWidth(width);
}

void Container::setNativeHeight(double height) {
    Drawn::setNativeHeight(height);
    UIGroup::setNativeHeight(height);
}

void Picture::describe(ClassBuilder<Picture>& c) {
    c.base<UIControl>().property("skin", &Picture::skin, &Picture::setSkin);
}

void Picture::setSkin(UITexture* skin) {
    _skin = skin;
    // Without a skin, the measured size stays that of the last one.
    if (skin) {
        setMeasuredWidth(skin->width());
        setMeasuredHeight(skin->height());
    }
}

void Text::describe(ClassBuilder<Text>& c) {
    c.base<UIControl>()
        .property("text", &Text::text, &Text::setText)
        .property("textFormat", &Text::textFormat, &Text::setTextFormat)
        .property("wordWrap", &Text::wordWrap, &Text::setWordWrap)
        .property("textColor", &Text::textColor, &Text::setTextColor)
        .property("maxMeasuredWidth", &Text::maxMeasuredWidth, &Text::setMaxMeasuredWidth)
        .property("promptText", &Text::promptText, &Text::setPromptText)
        .property("displayAsPassword", &Text::displayAsPassword, &Text::setDisplayAsPassword);
}

void Text::setText(const std::string& text) {
    // Stored first, as the measurements read it. "Play" measures 40 by 20 and an empty text 0 by
    // 0; the width counts bytes, so a letter of two bytes counts twice.
    _text = text;
    setMeasuredWidth(textWidth());
    setMeasuredHeight(textHeight());
}

Framework::Framework(IUIEngine* engine) : UIFramework(engine), _root(make<Element>(this)) {
    descriptorFactory->add<Container>("Group");
    descriptorFactory->add<Picture>("Image");
    // Both names make a `Text`, so a label also accepts properties such as `promptText`.
    descriptorFactory->add<Text>("Label");
    descriptorFactory->add<Text>("TextInput");
    descriptorFactory->add<UITextFormat>("TextFormat");
}

Ref<UITexture> Framework::scale3From(UITexture* texture, int, int, bool) {
    return make<Texture>(texture->width(), texture->height());
}

Ref<UITexture> Framework::scale9From(UITexture* texture, const UIRectangle&) {
    return make<Texture>(texture->width(), texture->height());
}

void Framework::dispose() {
    if (tooltipLayer()) {
        tooltipLayer()->dispose();
    }
    // The root element holds a `Ref` to this framework, so letting go of it breaks the circle
    // between the two.
    _root = nullptr;
    UIFramework::dispose();
}

UITest::UITest() {
    layer->setWidth(800);
    layer->setHeight(600);
    framework->addChildAt(layer, 0);
}

UITest::~UITest() {
    // The layer goes first, while the framework and its root still exist.
    layer->dispose();
    framework->dispose();
}

void UITest::runFrames(int count, double frameMs) {
    for (int frame = 0; frame < count; ++frame) {
        engine->onUpdate().dispatch(frameMs);
        collectGarbage();
    }
}

Ref<Box> UITest::addBox(double width, double height, ICanHaveChildren* parent) {
    const Ref box = make<Box>(framework);
    box->setMeasuredWidth(width);
    box->setMeasuredHeight(height);
    (parent ? parent : layer.get())->addChild(box);
    return box;
}

Ref<UIGroup> UITest::addGroup(ICanHaveChildren* parent) {
    const Ref group = framework->createGroup();
    (parent ? parent : layer.get())->addChild(group);
    return group;
}

void UITest::click(UIControl* control) {
    const Ref zone = control->interaction();
    // Worked out before any event is sent, since a handler may move or resize the control. A
    // control of 100 by 40 is hit at 50,20 within itself.
    const zentile::GPoint middle = elementOf(control)->localToGlobal({control->width() / 2, control->height() / 2});
    zone->pointerEntered();
    zone->pointerPressed();
    engine->pointer(zentile::GMouseInputType::MOUSE_DOWN, middle.x, middle.y, true);
    zone->pointerReleased();
    zone->pointerClicked();
    engine->pointer(zentile::GMouseInputType::MOUSE_UP, middle.x, middle.y);
}

UIRectangle boundsOf(const IBaseControl* control) {
    return {control->x(), control->y(), control->width(), control->height()};
}

} // namespace duzeva::ui::headless

namespace duzeva::ui {

// GoogleTest finds this through the rectangle's namespace and uses it in failure messages, as in
// "100x40 at 10,20".
void PrintTo(const UIRectangle& rectangle, std::ostream* stream) {
    *stream << rectangle.width << 'x' << rectangle.height << " at " << rectangle.x << ',' << rectangle.y;
}

} // namespace duzeva::ui
