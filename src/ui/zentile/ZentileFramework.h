#pragma once

#include "ui/base/UIFramework.h"
#include "ui/zentile/ZentileAssets.h"

#include <map>

namespace duzeva::zentile {
class GCameraController;
class GTexture;
class GUI;
class GUIElement;
} // namespace duzeva::zentile

namespace duzeva::ui {

class ZentileBitmapFont;

/// The UI framework on the 2D engine. It draws the controls of one package into one `GUI` component, through one
/// camera, and holds that package's fonts and atlases. Several live side by side.
class ZentileFramework final : public UIFramework, public IZentileAssets {
public:
    using Fonts = std::vector<Ref<ZentileBitmapFont>>;

    /// Whether an element's tint is multiplied by its parent's.
    static constexpr bool USE_WORLD_COLOR = false;

    /// How many things that can be clicked lie under the pointer, over all frameworks: the hit zones' count, which
    /// the station's clickable things join.
    static int buttonsOver();
    static void incrementButtonsOver();
    static void decrementButtonsOver();

    explicit ZentileFramework(zentile::GCameraController* camera);

    /// The `GUI` component to draw into. It comes before any control is added.
    void setRoot(Object* root) override;
    const Ref<zentile::GUI>& gui() const { return _root; }
    const Ref<zentile::GCameraController>& camera() const { return _camera; }
    /// Leaves the `GUI` component and its node to whoever made them.
    void dispose() override;

    void addChildAt(IBaseControl* child, int index) override;
    void removeChild(IBaseControl* child) override;
    bool isRoot(IBaseControl* control) const override;
    Ref<Group> initTooltipLayer() override;
    void stopInteraction() override;

    void onResize() override;
    void setPackageConfig(UIPackageConfig* config) override;
    void setDeviceScale(double scale) override;
    /// Makes the camera show the stage in UI units, with (0, 0) at the top left.
    void updateGCameraViewport();

    Ref<UIGroup> createGroup() override;
    Ref<Label> createLabel() override;
    Ref<Image> createImage() override;
    Ref<TextInput> createTextInput() override;
    Ref<UIHitZone> createInteraction(UIControl* target) override;
    Ref<UIPackageLoader> newPackageLoader() override;

    // Textures

    Ref<UITexture> textureFrom(Object* data) override;
    Ref<UITexture> quadFrom(int color, double alpha = 1) override;
    Ref<UITexture> scale3From(UITexture* texture, int firstRegion, int secondRegion, bool horizontal) override;
    Ref<UITexture> scale9From(UITexture* texture, const UIRectangle& slice) override;
    void setSingleWhitePixel(zentile::GTexture* texture) override;
    void registerAtlas(zentile::GTexture* atlas) override;
    void setMainAtlas(zentile::GTexture* atlas) override;
    void decodeMainAtlasSoon() override;
    void setOrderedTextures(const OrderedTextures& textures) override;
    bool loadsOnlyWhileActive() const override { return mustBeActive; }

    // Fonts

    void addBitmapFont(const std::string& name, zentile::GTexture* texture, std::string_view description,
                       zentile::GPoint offset = {}) override;
    /// A font that another framework made and shares: this one uses it, and leaves it to its owner to dispose.
    void addProcessedBitmapFont(ZentileBitmapFont* font);
    Ref<ZentileBitmapFont> applyFontSkin(zentile::GUIElement* element, const UITextFormat* format,
                                         const FilterList* filters, int color) const override;

    /// Sets this framework's ids in the engine's registries apart from those of the others.
    const std::string FRAMEWORK_PREFIX;
    /// The face for formats whose own has no fonts.
    std::string defaultBitmapFont;
    /// A package finishes loading only while the application is active.
    bool mustBeActive = false;
    /// Keeps the root's first child below all that are added.
    bool hasBlur = false;

private:
    static inline int FRAMEWORK_PREFIX_COUNTER = 0;
    static inline int TEXTURE_ID = 0;

    void updateAtlasOrder();
    void leaveScene();
    Ref<ZentileBitmapFont> pickFont(const UITextFormat& format, bool needsOutline) const;

    Ref<zentile::GUI> _root;
    Ref<zentile::GCameraController> _camera;
    std::map<std::string, Fonts> _bitmapFonts;
    Fonts _sharedFonts;
    Ref<zentile::GTexture> _singleWhitePixel;
    OrderedTextures _orderedTextures;
    std::vector<Ref<zentile::GTexture>> _atlases;
    /// One of `_atlases`, or null.
    Ref<zentile::GTexture> _mainAtlas;
};

} // namespace duzeva::ui
