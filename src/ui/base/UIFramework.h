#pragma once

#include "core/signals/Signal.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/util/UIRectangle.h"

namespace duzeva::zentile {
class GMouseInput;
enum class GTextureFilteringType;
} // namespace duzeva::zentile

namespace duzeva::ui {

class DescriptorFactory;
class IUIEngine;
class UIControl;
class UIGroup;
class UIHitZone;
class UIPackageConfig;
class UIPackageLoader;
class UITime;

/// Carries x and y in UI units, and whether a button or finger is down.
using PointerSignal = UISignal3<double, double, bool>;

/// Joins one UI factory's controls to the engine: it gives them frames, time, the pointer and the device scale. A
/// backend derives from it to make the primitive controls and textures; here those operations throw `UIError`.
class UIFramework : public virtual Object {
public:
    /// As the device scale, stands for the calculated one.
    static constexpr double CALCULATED_SCALE = -1;

    /// On the process's 2D engine. Both constructors throw `UIError` unless the engine is initialised.
    UIFramework();
    explicit UIFramework(IUIEngine* engine);
    ~UIFramework() override;

    static void describe(ClassBuilder<UIFramework>& c);

    /// No input or frame reaches the framework afterwards. An override calls it last.
    virtual void dispose();

    /// Tells the device that the package's main atlas, which holds every picture of its views that is not kept apart,
    /// is to be drawn soon: one that keeps a picture's file until its first draw may begin to decode it now, beside
    /// the frames before (see `host::Texture::decodeSoon`). Nothing for a backend or package without such an atlas.
    virtual void decodeMainAtlasSoon() {}

    // Frames and time

    /// The listener is called once a frame, before `uiTime` advances. One that is removed during a frame may still
    /// get that frame's call; one that is removed and added again stays.
    void addFrameListener(const Callback<>& listener);
    void removeFrameListener(const Callback<>& listener);
    int numFrameListeners() const { return _onFrame.numListeners(); }
    /// Stands still once the framework is disposed.
    const Ref<UITime>& uiTime() const { return _uiTime; }

    // The pointer, anywhere on the screen

    PointerSignal& onMouseDown() { return _onMouseDown; }
    PointerSignal& onMouseMove() { return _onMouseMove; }
    PointerSignal& onMouseUp() { return _onMouseUp; }
    /// Follows every release, wherever the press was.
    UISignal2<double, double>& onMouseClick() { return _onMouseClick; }

    /// A panel that closes at the next press elsewhere, as a tapped tooltip does, registers how to close it while it
    /// is open, so that the back key closes it too. Adding one twice keeps one.
    void addDismissable(const Callback<>& close);
    void removeDismissable(const Callback<>& close);
    /// Closes every registered panel, the latest first, and forgets them; false when none was open.
    bool dismissAll();

    /// Hears each turn of the wheel, where the pointer is, in UI coordinates.
    using WheelListener = Callback<zentile::GPoint, int>;
    /// Every listener hears the wheel, the latest first. Adding one twice keeps one.
    void addWheelListener(const WheelListener& listener);
    void removeWheelListener(const WheelListener& listener);
    /// Switches pointer input off for the whole UI.
    virtual void stopInteraction() {}

    /// Whether a visible part of `view` lies under a point in device pixels. Rotation is ignored.
    bool hitTest(IBaseControl* view, double x, double y) const;
    /// The same for a point in the coordinates of the view's parent.
    bool hitTestScaled(IBaseControl* view, double x, double y) const;

    // The stage and its scale

    Ref<Object> stage() const;
    bool zentileSanityCheck() const { return stage() != nullptr; }
    /// In pixels; 0 while there is no stage.
    double stageWidth() const;
    double stageHeight() const;

    /// Device pixels to a UI unit: unless it was set, the scale at which the package's height fills the stage.
    double deviceScale() const;
    virtual void setDeviceScale(double scale) { _explicitDeviceScale = scale; }
    /// The scale that `CALCULATED_SCALE` stands for.
    double calculatedDeviceScale() const { return _calculatedDeviceScale; }
    /// Limits the calculated scale only.
    double maxDeviceScale() const { return _maxDeviceScale; }
    void setMaxDeviceScale(double scale);
    /// A point in device pixels in UI coordinates.
    virtual zentile::GPoint screenToUI(zentile::GPoint pixels) const;

    const Ref<UIPackageConfig>& packageConfig() const { return _packageConfig; }
    virtual void setPackageConfig(UIPackageConfig* config);

    virtual void onResize();
    /// Also watches the stage's size for a while: a returning application may be resized without notice.
    void onActivate();
    void onDeactivate() { isActive = false; }

    // Layers

    Ref<Group> createLayer();
    /// Throws `UIError` the second time.
    virtual Ref<Group> initTooltipLayer();
    const Ref<UIGroup>& tooltipLayer() const { return _tooltipLayer; }

    // What the backend supplies

    virtual Ref<UIGroup> createGroup();
    virtual Ref<Label> createLabel();
    virtual Ref<Image> createImage();
    virtual Ref<TextInput> createTextInput();
    virtual Ref<UIHitZone> createInteraction(UIControl* target);
    virtual Ref<UIPackageLoader> newPackageLoader();

    /// `data` is an engine texture or a host texture.
    virtual Ref<UITexture> textureFrom(Object* data);
    virtual Ref<UITexture> quadFrom(int color, double alpha = 1);
    virtual Ref<UITexture> scale3From(UITexture* texture, int firstRegion, int secondRegion, bool horizontal);
    virtual Ref<UITexture> scale9From(UITexture* texture, const UIRectangle& slice);

    /// The backend's object that everything is drawn into.
    virtual void setRoot(Object* root);
    virtual void addChildAt(IBaseControl* child, int index);
    virtual void removeChild(IBaseControl* child);
    /// Whether the control sits directly on the root.
    virtual bool isRoot(IBaseControl* control) const;

    // What the UI factory asks for

    /// The type name of a property that the package does not know.
    virtual std::optional<std::string> getPropertyType(std::string_view className, std::string_view propertyName) const;

    /// Set on touch screens, where a release also counts as leaving a control.
    bool upEqualsOut = false;
    bool tweenDataEnabled = true;
    bool spineAnimationsEnabled = true;
    bool isActive = true;
    /// The backend and the game each replace it by their own, which knows more classes.
    Ref<DescriptorFactory> descriptorFactory;
    /// For the package's atlases.
    zentile::GTextureFilteringType defaultFilteringType;

private:
    void onGMouseInput(zentile::GMouseInput* input);
    void routeWheel(zentile::GPoint point, int delta);
    void onEnterFrame();
    void afterActivateResize();
    void calculateDeviceScale();

    Ref<IUIEngine> _engine;
    Ref<UITime> _uiTime;
    Ref<UIGroup> _tooltipLayer;
    Ref<UIPackageConfig> _packageConfig;

    /// Not a `UISignal`, which would drop a listener that is removed and added again within one frame.
    core::Signal0 _onFrame;
    PointerSignal _onMouseDown;
    PointerSignal _onMouseMove;
    PointerSignal _onMouseUp;
    UISignal2<double, double> _onMouseClick;
    std::vector<WheelListener> _wheelListeners;
    std::vector<Callback<>> _dismissables;

    double _explicitDeviceScale = CALCULATED_SCALE;
    double _calculatedDeviceScale = 1;
    double _maxDeviceScale = 999999999;
    double _packageHeight = 650;
    int _afterActivateResize = 0;
    UIRectangle _lastStageSize;
};

} // namespace duzeva::ui
