#pragma once

#include "game/view/station/ICameraListener.h"
#include "game/view/station/buildables/IBuildableGraphic.h"

namespace duzeva::core {
class GrayPixelData;
class ILogger;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::zentile {
class GSliceSprite;
class GSprite;
} // namespace duzeva::zentile

namespace duzeva::game {

class BuildableDefinition;
class BuildableImagePlaceholderVO;
class DuzevaSpineComponent;
struct SpineData;

/// The picture of a placed building, decoration, flag or blocker. It shows a placeholder until its piece of the plane's
/// sprite sheets arrives, or, for a buildable with moving parts while animations are on, its skeletal animation. A
/// one-bit selection map makes taps on the transparent parts of the picture miss.
class BuildableImage final : public ICameraListener, public IBuildableGraphic {
public:
    /// `placeholder` may be null. A picture of the station being edited is `selectable`.
    BuildableImage(BuildableImagePlaceholderVO* placeholder, BuildableVO* buildable, double planeScale, bool isDay,
                   bool selectable);
    void onConstructed() override;

    std::string objectTypeId() const override;
    Ref<BuildableVO> buildable() const override { return _buildable; }
    Ref<TextureHandler> textureHandler() const override { return _textureHandler; }
    void setTextureHandler(TextureHandler* value);
    void setupTextureGroupHandler(TextureGroupHandler* textureGroup) override;
    void reloadPosition() override;
    double getWidth() const override;
    double getHidth() const override;
    void addTo(zentile::GNode* holder) override;
    void removeFromParent() override;
    void setColor(int color) override;
    void setVisibility(bool visible) override;
    Ref<zentile::GTexture> getTexture() const override;
    void getRootBounds(zentile::GRectangle& rect) override;
    std::string getId() const override;
    int getZOrder() const override;
    bool hitTest(double localX, double localY) const override;
    int getSpriteSheetId() const override;
    void dispose() override;

    void cameraUpdated(double cameraX, double cameraY, double planeScale) override;

    /// The picture's own node, which the holder takes.
    const Ref<zentile::GNode>& node() const;
    bool showsPlaceholder() const;
    bool realTextureLoaded() const { return _realTextureLoaded; }
    const Ref<DuzevaSpineComponent>& spine() const { return _spine; }

private:
    bool animationsOn() const;
    /// How much larger than its size on the plane the shown picture is drawn.
    double drawnFactor() const;
    void onSelectionMapComplete(core::ResourceHandle* handle);
    void onSpineComplete(core::ResourceHandle* handle);
    void onTextureRedraw();
    void createAnimation();
    void updatePosition();
    void disposePlaceholder();

    Ref<core::ILogger> _logger;
    Ref<TextureHandler> _textureHandler;
    Ref<zentile::GSprite> _image;
    Ref<DuzevaSpineComponent> _spine;
    bool _spineFailed = false;
    Ref<SpineData> _spineData;
    Ref<core::ResourceHandle> _selectionMapResourceHandle;
    Ref<BuildableVO> _buildable;
    Ref<BuildableDefinition> _buildableDefinition;
    double _planeScale;
    Ref<core::GrayPixelData> _selectionMap;
    double _x = 0;
    double _y = 0;
    bool _isDay;
    bool _selectable;
    Ref<BuildableImagePlaceholderVO> _placeholder;
    Ref<core::ResourceHandle> _spineResourceHandle;
    Ref<zentile::GSliceSprite> _placeholderSprite;
    bool _miniPlaceholder = false;
    bool _realTextureLoaded = false;
};

} // namespace duzeva::game
