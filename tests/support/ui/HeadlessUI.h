#pragma once

#include "host/testing/FakeWindow.h"
#include "ui/base/IUIEngine.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/pkg/UIPackageLoader.h"

#include <gmock/gmock.h>

// A backend that draws nothing, for tests of everything above the backend.
namespace duzeva::ui::headless {

/// An engine whose frames and pointer the test drives.
class Engine final : public IUIEngine {
public:
    bool isInitialized() const override { return initialized; }
    Ref<Object> nativeStage() const override { return hasStage ? const_cast<Engine*>(this) : nullptr; }
    zentile::GCallback1<double>& onUpdate() override { return _onUpdate; }
    zentile::GCallback1<zentile::GMouseInput*>& onMouseInput() override { return _onMouseInput; }
    zentile::GCallback2<int, int>& onResize() override { return _onResize; }

    /// One frame of the engine, as its update.
    void frame(double milliseconds = 16) { _onUpdate.dispatch(milliseconds); }
    /// `type` is a `GMouseInputType`; the position is in device pixels.
    void pointer(std::string_view type, double x, double y, bool buttonDown = false, int wheelDelta = 0);

    bool initialized = true;
    bool hasStage = true;

private:
    zentile::GCallback1<double> _onUpdate;
    zentile::GCallback1<zentile::GMouseInput*> _onMouseInput;
    zentile::GCallback2<int, int> _onResize;
};

/// Records what a real backend would draw.
class Element final : public INativePart {
public:
    explicit Element(UIFramework* framework) : _framework(framework) {}

    bool visible() const override { return isVisible; }
    void setVisible(bool visible) override { isVisible = visible; }
    void setRotation(double degrees) override { rotation = degrees; }
    void setColor(int rgb) override { color = rgb; }
    zentile::GPoint localToGlobal(zentile::GPoint local) const override;

    UIRectangle bounds;
    double rotation = 0;
    double alpha = 1;
    int color = 0xFFFFFF;
    bool isVisible = true;
    Weak<Element> parent;

private:
    Ref<UIFramework> _framework;
};

Ref<Element> elementOf(IBaseControl* control);

/// Gives a control class an `Element` as its native part.
template <class Base>
class Drawn : public Base {
public:
    explicit Drawn(UIFramework* framework) : Base(framework), element(make<Element>(framework)) {
        this->_nativePart = element;
    }

    void setNativeX(double x) override { element->bounds.x = x; }
    void setNativeY(double y) override { element->bounds.y = y; }
    void setNativeWidth(double width) override { element->bounds.width = width; }
    void setNativeHeight(double height) override { element->bounds.height = height; }
    void setNativeAlpha(double alpha) override { element->alpha = alpha; }
    void setFilters(FilterList* filters) override { this->_filters = filters; }

    const Ref<Element> element;
};

/// The plainest control.
using Box = Drawn<UIControl>;

class Container final : public Drawn<UIGroup> {
public:
    using Drawn::Drawn;

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;

private:
    void addChildNative(IBaseControl* child, int) override { elementOf(child)->parent = element; }
    void removeChildNative(IBaseControl* child, int) override { elementOf(child)->parent = nullptr; }
};

/// A texture that is only a size.
class Texture final : public Scale3Texture, public Scale9Texture {
public:
    Texture(double width, double height) : _width(width), _height(height) {}

    double width() const override { return _width; }
    double height() const override { return _height; }
    Ref<Object> source() const override { return nullptr; }
    void setDebugId(const std::string&) override {}
    void dispose() override { isDisposed = true; }

    bool isDisposed = false;

private:
    double _width;
    double _height;
};

/// Measures as large as its texture.
class Picture final : public Box, public virtual Image {
public:
    using Box::Box;

    static void describe(ClassBuilder<Picture>& c);

    Ref<UITexture> skin() const override { return _skin; }
    void setSkin(UITexture* skin) override;
    Ref<Position> cutOut() const override { return _cutOut; }
    void setCutOut(const Ref<Position>& cutOut) override { _cutOut = cutOut; }

private:
    Ref<UITexture> _skin;
    Ref<Position> _cutOut;
};

/// Serves as label and as text input. It measures its text as one line of equally wide characters.
class Text final : public Box, public virtual TextInput {
public:
    static constexpr double CHARACTER_WIDTH = 10;
    static constexpr double LINE_HEIGHT = 20;

    using Box::Box;

    static void describe(ClassBuilder<Text>& c);

    std::string text() const override { return _text; }
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _format; }
    void setTextFormat(UITextFormat* format) override { _format = format; }
    bool wordWrap() const override { return _wordWrap; }
    void setWordWrap(bool wordWrap) override { _wordWrap = wordWrap; }
    int textColor() const override { return _textColor; }
    void setTextColor(int color) override { _textColor = color; }
    double maxMeasuredWidth() const override { return _maxMeasuredWidth; }
    void setMaxMeasuredWidth(double width) override { _maxMeasuredWidth = width; }
    double textWidth() const override { return static_cast<double>(_text.size()) * CHARACTER_WIDTH; }
    double textHeight() const override { return _text.empty() ? 0 : LINE_HEIGHT; }
    std::string promptText() const override { return _prompt; }
    void setPromptText(const std::string& text) override { _prompt = text; }
    bool displayAsPassword() const override { return _isPassword; }
    void setDisplayAsPassword(bool displayAsPassword) override { _isPassword = displayAsPassword; }

private:
    std::string _text;
    std::string _prompt;
    Ref<UITextFormat> _format;
    bool _wordWrap = false;
    bool _isPassword = false;
    int _textColor = -1;
    double _maxMeasuredWidth = 0;
};

/// Its class table also knows "Group", "Image", "Label", "TextInput" and "TextFormat".
class Framework : public UIFramework {
public:
    explicit Framework(IUIEngine* engine);

    Ref<UIGroup> createGroup() override { return make<Container>(this); }
    Ref<Label> createLabel() override { return make<Text>(this); }
    Ref<Image> createImage() override { return make<Picture>(this); }
    Ref<TextInput> createTextInput() override { return make<Text>(this); }
    Ref<UIHitZone> createInteraction(UIControl* target) override { return make<UIHitZone>(target, this); }
    Ref<UIPackageLoader> newPackageLoader() override { return make<UIPackageLoader>(); }

    Ref<UITexture> textureFrom(Object*) override { return make<Texture>(1, 1); }
    Ref<UITexture> quadFrom(int, double) override { return make<Texture>(1, 1); }
    Ref<UITexture> scale3From(UITexture* texture, int, int, bool) override;
    Ref<UITexture> scale9From(UITexture* texture, const UIRectangle&) override;

    void addChildAt(IBaseControl* child, int) override { elementOf(child)->parent = _root; }
    void removeChild(IBaseControl* child) override { elementOf(child)->parent = nullptr; }
    bool isRoot(IBaseControl* control) const override { return sameObject(elementOf(control)->parent, _root); }

    void dispose() override;

private:
    Ref<Element> _root;
};

/// A framework at device scale 1, with an 800x600 layer on its root. What a test puts there is disposed after it.
class UITest : public testing::Test {
protected:
    UITest();
    ~UITest() override;

    void runFrames(int count = 1, double frameMs = 16);

    /// A new control of that measured size, in `parent` or else in the layer.
    Ref<Box> addBox(double width, double height, ICanHaveChildren* parent = nullptr);
    Ref<UIGroup> addGroup(ICanHaveChildren* parent = nullptr);

    /// Enters, presses and releases in the middle of the control, in the order in which a backend reports it.
    void click(UIControl* control);

    host::Installed<host::FakeWindow> window{1300, 650};
    Ref<Engine> engine = make<Engine>();
    Ref<Framework> framework = make<Framework>(engine);
    Ref<UIGroup> layer = framework->createGroup();
};

/// The final rectangle.
UIRectangle boundsOf(const IBaseControl* control);

} // namespace duzeva::ui::headless

namespace duzeva::ui {
void PrintTo(const UIRectangle& rectangle, std::ostream* stream);
}
